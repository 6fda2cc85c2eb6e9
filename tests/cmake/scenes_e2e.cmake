# The program end to end through its scenes under Xvfb: title, Enter into
# stage one with its music, pause, back to the title, quit; and enemies shot
# down in stage one raising the score that the panel shows. Only one copy of
# the program runs at a time, so the tests that start it take turns.
add_test(NAME e2e.scenes
  COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/process/scenes_e2e.sh $<TARGET_FILE:vornakestril>
          ${VK_W} ${VK_H} ${VK_FIELD_X} ${VK_FULL})
add_test(NAME e2e.score
  COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/process/score_e2e.sh $<TARGET_FILE:vornakestril>
          ${VK_W} ${VK_H} ${VK_FIELD_X} ${VK_FULL})
set_tests_properties(e2e.scenes e2e.score PROPERTIES TIMEOUT 240 SKIP_RETURN_CODE 77 RESOURCE_LOCK vornakestril_instance)
