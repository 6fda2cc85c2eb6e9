# The error box on a real X server: a picture missing from a copy of the
# program's folder brings up the box, which holds the program until Enter
# closes it; and where the server cannot draw the box, stderr says so and the
# game goes on. Only one copy of the program runs at a time.
foreach(mode shown unshown)
  add_test(NAME e2e.error_box_${mode}
    COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/process/error_box_e2e.sh $<TARGET_FILE:vornakestril>
            ${VK_W} ${VK_H} ${VK_FIELD_X} ${VK_FULL} ${mode})
  set_tests_properties(e2e.error_box_${mode} PROPERTIES TIMEOUT 180 SKIP_RETURN_CODE 77
    RESOURCE_LOCK vornakestril_instance)
endforeach()
