// Process services: where the program lives, the single-instance lock.
#pragma once

#include <cstddef>

namespace pf {

// Full path of the running executable. False (and "") when it cannot be read
// or does not fit in `size` bytes with its terminator.
bool ExecutablePath(char* out, size_t size);

}  // namespace pf
