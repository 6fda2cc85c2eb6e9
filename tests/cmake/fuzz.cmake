if(NOT VK_FUZZ)
  return()
endif()
# The readers of outside files under libFuzzer with AddressSanitizer and
# UndefinedBehaviorSanitizer: the picture decoder, the RIFF/WAV reader, and the
# MCI command strings with the MIDI file check. The main build may be gcc, so
# clang builds each target on its own, and the suite runs each for a bounded
# time (VK_FUZZ_SECONDS; higher for a long run, README). Without clang or
# libFuzzer the targets are left out with a note.

# clang with libFuzzer, probed once per build folder.
find_program(VK_CLANGXX NAMES clang++ clang++-14)
if(VK_CLANGXX AND NOT DEFINED VK_LIBFUZZER_WORKS)
  set(probe ${CMAKE_BINARY_DIR}/fuzz/probe.cpp)
  file(WRITE ${probe} "#include <cstdint>\n#include <cstddef>\nextern \"C\" int LLVMFuzzerTestOneInput(const uint8_t*, size_t) { return 0; }\n")
  execute_process(COMMAND ${VK_CLANGXX} -fsanitize=fuzzer,address ${probe} -o ${CMAKE_BINARY_DIR}/fuzz/probe
                  RESULT_VARIABLE probe_result OUTPUT_QUIET ERROR_QUIET)
  if(probe_result EQUAL 0)
    set(VK_LIBFUZZER_WORKS TRUE CACHE INTERNAL "")
  else()
    set(VK_LIBFUZZER_WORKS FALSE CACHE INTERNAL "")
  endif()
endif()
set(VK_FUZZ_SECONDS 15 CACHE STRING "Seconds the suite runs each fuzz target")
math(EXPR vk_fuzz_timeout "${VK_FUZZ_SECONDS} + 120")

# vk_fuzz_target(<name>_fuzz <what it reads>
#   SOURCES files  HEADERS files  COMPILE flags  LINK flags  RUN libFuzzer options  SEEDS folder)
# New inputs go to the build's <name>_corpus; the seeds stay as they are.
function(vk_fuzz_target target what)
  cmake_parse_arguments(F "" "SEEDS" "SOURCES;HEADERS;COMPILE;LINK;RUN" ${ARGN})
  if(NOT (VK_CLANGXX AND VK_LIBFUZZER_WORKS))
    message(STATUS "${target}: clang with libFuzzer not found, the ${what} fuzz target is left out")
    return()
  endif()
  set(out ${CMAKE_BINARY_DIR}/fuzz/${target})
  string(REPLACE "_fuzz" "_corpus" corpus_name ${target})
  set(corpus ${CMAKE_BINARY_DIR}/fuzz/${corpus_name})
  add_custom_command(OUTPUT ${out}
    COMMAND ${VK_CLANGXX} -std=c++20 -g -O1 -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=undefined
            -I${PROJECT_SOURCE_DIR} ${F_COMPILE} ${F_SOURCES} ${F_LINK} -o ${out}
    DEPENDS ${F_SOURCES} ${F_HEADERS}
    COMMENT "Building the ${what} fuzz target with clang"
    VERBATIM)
  add_custom_target(${target} ALL DEPENDS ${out})
  file(MAKE_DIRECTORY ${corpus})
  add_test(NAME ${target}
    COMMAND ${out} -max_total_time=${VK_FUZZ_SECONDS} -rss_limit_mb=2048 ${F_RUN} -print_final_stats=1
            ${corpus} ${F_SEEDS})
  set_tests_properties(${target} PROPERTIES TIMEOUT ${vk_fuzz_timeout})
endfunction()

set(src ${PROJECT_SOURCE_DIR})
set(seeds ${src}/tests/fuzz)

# The picture seeds also feed the decoder's unit tests.
target_compile_definitions(unit_tests PRIVATE VK_BMP_SEEDS="${seeds}/bmp_seeds")
vk_fuzz_target(bmp_fuzz "picture decoder"
  SOURCES ${seeds}/bmp_fuzz.cpp ${src}/platform/bitmap.cpp
  HEADERS ${src}/platform/bitmap.h
  COMPILE ${SDL2_CFLAGS}
  LINK ${SDL2_LDFLAGS}
  RUN -timeout=60
  SEEDS ${seeds}/bmp_seeds)

# Allocation above 64 MB counts as a fault: nothing read from a small input needs that.
vk_fuzz_target(riff_fuzz "RIFF/WAV reader"
  SOURCES ${seeds}/riff_fuzz.cpp ${src}/engine/sound_wave.cpp ${src}/platform/mmio.cpp
  HEADERS ${src}/platform/mmio.h ${src}/platform/dsound.h ${src}/engine/elSound.h
  COMPILE -I${CMAKE_BINARY_DIR}/generated
  RUN -malloc_limit_mb=64 -timeout=60 -dict=${seeds}/riff.dict
  SEEDS ${seeds}/riff_seeds)

# With FluidSynth, and the mixer stood in for; the soundfont is loaded once,
# for the first input that opens a valid file.
vk_fuzz_target(mci_fuzz "MCI command"
  SOURCES ${seeds}/mci_fuzz.cpp ${src}/platform/mci.cpp
  HEADERS ${src}/platform/mci.h ${src}/platform/mixer.h ${src}/platform/messages.h
  COMPILE ${FLUIDSYNTH_CFLAGS}
  LINK ${FLUIDSYNTH_LDFLAGS} ${GLIB_LDFLAGS}
  RUN -malloc_limit_mb=64 -timeout=10 -dict=${seeds}/mci.dict
  SEEDS ${seeds}/mci_seeds)
