# The asset tests read the generated IMAGE/, SOUND/ and MIDI/ trees beside the program.
target_compile_definitions(unit_tests PRIVATE VK_ASSET_DIR="${CMAKE_BINARY_DIR}")
if(TARGET vk_assets)
  add_dependencies(unit_tests vk_assets)
endif()
