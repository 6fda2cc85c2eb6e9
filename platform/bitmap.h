// The GDI-like side of pictures: device-independent bitmaps decoded from BMP
// files or from the resource table, device contexts over bitmaps and surfaces,
// a StretchBlt-like copy and pixel reads and writes in COLORREF terms.
#pragma once

#include <cstddef>
#include <cstdint>

namespace pf {

class Surface;

using ColorValue = uint32_t;                   // 0x00BBGGRR
constexpr ColorValue CLR_INVALID = 0xFFFFFFFFu;

// Pixels in a surface's format from a COLORREF and back. 32-bit pixels are
// 0x00RRGGBB; 16-bit pixels are 5-6-5.
inline uint32_t PixelFromColor(ColorValue c, int bitsPerPixel) {
    uint32_t r = c & 0xFF, g = (c >> 8) & 0xFF, b = (c >> 16) & 0xFF;
    if (bitsPerPixel == 16) return ((r >> 3) << 11) | ((g >> 2) << 5) | (b >> 3);
    return (r << 16) | (g << 8) | b;
}
inline ColorValue ColorFromPixel(uint32_t p, int bitsPerPixel) {
    uint32_t r, g, b;
    if (bitsPerPixel == 16) {
        r = (p >> 11) & 0x1F; g = (p >> 5) & 0x3F; b = p & 0x1F;
        r = (r << 3) | (r >> 2); g = (g << 2) | (g >> 4); b = (b << 3) | (b >> 2);
    } else {
        r = (p >> 16) & 0xFF; g = (p >> 8) & 0xFF; b = p & 0xFF;
    }
    return r | (g << 8) | (b << 16);
}

// A decoded picture: top-down rows of 0x00RRGGBB.
class Bitmap {
public:
    int Width() const { return width_; }
    int Height() const { return height_; }
    const uint32_t* Pixels() const { return pixels_; }
private:
    friend Bitmap* DecodeBitmap(const void*, size_t);
    friend Bitmap* LoadBitmapFile(const char*);
    friend void DeleteBitmap(Bitmap*);
    int width_ = 0, height_ = 0;
    uint32_t* pixels_ = nullptr;
};

// The largest picture we accept; anything claiming more is not a picture of ours.
constexpr int MaxBitmapSide = 16384;
constexpr int64_t MaxBitmapPixels = int64_t(1) << 24;

// Each returns null for anything SDL's BMP reader cannot read, for absurd
// dimensions and for a missing file or resource.
Bitmap* DecodeBitmap(const void* bytes, size_t size);
Bitmap* LoadBitmapFile(const char* path);
Bitmap* LoadBitmapResource(const char* name);   // resource type "BITMAP" holding BMP bytes
void DeleteBitmap(Bitmap* bitmap);
bool GetBitmapSize(const Bitmap* bitmap, int* width, int* height);

// A device context: either a memory context with a bitmap selected, or a
// surface's own (from Surface::GetDC).
class Dc {
public:
    Bitmap* selected = nullptr;   // memory context
    Surface* surface = nullptr;   // surface context
    uint8_t* bits = nullptr;
    int width = 0, height = 0, pitch = 0, bitsPerPixel = 32;
};

Dc* CreateCompatibleDc();
Bitmap* SelectBitmap(Dc* dc, Bitmap* bitmap);   // returns the bitmap selected before
void DeleteDc(Dc* dc);

// Copies a source rectangle onto a destination rectangle, scaling by nearest
// pixels when the sizes differ; both are clipped to their contexts.
bool StretchBlt(Dc* dest, int x, int y, int width, int height, Dc* source, int sx, int sy, int sw, int sh);
ColorValue GetPixel(Dc* dc, int x, int y);
ColorValue SetPixel(Dc* dc, int x, int y, ColorValue color);

}  // namespace pf
