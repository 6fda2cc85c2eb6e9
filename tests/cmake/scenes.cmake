# Scene tests: the whole game on the headless backend, frame by frame. The
# program is built beside the game's executable so that it loads the same
# pictures, sounds and music from IMAGE/, SOUND/ and MIDI/.
file(GLOB VK_SCENE_TEST_SOURCES CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/tests/scenes/*.cpp)
add_executable(scene_tests ${VK_SCENE_TEST_SOURCES})
set_target_properties(scene_tests PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR})
target_link_libraries(scene_tests PRIVATE vk_game GTest::gtest GTest::gtest_main)
target_include_directories(scene_tests PRIVATE ${PROJECT_SOURCE_DIR}/tests)
if(TARGET vk_assets)
  add_dependencies(scene_tests vk_assets)
endif()
gtest_discover_tests(scene_tests DISCOVERY_TIMEOUT 60 PROPERTIES TIMEOUT 300)
