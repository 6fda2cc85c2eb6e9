if(NOT VK_FUZZ)
  return()
endif()
# The RIFF chunk reader and the WAV reader under libFuzzer with AddressSanitizer
# and UndefinedBehaviorSanitizer. The main build may be gcc, so clang builds the
# target on its own, and the suite runs it for a bounded time. Without clang or
# libFuzzer the target is left out with a note.
include(${PROJECT_SOURCE_DIR}/tests/fuzz/fuzz_setup.cmake)

if(VK_CLANGXX AND VK_LIBFUZZER_WORKS)
  set(riff_out ${CMAKE_BINARY_DIR}/fuzz/riff_fuzz)
  set(riff_sources ${PROJECT_SOURCE_DIR}/tests/fuzz/riff_fuzz.cpp ${PROJECT_SOURCE_DIR}/engine/sound_wave.cpp
      ${PROJECT_SOURCE_DIR}/platform/mmio.cpp)
  add_custom_command(OUTPUT ${riff_out}
    COMMAND ${VK_CLANGXX} -std=c++20 -g -O1 -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=undefined
            -I${PROJECT_SOURCE_DIR} -I${CMAKE_BINARY_DIR}/generated ${riff_sources} -o ${riff_out}
    DEPENDS ${riff_sources} ${PROJECT_SOURCE_DIR}/platform/mmio.h ${PROJECT_SOURCE_DIR}/platform/dsound.h
            ${PROJECT_SOURCE_DIR}/engine/elSound.h
    COMMENT "Building the RIFF/WAV reader fuzz target with clang"
    VERBATIM)
  add_custom_target(riff_fuzz ALL DEPENDS ${riff_out})
  file(MAKE_DIRECTORY ${CMAKE_BINARY_DIR}/fuzz/riff_corpus)
  # New inputs go to the build's corpus; the seeds stay as they are. Allocation
  # above 64 MB counts as a fault: nothing read from a small input needs that.
  add_test(NAME riff_fuzz
    COMMAND ${riff_out} -max_total_time=${VK_FUZZ_SECONDS} -rss_limit_mb=2048 -malloc_limit_mb=64 -timeout=60
            -dict=${PROJECT_SOURCE_DIR}/tests/fuzz/riff.dict -print_final_stats=1
            ${CMAKE_BINARY_DIR}/fuzz/riff_corpus ${PROJECT_SOURCE_DIR}/tests/fuzz/riff_seeds)
  set_tests_properties(riff_fuzz PROPERTIES TIMEOUT ${vk_fuzz_timeout})
else()
  message(STATUS "riff_fuzz: clang with libFuzzer not found, the RIFF/WAV reader fuzz target is left out")
endif()
