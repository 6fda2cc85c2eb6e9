# frame_digest: not a test. Prints a digest of every frame and of the sound of
# two scripted games, to compare before and after a change that must leave the
# game's pictures and sound alone (build/frame_digest).
add_executable(frame_digest ${PROJECT_SOURCE_DIR}/tests/tools/frame_digest.cpp)
set_target_properties(frame_digest PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR})
target_link_libraries(frame_digest PRIVATE vk_game GTest::gtest GTest::gtest_main)
target_include_directories(frame_digest PRIVATE ${PROJECT_SOURCE_DIR}/tests ${PROJECT_SOURCE_DIR}/tests/scenes)
if(TARGET vk_assets)
  add_dependencies(frame_digest vk_assets)
endif()
