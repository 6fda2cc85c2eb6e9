/*
 * Turns BMP data into owned buffers of 0x00RRGGBB pixels and offers a small device-context layer
 * over them. LoadBitmapFile screens the header, reads the whole file and passes it to
 * DecodeBitmap, which screens again, lets SDL decode and convert to 32 bits, then copies the rows
 * out. SelectBitmap points a memory Dc straight at a bitmap's pixels; contexts that carry a
 * surface are refused there and left alone by DeleteDc. StretchBlt, GetPixel and SetPixel read and
 * write through the context's format, 16-bit 5-6-5 or 32-bit, and ColorValue keeps red in its low
 * byte.
 */
#include "platform/bitmap.h"

#include <SDL.h>

#include <cstdio>
#include <cstring>
#include <new>


namespace pf {

namespace {

// Little-endian reads byte by byte, so the result does not depend on host byte order.
uint32_t ReadLe32(const uint8_t* p) { return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24; }
uint16_t ReadLe16(const uint8_t* p) { return uint16_t(p[0] | p[1] << 8); }

// Looks at the header before the decoder sizes its pixel buffer, so that a
// file claiming a huge picture is turned away instead of allocated for.
bool PlausibleHeader(const uint8_t* p, size_t size) {
    // 26 bytes reach the end of a 32-bit height field at offset 22; the 12-byte core header
    // instead holds 16-bit sizes at 18 and 20.
    if (size < 26 || p[0] != 'B' || p[1] != 'M') return false;
    uint32_t headerSize = ReadLe32(p + 14);
    int64_t width, height;
    if (headerSize == 12) {
        width = ReadLe16(p + 18);
        height = ReadLe16(p + 20);
    } else {
        width = int32_t(ReadLe32(p + 18));
        height = int32_t(ReadLe32(p + 22));
    }
    // A negative height marks top-down rows, so only its magnitude counts: 100 by -50 is checked
    // as 5000 pixels.
    if (height < 0) height = -height;
    // The sides are 64-bit, so their product cannot overflow before it is compared.
    return width > 0 && height > 0 && width <= MaxBitmapSide && height <= MaxBitmapSide &&
           width * height <= MaxBitmapPixels;
}

// Largest file worth reading: the biggest accepted picture at 32 bits with headroom.
constexpr long MaxBitmapFileBytes = long(MaxBitmapPixels * 4 + 65536);

}  // namespace

Bitmap* DecodeBitmap(const void* bytes, size_t size) {
    // SDL_RWFromConstMem takes an int size, hence the cap at INT32_MAX.
    if (!bytes || !PlausibleHeader(static_cast<const uint8_t*>(bytes), size) || size > size_t(INT32_MAX))
        return nullptr;
    SDL_RWops* rw = SDL_RWFromConstMem(bytes, int(size));
    if (!rw) return nullptr;
    // The 1 makes SDL close rw itself, on failure as well.
    SDL_Surface* loaded = SDL_LoadBMP_RW(rw, 1);
    if (!loaded) return nullptr;
    // Converting first means every copied pixel is 4 bytes, whatever the file's depth.
    SDL_Surface* rgb = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGB888, 0);
    SDL_FreeSurface(loaded);
    if (!rgb) return nullptr;
    Bitmap* bitmap = new (std::nothrow) Bitmap;
    if (bitmap) {
        bitmap->width_ = rgb->w;
        bitmap->height_ = rgb->h;
        bitmap->pixels_ = new (std::nothrow) uint32_t[size_t(rgb->w) * size_t(rgb->h)];
        if (!bitmap->pixels_) {
            delete bitmap;
            bitmap = nullptr;
        } else {
            SDL_LockSurface(rgb);
            // Rows are copied one at a time because the surface pitch can exceed width times 4.
            for (int y = 0; y < rgb->h; ++y)
                std::memcpy(bitmap->pixels_ + size_t(y) * rgb->w, static_cast<uint8_t*>(rgb->pixels) + size_t(y) * rgb->pitch,
                            size_t(rgb->w) * 4);
            SDL_UnlockSurface(rgb);
            // The x byte of x-8-8-8 is whatever the decoder left there; keep colours clean.
            for (size_t i = 0, n = size_t(rgb->w) * rgb->h; i < n; ++i) bitmap->pixels_[i] &= 0x00FFFFFF;
        }
    }
    // The caller owns the returned bitmap and frees it with DeleteBitmap.
    SDL_FreeSurface(rgb);
    return bitmap;
}

Bitmap* LoadBitmapFile(const char* path) {
    if (!path) return nullptr;
    FILE* f = std::fopen(path, "rb");
    if (!f) return nullptr;
    Bitmap* bitmap = nullptr;
    long size = -1;
    // If ftell fails it returns -1, which the size test below rejects.
    if (std::fseek(f, 0, SEEK_END) == 0) size = std::ftell(f);
    if (size > 0 && size <= MaxBitmapFileBytes && std::fseek(f, 0, SEEK_SET) == 0) {
        uint8_t header[26];
        // The header is judged against the whole file's size; the buffer is freed whether or not
        // decoding succeeds.
        if (std::fread(header, 1, sizeof header, f) == sizeof header && PlausibleHeader(header, size_t(size)) &&
            std::fseek(f, 0, SEEK_SET) == 0) {
            auto* bytes = new (std::nothrow) uint8_t[size_t(size)];
            if (bytes && std::fread(bytes, 1, size_t(size), f) == size_t(size)) bitmap = DecodeBitmap(bytes, size_t(size));
            delete[] bytes;
        }
    }
    std::fclose(f);
    return bitmap;
}

