# The generated pictures, sounds and music, checked through the program's own loaders.
# This suite is its own program in the build folder, beside IMAGE/, SOUND/ and MIDI/,
# because the engine looks for them beside the running program; the unit suite's
# folder has none, so its missing-file cases stay missing.
file(GLOB VK_ASSET_TEST_SOURCES CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/assets/*.cpp)
add_executable(asset_tests ${VK_ASSET_TEST_SOURCES} ${CMAKE_CURRENT_SOURCE_DIR}/unit/headless_environment.cpp)
target_link_libraries(asset_tests PRIVATE vk_game GTest::gtest GTest::gtest_main)
target_include_directories(asset_tests PRIVATE ${CMAKE_CURRENT_SOURCE_DIR})
target_compile_definitions(asset_tests PRIVATE VK_ASSET_DIR="${CMAKE_BINARY_DIR}")
set_target_properties(asset_tests PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR})
if(TARGET vk_assets)
  add_dependencies(asset_tests vk_assets)
endif()
gtest_discover_tests(asset_tests DISCOVERY_TIMEOUT 60 PROPERTIES TIMEOUT 300)
