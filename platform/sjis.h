// Shift-JIS (code page 932) to UTF-8, for texts that leave the program: the
// error box, window titles, stderr.
#pragma once

#include <cstddef>

namespace pf {

// Converts the zero-terminated `sjis` into `out` (size bytes, always
// terminated when size > 0). Bytes that are not Shift-JIS become '?'; text
// that does not fit is cut at a whole character. Returns the bytes written
// without the terminator.
size_t SjisToUtf8(const char* sjis, char* out, size_t size);

}  // namespace pf
