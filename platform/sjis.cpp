#include "platform/sjis.h"

#include <cerrno>
#include <cstring>
#include <iconv.h>

namespace pf {

size_t SjisToUtf8(const char* sjis, char* out, size_t size) {
    if (out == nullptr || size == 0) return 0;
    out[0] = '\0';
    if (sjis == nullptr) return 0;
    // Opened once and kept: conversions happen on the main thread only.
    static iconv_t cd = iconv_open("UTF-8", "CP932");
    char* in = const_cast<char*>(sjis);
    size_t inLeft = std::strlen(sjis);
    char* dst = out;
    size_t dstLeft = size - 1;
    if (cd == iconv_t(-1)) {
        // No converter: keep plain ASCII, mark the rest.
        for (; inLeft > 0 && dstLeft > 0; ++in, --inLeft, --dstLeft)
            *dst++ = (static_cast<unsigned char>(*in) < 0x80) ? *in : '?';
        *dst = '\0';
        return size_t(dst - out);
    }
    iconv(cd, nullptr, nullptr, nullptr, nullptr);
    while (inLeft > 0) {
        if (iconv(cd, &in, &inLeft, &dst, &dstLeft) != size_t(-1)) break;
        if (errno == E2BIG) break;
        // EILSEQ or a cut-off last character: one '?' for the offending byte.
        if (dstLeft == 0) break;
        *dst++ = '?';
        --dstLeft;
        ++in;
        --inLeft;
    }
    *dst = '\0';
    return size_t(dst - out);
}

}  // namespace pf