void DeleteBitmap(Bitmap* bitmap) {
    if (!bitmap) return;
    delete[] bitmap->pixels_;
    delete bitmap;
}

bool GetBitmapSize(const Bitmap* bitmap, int* width, int* height) {
    if (!bitmap) return false;
    if (width) *width = bitmap->Width();
    if (height) *height = bitmap->Height();
    return true;
}

Dc* CreateCompatibleDc() { return new (std::nothrow) Dc; }

Bitmap* SelectBitmap(Dc* dc, Bitmap* bitmap) {
    // Returns the previous selection so it can be restored; selecting null leaves bits null, which
    // makes later blits and pixel calls fail.
    if (!dc || dc->surface) return nullptr;
    Bitmap* old = dc->selected;
    dc->selected = bitmap;
    dc->bits = bitmap ? reinterpret_cast<uint8_t*>(const_cast<uint32_t*>(bitmap->Pixels())) : nullptr;
    dc->width = bitmap ? bitmap->Width() : 0;
    dc->height = bitmap ? bitmap->Height() : 0;
    dc->pitch = dc->width * 4;
    dc->bitsPerPixel = 32;
    return old;
}

void DeleteDc(Dc* dc) {
    if (dc && !dc->surface) delete dc;
}

namespace {

// Raw pixel access in the context's own format; 32-bit values are 0x00RRGGBB.
inline uint32_t ReadRgb(const Dc* dc, int x, int y) {
    const uint8_t* row = dc->bits + size_t(y) * dc->pitch;
    if (dc->bitsPerPixel == 16) {
        uint32_t p = reinterpret_cast<const uint16_t*>(row)[x];
        uint32_t c = ColorFromPixel(p, 16);
        // The converted colour is swapped from red-low order into 0x00RRGGBB.
        return ((c & 0xFF) << 16) | (c & 0xFF00) | ((c >> 16) & 0xFF);
    }
    return reinterpret_cast<const uint32_t*>(row)[x] & 0x00FFFFFF;
}

inline void WriteRgb(Dc* dc, int x, int y, uint32_t rgb) {
    uint8_t* row = dc->bits + size_t(y) * dc->pitch;
    // Keeps the top 5, 6 and 5 bits of red, green and blue: 0x00FF8040 packs to 0xFC08.
    if (dc->bitsPerPixel == 16)
        reinterpret_cast<uint16_t*>(row)[x] =
            uint16_t(((rgb >> 19) & 0x1F) << 11 | ((rgb >> 10) & 0x3F) << 5 | ((rgb >> 3) & 0x1F));
    else
        reinterpret_cast<uint32_t*>(row)[x] = rgb;
}

}  // namespace

// Nearest-neighbour scaling: each destination offset maps to start plus offset times source extent
// over destination extent, truncated, so four columns drawn from two read 0, 0, 1, 1. Pixels
// outside either context are skipped one by one, and true is returned even when none were drawn.
bool StretchBlt(Dc* dest, int x, int y, int width, int height, Dc* source, int sx, int sy, int sw, int sh) {
    if (!dest || !source || !dest->bits || !source->bits || width <= 0 || height <= 0 || sw <= 0 || sh <= 0)
        return false;
    for (int row = 0; row < height; ++row) {
        const int dy = y + row;
        if (dy < 0 || dy >= dest->height) continue;
        const int srcY = sy + int(int64_t(row) * sh / height);
        if (srcY < 0 || srcY >= source->height) continue;
        for (int col = 0; col < width; ++col) {
            const int dx = x + col;
            if (dx < 0 || dx >= dest->width) continue;
            const int srcX = sx + int(int64_t(col) * sw / width);
            if (srcX < 0 || srcX >= source->width) continue;
            WriteRgb(dest, dx, dy, ReadRgb(source, srcX, srcY));
        }
    }
    return true;
}

ColorValue GetPixel(Dc* dc, int x, int y) {
    if (!dc || !dc->bits || x < 0 || y < 0 || x >= dc->width || y >= dc->height) return CLR_INVALID;
    uint32_t rgb = ReadRgb(dc, x, y);
    return ((rgb & 0xFF) << 16) | (rgb & 0xFF00) | ((rgb >> 16) & 0xFF);
}

ColorValue SetPixel(Dc* dc, int x, int y, ColorValue color) {
    if (!dc || !dc->bits || x < 0 || y < 0 || x >= dc->width || y >= dc->height) return CLR_INVALID;
    WriteRgb(dc, x, y, ((color & 0xFF) << 16) | (color & 0xFF00) | ((color >> 16) & 0xFF));
    // Returns the colour read back, so on a 16-bit context it shows the bits lost in packing.
    return GetPixel(dc, x, y);
}

}  // namespace pf
