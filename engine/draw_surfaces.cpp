// The surface table: loading pictures, colour keys, restoring lost surfaces.
#include <cstdio>
#include <cstring>

#include "engine/elDraw.h"
#include "engine/elSystem.h"
#include "platform/bitmap.h"
#include "platform/ddraw.h"

// Keeps every picture the program draws in one table. Slots 0 to 3 are made by the display set-up.
// From slot 4 up, LoadObject takes the first entry with an empty name. FillEntry loads a picture
// from a file under the program folder, or else from a resource of that name, then sets the
// entry's source colour key from LoadColorKey through MatchColor. When a surface is lost,
// RestoreObjects reloads each named picture through SwapObject, using the entry's stored name and
// key. SetLoadColorKey therefore has to come before the load it is meant for.
SurfaceEntry SurfaceTable[SurfaceTableSize];
// Key applied to each picture loaded next. RestoreObjects overwrites it with each reloaded entry's
// key and leaves it at the last one.
int LoadColorKey = 0;

namespace {

// 30 characters plus the terminator fill name[31] and the copy buffer in SwapObject exactly.
constexpr size_t MaxNameLength = 30;
constexpr const char* NameTooLong = "\x83" "t\x83\x40\x83" "C\x83\x8B\x96\xBC\x82\xDC\x82\xBD\x82\xCD\x83\x8A\x83\x5C\x81\x5B\x83" "X\x96\xBC\x82\xAA\x92\xB7\x82\xB7\x82\xAC\x82\xDC\x82\xB7";  // ファイル名またはリソース名が長すぎます
constexpr const char* CannotRead = "BMP\x83" "t\x83\x40\x83" "C\x83\x8B\x82\xF0\x93\xC7\x82\xDD\x8D\x9E\x82\xDF\x82\xDC\x82\xB9\x82\xF1";  // BMPファイルを読み込めません

// The program folder followed by the name. A path that does not fit the
// buffer names no file of ours, so it is treated as not found rather than cut.
bool BuildPath(char (&path)[256], const char* name) {
    // snprintf returns the full length it needed, so n at or above 256 means the path was cut.
    int n = std::snprintf(path, sizeof path, "%s%s", elSystem::GetProgramFolder(), name);
    return n >= 0 && size_t(n) < sizeof path;
}

// Returns null without a device or when creation fails. The surface's contents are not set.
pf::Surface* CreatePlainSurface(int width, int height) {
    if (!DrawDevice) return nullptr;
    pf::SurfaceDesc desc{};
    desc.flags = pf::DDSD_CAPS | pf::DDSD_HEIGHT | pf::DDSD_WIDTH;
    desc.width = width;
    desc.height = height;
    desc.caps = pf::DDSCAPS_OFFSCREENPLAIN;
    pf::Surface* surface = nullptr;
    if (DrawDevice->CreateSurface(&desc, &surface) != pf::DD_OK) return nullptr;
    return surface;
}

// Loads `name` into entry `slot`, whose name is already set: the file (or a
// resource named by its full path), else a resource named by the name itself.
// Returns null on success, else the failure message.
const char* FillEntry(SurfaceEntry& e, const char* name, bool reportFailedCopy) {
    char path[256];
    // Too long a path skips straight to the resource named by the bare name.
    if (BuildPath(path, name)) {
        // LoadBitmapSurface tries a resource named by the full path first, then the file.
        e.surface = elDraw::LoadBitmapSurface(DrawDevice, path, &e.width, &e.height, e.memoryMode);
        if (e.surface) {
            elDraw::SetColorKey(e.surface, ColorRef(LoadColorKey));
            e.colorKey = LoadColorKey;
            return nullptr;
        }
    }
    pf::Bitmap* bitmap = pf::LoadBitmapResource(name);
    if (!bitmap) return CannotRead;
    int w = 0, h = 0;
    pf::GetBitmapSize(bitmap, &w, &h);
    // Sizes are cut to 16 bits. Example: a width of 70000 is stored as 4464.
    e.width = uint16_t(w);
    e.height = uint16_t(h);
    e.surface = CreatePlainSurface(w, h);
    if (!e.surface) {
        pf::DeleteBitmap(bitmap);
        return CannotRead;
    }
    // The key is matched on the empty surface. MatchColor puts pixel (0, 0) back afterwards, and
    // the copy below overwrites it anyway.
    elDraw::SetColorKey(e.surface, ColorRef(LoadColorKey));
    e.colorKey = LoadColorKey;
    int32_t copied = elDraw::CopyBitmapToSurface(e.surface, bitmap, 0, 0, 0, 0);
    pf::DeleteBitmap(bitmap);
    // A failed copy counts only when reportFailedCopy is set. SwapObject passes false, so a
    // restore keeps the new surface even if it stays blank.
    if (copied != 0 && reportFailedCopy) return CannotRead;
    return nullptr;
}

}  // namespace

