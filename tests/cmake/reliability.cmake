# Reliability: the real program against damaged copies of its files.
# The cases run several at a time, each with its own folder and instance lock.
add_test(NAME reliability.bad_files
  COMMAND bash ${PROJECT_SOURCE_DIR}/tests/reliability/bad_files.sh $<TARGET_FILE:vornakestril>
          ${CMAKE_BINARY_DIR} ${CMAKE_BINARY_DIR}/reliability 3)
set_tests_properties(reliability.bad_files PROPERTIES TIMEOUT 600)

# The soak: seeded random play on the virtual clock, in a program of its own
# because it counts every operator new. Built beside the game's executable so
# that it loads the same files. The suite runs the short form.
add_executable(soak_tests ${PROJECT_SOURCE_DIR}/tests/reliability/soak_test.cpp)
set_target_properties(soak_tests PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR})
target_link_libraries(soak_tests PRIVATE vk_game GTest::gtest GTest::gtest_main)
target_include_directories(soak_tests PRIVATE ${PROJECT_SOURCE_DIR}/tests)
if(TARGET vk_assets)
  add_dependencies(soak_tests vk_assets)
endif()
add_test(NAME reliability.soak COMMAND soak_tests)
set_tests_properties(reliability.soak PROPERTIES TIMEOUT 900 WORKING_DIRECTORY ${CMAKE_BINARY_DIR})
