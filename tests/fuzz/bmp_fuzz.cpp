// Feeds arbitrary bytes to the picture decoder: it must refuse or decode,
// never read or write out of bounds, never allocate without bound.
#include <cstddef>
#include <cstdint>

#include "platform/bitmap.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    pf::Bitmap* bitmap = pf::DecodeBitmap(data, size);
    if (bitmap != nullptr) {
        // Read every pixel so that a short buffer shows.
        volatile uint32_t sum = 0;
        const size_t n = size_t(bitmap->Width()) * size_t(bitmap->Height());
        for (size_t i = 0; i < n; ++i) sum = sum + bitmap->Pixels()[i];
        pf::DeleteBitmap(bitmap);
    }
    return 0;
}
