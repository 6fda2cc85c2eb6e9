# The program as a process: single instance, and end to end under Xvfb.
add_test(NAME process.single_instance
  COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/process/single_instance.sh $<TARGET_FILE:vornakestril>)
set_tests_properties(process.single_instance PROPERTIES TIMEOUT 60 RESOURCE_LOCK vornakestril_instance)

add_test(NAME e2e.window_and_escape
  COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/process/e2e_xvfb.sh $<TARGET_FILE:vornakestril>)
set_tests_properties(e2e.window_and_escape PROPERTIES TIMEOUT 90 SKIP_RETURN_CODE 77
  RESOURCE_LOCK vornakestril_instance)
