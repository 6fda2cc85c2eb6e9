# Reliability: the real program against damaged copies of its files.
# The cases run several at a time, each with its own folder and instance lock.
add_test(NAME reliability.bad_files
  COMMAND bash ${PROJECT_SOURCE_DIR}/tests/reliability/bad_files.sh $<TARGET_FILE:vornakestril>
          ${CMAKE_BINARY_DIR} ${CMAKE_BINARY_DIR}/reliability 3)
set_tests_properties(reliability.bad_files PROPERTIES TIMEOUT 600)

# The soak: seeded random play on the virtual clock, in a program of its own
# because it counts every operator new. Built beside the game's executable so
# that it loads the same files. The suite runs the short form.
vk_program_beside_game(soak_tests ${PROJECT_SOURCE_DIR}/tests/reliability/soak_test.cpp)
add_test(NAME reliability.soak COMMAND soak_tests)
set_tests_properties(reliability.soak PROPERTIES TIMEOUT 900 WORKING_DIRECTORY ${CMAKE_BINARY_DIR})
