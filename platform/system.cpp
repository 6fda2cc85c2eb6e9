/*
 * Reads the running executable's path from the /proc/self/exe link; readlink adds no terminator,
 * and a result that fills the whole buffer may be cut, so it fails.
 */
#include "platform/system.h"

#include <unistd.h>

namespace pf {

bool ExecutablePath(char* out, size_t size) {
    if (out == nullptr || size == 0) return false;
    out[0] = '\0';
    const ssize_t n = readlink("/proc/self/exe", out, size);
    if (n <= 0 || size_t(n) >= size) {
        out[0] = '\0';
        return false;
    }
    out[n] = '\0';
    return true;
}

}  // namespace pf
