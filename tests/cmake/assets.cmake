# The generated pictures, sounds and music, checked through the program's own loaders.
# This suite is its own program in the build folder, beside IMAGE/, SOUND/ and MIDI/,
# because the engine looks for them beside the running program; the unit suite's
# folder has none, so its missing-file cases stay missing.
file(GLOB VK_ASSET_TEST_SOURCES CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/assets/*.cpp)
vk_program_beside_game(asset_tests ${VK_ASSET_TEST_SOURCES} ${CMAKE_CURRENT_SOURCE_DIR}/unit/headless_environment.cpp)
target_compile_definitions(asset_tests PRIVATE VK_ASSET_DIR="${CMAKE_BINARY_DIR}")
gtest_discover_tests(asset_tests DISCOVERY_TIMEOUT 60 PROPERTIES TIMEOUT 300)
