# Scene tests: the whole game on the headless backend, frame by frame. The
# program is built beside the game's executable so that it loads the same
# pictures, sounds and music from IMAGE/, SOUND/ and MIDI/.
file(GLOB VK_SCENE_TEST_SOURCES CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/tests/scenes/*.cpp)
vk_program_beside_game(scene_tests ${VK_SCENE_TEST_SOURCES})
gtest_discover_tests(scene_tests DISCOVERY_TIMEOUT 60 PROPERTIES TIMEOUT 300)
