/*
 * Serves named resources from a constant built-in table, holding one icon computed at compile
 * time, followed by entries added at run time. FindResource looks through the built-in table
 * before the added list, so an added entry with the same name and type as a built-in one is never
 * returned. Added entries own copies of their name, type and bytes, and the Resource pointers
 * handed out stay valid until ClearAddedResources.
 */
#include "platform/resources.h"

#include <array>
#include <cstring>
#include <memory>
#include <string>
#include <strings.h>
#include <vector>

namespace pf {

namespace {

// The program's icon: a 32x32 RGBA picture of a ship climbing, drawn here so
// that the program carries no binary blobs. Transparent outside the ship.
constexpr int IconSize = 32;

constexpr std::array<unsigned char, IconSize * IconSize * 4> MakeIcon() {
    std::array<unsigned char, IconSize * IconSize * 4> px{};
    auto put = [&px](int x, int y, unsigned char r, unsigned char g, unsigned char b) {
        // Pixels outside the canvas are ignored; every pixel drawn is opaque, and the rest keep
        // alpha 0.
        if (x < 0 || y < 0 || x >= IconSize || y >= IconSize) return;
        const int i = (y * IconSize + x) * 4;
        px[i] = r;
        px[i + 1] = g;
        px[i + 2] = b;
        px[i + 3] = 255;
    };
    for (int y = 2; y < 30; ++y) {
        // Hull: a narrow nose widening toward the wings.
        int half = (y - 2) / 3;
        if (y >= 20) half = 10 + (y - 20) / 2;   // swept wings
        if (half > 14) half = 14;
        for (int x = 16 - half - 1; x <= 15 + half + 1; ++x) {
            const bool edge = x == 16 - half - 1 || x == 15 + half + 1;
            if (edge)
                put(x, y, 20, 40, 110);
            else
                put(x, y, 70, 120, 220);
        }
    }
    // Cockpit.
    for (int y = 9; y < 15; ++y)
        for (int x = 14; x < 18; ++x) put(x, y, 235, 245, 255);
    // Engine flames under the hull.
    for (int x = 12; x < 20; ++x) {
        put(x, 30, 255, 170, 30);
        if (x >= 14 && x < 18) put(x, 31, 255, 90, 10);
    }
    return px;
}

constexpr auto IconPixels = MakeIcon();

const Resource BuiltIn[] = {
    {"MAIN", "ICON", IconPixels.data(), IconPixels.size()},
};

struct Added {
    std::string name, type;
    std::vector<unsigned char> bytes;
    Resource entry;
};
std::vector<std::unique_ptr<Added>> added;

bool Match(const Resource& r, const char* name, const char* type) {
    return strcasecmp(r.name, name) == 0 && strcasecmp(r.type, type) == 0;
}

}  // namespace

const Resource* FindResource(const char* name, const char* type) {
    if (name == nullptr || type == nullptr) return nullptr;
    for (const Resource& r : BuiltIn)
        if (Match(r, name, type)) return &r;
    for (const auto& a : added)
        if (Match(a->entry, name, type)) return &a->entry;
    return nullptr;
}

void AddResource(const char* name, const char* type, const void* data, size_t size) {
    auto a = std::make_unique<Added>();
    a->name = name;
    a->type = type;
    a->bytes.assign(static_cast<const unsigned char*>(data), static_cast<const unsigned char*>(data) + size);
    // Built after the copies are in place; the unique_ptr keeps this Added at a fixed address, so
    // the pointers survive the vector growing.
    a->entry = Resource{a->name.c_str(), a->type.c_str(), a->bytes.data(), a->bytes.size()};
    added.push_back(std::move(a));
}

void ClearAddedResources() { added.clear(); }

}  // namespace pf
