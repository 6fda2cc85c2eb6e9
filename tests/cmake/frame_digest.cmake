# frame_digest: not a test. Prints a digest of every frame and of the sound of
# two scripted games, to compare before and after a change that must leave the
# game's pictures and sound alone (build/frame_digest).
vk_program_beside_game(frame_digest ${PROJECT_SOURCE_DIR}/tests/tools/frame_digest.cpp)
