// Pictures from the resource table, kept apart from the decoder so that the
// decoder builds on its own (the fuzz target links only the decoder).
#include "platform/bitmap.h"
#include "platform/resources.h"

namespace pf {

Bitmap* LoadBitmapResource(const char* name) {
    if (!name) return nullptr;
    const Resource* r = FindResource(name, "BITMAP");
    return r ? DecodeBitmap(r->data, r->size) : nullptr;
}

}  // namespace pf
