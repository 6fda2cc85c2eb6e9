# The transcribed asset catalogue that the unit tests hold the program's own
# table and its start-up load against (tests/support/catalogue_transcription.h).
target_compile_definitions(unit_tests PRIVATE
  VK_CATALOGUE_TRANSCRIPTION="${PROJECT_SOURCE_DIR}/tests/data/asset_catalogue.txt")
