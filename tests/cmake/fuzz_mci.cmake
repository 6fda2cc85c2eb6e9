if(NOT VK_FUZZ)
  return()
endif()
# The MCI command strings and the MIDI file check under libFuzzer with
# AddressSanitizer and UndefinedBehaviorSanitizer. The main build may be gcc, so
# clang builds the target on its own (with FluidSynth, and the mixer stood in
# for), and the suite runs it for a bounded time. Without clang or libFuzzer the
# target is left out with a note.
include(${PROJECT_SOURCE_DIR}/tests/fuzz/fuzz_setup.cmake)

if(VK_CLANGXX AND VK_LIBFUZZER_WORKS)
  set(mci_out ${CMAKE_BINARY_DIR}/fuzz/mci_fuzz)
  set(mci_sources ${PROJECT_SOURCE_DIR}/tests/fuzz/mci_fuzz.cpp ${PROJECT_SOURCE_DIR}/platform/mci.cpp)
  add_custom_command(OUTPUT ${mci_out}
    COMMAND ${VK_CLANGXX} -std=c++20 -g -O1 -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=undefined
            -I${PROJECT_SOURCE_DIR} ${FLUIDSYNTH_CFLAGS} ${mci_sources} ${FLUIDSYNTH_LDFLAGS} -o ${mci_out}
    DEPENDS ${mci_sources} ${PROJECT_SOURCE_DIR}/platform/mci.h ${PROJECT_SOURCE_DIR}/platform/mixer.h
            ${PROJECT_SOURCE_DIR}/platform/messages.h
    COMMENT "Building the MCI command fuzz target with clang"
    VERBATIM)
  add_custom_target(mci_fuzz ALL DEPENDS ${mci_out})
  file(MAKE_DIRECTORY ${CMAKE_BINARY_DIR}/fuzz/mci_corpus)
  # New inputs go to the build's corpus; the seeds stay as they are. The
  # soundfont is loaded once, for the first input that opens a valid file.
  add_test(NAME mci_fuzz
    COMMAND ${mci_out} -max_total_time=${VK_FUZZ_SECONDS} -rss_limit_mb=2048 -malloc_limit_mb=64 -timeout=10
            -dict=${PROJECT_SOURCE_DIR}/tests/fuzz/mci.dict -print_final_stats=1
            ${CMAKE_BINARY_DIR}/fuzz/mci_corpus ${PROJECT_SOURCE_DIR}/tests/fuzz/mci_seeds)
  set_tests_properties(mci_fuzz PROPERTIES TIMEOUT ${vk_fuzz_timeout})
else()
  message(STATUS "mci_fuzz: clang with libFuzzer not found, the MCI command fuzz target is left out")
endif()
