// Resources compiled into the program: a small named table standing in for the
// resource section of an executable. Names compare without regard to case, as
// resource names do. Tests may add entries to exercise the fall-back paths.
#pragma once

#include <cstddef>

namespace pf {

struct Resource {
    const char* name;
    const char* type;            // "ICON", "BITMAP", "WAVE", "RCDATA"
    const unsigned char* data;
    size_t size;
};

const Resource* FindResource(const char* name, const char* type);
void AddResource(const char* name, const char* type, const void* data, size_t size);  // copies the bytes
void ClearAddedResources();

}  // namespace pf
