# Reliability: the real program against damaged copies of its files.
# The cases run several at a time, each with its own folder and instance lock.
add_test(NAME reliability.bad_files
  COMMAND bash ${PROJECT_SOURCE_DIR}/tests/reliability/bad_files.sh $<TARGET_FILE:vornakestril>
          ${CMAKE_BINARY_DIR} ${CMAKE_BINARY_DIR}/reliability 3)
set_tests_properties(reliability.bad_files PROPERTIES TIMEOUT 600)
