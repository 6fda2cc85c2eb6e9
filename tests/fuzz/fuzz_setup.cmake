# What every fuzz target needs: clang with libFuzzer (probed once per build
# folder) and how long the suite runs each target (higher for a long run, README).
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
