# Sound end to end on the play backend: SDL2's disk audio driver writes the
# mixed stream to a file that the check program reads back.
add_executable(audio_disk_check ${PROJECT_SOURCE_DIR}/tests/e2e/audio_disk_check.cpp)
target_link_libraries(audio_disk_check PRIVATE vk_game)
target_include_directories(audio_disk_check PRIVATE ${PROJECT_SOURCE_DIR}/tests)
add_test(NAME audio_disk_check COMMAND audio_disk_check)
set_tests_properties(audio_disk_check PROPERTIES TIMEOUT 60
  ENVIRONMENT "SDL_AUDIODRIVER=disk;SDL_DISKAUDIOFILE=${CMAKE_CURRENT_BINARY_DIR}/audio_disk_check.raw")
