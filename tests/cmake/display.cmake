# The real program shows its pictures in a real X server.
add_test(NAME e2e.picture_on_screen
  COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/display/xvfb_picture.sh $<TARGET_FILE:vornakestril>)
set_tests_properties(e2e.picture_on_screen PROPERTIES SKIP_RETURN_CODE 77 TIMEOUT 120 RESOURCE_LOCK vornakestril_instance)
