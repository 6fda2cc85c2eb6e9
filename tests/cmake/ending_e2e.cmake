# The whole game under Xvfb, title to ending and back, played in real time
# (about four minutes), so it stays out of the ordinary run:
#   ctest -C long -R e2e.ending
# Only one copy of the program runs at a time, so it takes turns with the
# other tests that start it. The timeout allows for both bosses lasting to
# their forced ends.
add_test(NAME e2e.ending CONFIGURATIONS long
  COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/process/ending_e2e.sh $<TARGET_FILE:vornakestril>
          ${VK_W} ${VK_H} ${VK_FIELD_X} ${VK_FULL})
set_tests_properties(e2e.ending PROPERTIES TIMEOUT 1800 SKIP_RETURN_CODE 77 RESOURCE_LOCK vornakestril_instance)
