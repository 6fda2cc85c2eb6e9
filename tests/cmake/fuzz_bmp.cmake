if(NOT VK_FUZZ)
  return()
endif()
# The picture decoder under libFuzzer with AddressSanitizer. The main build may
# be gcc, so clang builds the target on its own, and the suite runs it for a
# bounded time. Without clang or libFuzzer the target is left out with a note.
set(VK_BMP_SEEDS ${PROJECT_SOURCE_DIR}/tests/fuzz/bmp_seeds)
target_compile_definitions(unit_tests PRIVATE VK_BMP_SEEDS="${VK_BMP_SEEDS}")

include(${PROJECT_SOURCE_DIR}/tests/fuzz/fuzz_setup.cmake)

if(VK_CLANGXX AND VK_LIBFUZZER_WORKS)
  set(fuzz_out ${CMAKE_BINARY_DIR}/fuzz/bmp_fuzz)
  set(fuzz_sources ${PROJECT_SOURCE_DIR}/tests/fuzz/bmp_fuzz.cpp ${PROJECT_SOURCE_DIR}/platform/bitmap.cpp)
  add_custom_command(OUTPUT ${fuzz_out}
    COMMAND ${VK_CLANGXX} -std=c++20 -g -O1 -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=undefined
            -I${PROJECT_SOURCE_DIR} ${SDL2_CFLAGS} ${fuzz_sources} ${SDL2_LDFLAGS} -o ${fuzz_out}
    DEPENDS ${fuzz_sources} ${PROJECT_SOURCE_DIR}/platform/bitmap.h
    COMMENT "Building the picture decoder fuzz target with clang"
    VERBATIM)
  add_custom_target(bmp_fuzz ALL DEPENDS ${fuzz_out})
  file(MAKE_DIRECTORY ${CMAKE_BINARY_DIR}/fuzz/bmp_corpus)
  # New inputs go to the build's corpus; the seeds stay as they are.
  add_test(NAME bmp_fuzz
    COMMAND ${fuzz_out} -max_total_time=${VK_FUZZ_SECONDS} -rss_limit_mb=2048 -timeout=60 -print_final_stats=1
            ${CMAKE_BINARY_DIR}/fuzz/bmp_corpus ${VK_BMP_SEEDS})
  set_tests_properties(bmp_fuzz PROPERTIES TIMEOUT ${vk_fuzz_timeout})
else()
  message(STATUS "bmp_fuzz: clang with libFuzzer not found, the picture decoder fuzz target is left out")
endif()