namespace elDraw {

// Returns the slot, 4 or above, or 0 on failure. Slot 0 is never a loaded picture, so 0 is
// unambiguous.
int LoadObject(const char* name, int mode) {
    (void)mode;   // every picture is a plain off-screen surface
    // The length check must precede the strcpy into name[31].
    if (std::strlen(name) > MaxNameLength) {
        elSystem::ReportError("elDraw::LoadObject", NameTooLong);
        return 0;
    }
    int slot = 4;
    while (slot < SurfaceTableSize && SurfaceTable[slot].name[0] != '\0') ++slot;
    if (slot == SurfaceTableSize) {
        elSystem::ReportError("elDraw::LoadObject", "\x83" "I\x83" "u\x83" "W\x83" "F\x83" "N\x83" "g\x90\x94\x82\xAA\x91\xBD\x89\xDF\x82\xAC\x82\xDC\x82\xB7");  // オブジェクト数が多過ぎます
        return 0;
    }
    SurfaceEntry& e = SurfaceTable[slot];
    // The name is set before loading because RestoreObjects later reloads the entry by this name.
    std::strcpy(e.name, name);
    e.memoryMode = 2;
    if (const char* failure = FillEntry(e, name, true)) {
        elSystem::ReportError("elDraw::LoadObject", failure);
        return 0;
    }
    return slot;
}

// Replaces the picture in an existing slot, 0 to 3 included, and returns 1 or 0.
int SwapObject(const char* name, int slot, int mode) {
    (void)mode;
    if (std::strlen(name) > MaxNameLength) {
        elSystem::ReportError("elDraw::SwapObject", NameTooLong);
        return 0;
    }
    if (slot < 0 || slot >= SurfaceTableSize) return 0;
    SurfaceEntry& e = SurfaceTable[slot];
    char copy[MaxNameLength + 1];
    // RestoreObjects passes the entry's own name. Copying first keeps the strcpy into e.name from
    // overlapping its source.
    std::strcpy(copy, name);   // the name may be the entry's own
    // The old surface is released before the new one is made, so a failed load leaves the slot
    // without a surface.
    if (e.surface) {
        e.surface->Release();
        e.surface = nullptr;
    }
    std::strcpy(e.name, copy);
    e.memoryMode = 2;
    if (const char* failure = FillEntry(e, copy, false)) {
        elSystem::ReportError("elDraw::SwapObject", failure);
        return 0;
    }
    return 1;
}

// Writes the bitmap's size even when no surface can be made. Returns null without a device, when
// no bitmap loads, or when creation fails. A failed copy still returns the surface.
pf::Surface* LoadBitmapSurface(pf::DrawDevice* device, const char* path, uint16_t* width, uint16_t* height, int mode) {
    (void)mode;
    pf::Bitmap* bitmap = pf::LoadBitmapResource(path);
    if (!bitmap) bitmap = pf::LoadBitmapFile(path);
    if (!bitmap) return nullptr;
    int w = 0, h = 0;
    pf::GetBitmapSize(bitmap, &w, &h);
    *width = uint16_t(w);
    *height = uint16_t(h);
    pf::Surface* surface = nullptr;
    if (device) {
        pf::SurfaceDesc desc{};
        desc.flags = pf::DDSD_CAPS | pf::DDSD_HEIGHT | pf::DDSD_WIDTH;
        desc.width = w;
        desc.height = h;
        desc.caps = pf::DDSCAPS_OFFSCREENPLAIN;
        if (device->CreateSurface(&desc, &surface) != pf::DD_OK) surface = nullptr;
    }
    if (surface) CopyBitmapToSurface(surface, bitmap, 0, 0, 0, 0);
    pf::DeleteBitmap(bitmap);
    return surface;
}

// Stretches the source rectangle over the whole surface. A width or height of 0 means the bitmap's
// full extent. Example: a 64×32 bitmap into a 128×64 surface is drawn doubled. Returns the GetDC
// result, or an error when the surface, bitmap or memory DC is missing.
int32_t CopyBitmapToSurface(pf::Surface* surface, pf::Bitmap* bitmap, int srcX, int srcY, int srcWidth, int srcHeight) {
    if (!surface || !bitmap) return pf::DDERR_GENERIC;
    // Restoring first lets a lost surface take the drawing.
    surface->Restore();
    pf::Dc* memory = pf::CreateCompatibleDc();
    if (!memory) return pf::DDERR_OUTOFMEMORY;
    pf::SelectBitmap(memory, bitmap);
    int bw = 0, bh = 0;
    pf::GetBitmapSize(bitmap, &bw, &bh);
    if (srcWidth == 0) srcWidth = bw;
    if (srcHeight == 0) srcHeight = bh;
    pf::SurfaceDesc desc{};
    surface->GetSurfaceDesc(&desc);
    pf::Dc* dc = nullptr;
    pf::HResult result = surface->GetDC(&dc);
    if (result == pf::DD_OK) {
        pf::StretchBlt(dc, 0, 0, desc.width, desc.height, memory, srcX, srcY, srcWidth, srcHeight);
        surface->ReleaseDC(dc);
    }
    // The bitmap is deselected before the DC is deleted, so the caller can still delete the
    // bitmap.
    pf::SelectBitmap(memory, nullptr);
    pf::DeleteDc(memory);
    return result;
}

// Finds the raw pixel value a GDI colour takes on this surface's format. It writes the colour to
// pixel (0, 0) through GDI, locks the surface and reads that pixel, then writes the old pixel
// back. The surface must not be null. Returns 0xFFFFFFFF when the lock fails.
uint32_t MatchColor(pf::Surface* surface, ColorRef color) {
    pf::Dc* dc = nullptr;
    pf::ColorValue kept = 0;
    if (surface->GetDC(&dc) == pf::DD_OK) {
        kept = pf::GetPixel(dc, 0, 0);
        pf::SetPixel(dc, 0, 0, color);
        surface->ReleaseDC(dc);
    }
    uint32_t value = 0xFFFFFFFFu;
    pf::SurfaceDesc desc{};
    pf::HResult locked;
    // Waits while the surface is still busy with a blit.
    while ((locked = surface->Lock(nullptr, &desc, 0)) == pf::DDERR_WASSTILLDRAWING) {
    }
    if (locked == pf::DD_OK) {
        std::memcpy(&value, desc.bits, sizeof value);
        // Keeps only the pixel's own bits. Example: at 16 bits the mask is 0xFFFF.
        if (desc.format.bitCount < 32) value &= (1u << desc.format.bitCount) - 1;
        surface->Unlock();
    }
    if (surface->GetDC(&dc) == pf::DD_OK) {
        pf::SetPixel(dc, 0, 0, kept);
        surface->ReleaseDC(dc);
    }
    return value;
}

// Low and high are the same value, so only that exact pixel value is transparent in DrawSprite's
// colour-keyed blits.
void SetColorKey(pf::Surface* surface, ColorRef color) {
    uint32_t value = MatchColor(surface, color);
    pf::ColorKey key{value, value};
    surface->SetColorKey(pf::DDCKEY_SRCBLT, &key);
}

void SetLoadColorKey(ColorRef color) { LoadColorKey = int(color); }

// Primary, back buffer and internal surfaces get their memory back but not their contents. Named
// pictures from slot 4 up are reloaded through SwapObject, which releases the restored surface and
// makes a new one. Always returns 1.
int RestoreObjects() {
    if (PrimarySurface) PrimarySurface->Restore();
    if (BackBuffer && BackBuffer->IsLost() != pf::DD_OK) BackBuffer->Restore();
    for (int i = 0; i < 4; ++i) {
        pf::Surface* s = SurfaceTable[i].surface;
        if (s && s->IsLost() != pf::DD_OK) s->Restore();
    }
    for (int i = 4; i < SurfaceTableSize; ++i) {
        SurfaceEntry& e = SurfaceTable[i];
        if (e.name[0] == '\0' || !e.surface || e.surface->IsLost() == pf::DD_OK) continue;
        e.surface->Restore();
        SetLoadColorKey(ColorRef(e.colorKey));
        SwapObject(e.name, i, e.memoryMode);
    }
    return 1;
}

}  // namespace elDraw
