# The asset tests read the generated IMAGE/, SOUND/ and MIDI/ trees beside the program.
target_compile_definitions(unit_tests PRIVATE VK_ASSET_DIR="${CMAKE_BINARY_DIR}")
if(TARGET vk_assets)
  add_dependencies(unit_tests vk_assets)
endif()
# The engine looks for IMAGE/, SOUND/ and MIDI/ beside the running program, so the test
# program sees the generated trees through links in its own folder.
foreach(tree IMAGE SOUND MIDI)
  add_custom_command(TARGET unit_tests POST_BUILD
    COMMAND ${CMAKE_COMMAND} -E create_symlink ${CMAKE_BINARY_DIR}/${tree} $<TARGET_FILE_DIR:unit_tests>/${tree}
    VERBATIM)
endforeach()
