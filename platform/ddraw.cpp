/*
 * Implements the software display layer over a fixed table of enumerable devices, file-wide fault
 * flags and a doubly linked list of every live surface, which device loss walks. DirectDrawCreate
 * makes a device from an enumerated entry or the default one; each surface takes its depth from
 * the device, which is settled by SetDisplayMode or, failing that, by the backend's desktop depth
 * when a surface is first made. Plain surfaces own zero-filled rows padded to 8 bytes. Writable
 * locks, GetDC and blits into a surface call Touch, which invalidates the opaque-span tables that
 * BuildRuns rebuilds for keyed BltFast. Blt onto the primary hands the source rows to the backend;
 * other Blts fill, pass same-size copies to BltFast or scale by nearest pixel.
 */
#include "platform/ddraw.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <new>

#include "platform/backend.h"
#include "platform/bitmap.h"

namespace pf {

namespace {

// Bounds the device table; SetDrawDevices clamps its count to this.
constexpr int MaxDevices = 8;
const DrawDeviceInfo DefaultDevices[] = {
    {"Primary Display Driver", "display", DDCAPS_3D, DDSCAPS_TEXTURE, false},
};
// Entries at or past deviceCount keep whatever they held before and are never read.
DrawDeviceInfo devices[MaxDevices] = {DefaultDevices[0]};
int deviceCount = 1;
int devicesCreated = 0;
int devicesLive = 0;
// Counts CreateSurface calls since the last DirectDrawCreate of any device, for
// faults.failSurfaceCall; making a second device restarts the count.
int surfaceCalls = 0;
DrawFaults faults{};
// Head of the live-surface list; CreateSurface pushes at the front and Release unlinks.
Surface* liveSurfaces = nullptr;

// Desktop depths other than 16 show as 32-bit surfaces: a 24-bit desktop is
// 32 bits per pixel in memory, and we keep no palette modes.
int SurfaceDepth(int depth) { return depth == 16 ? 16 : 32; }

PixelFormat FormatOf(int bpp) {
    if (bpp == 16) return PixelFormat{32, 16, 0xF800, 0x07E0, 0x001F};
    return PixelFormat{32, 32, 0xFF0000, 0x00FF00, 0x0000FF};
}

// Empty rectangles pass (left == right); inverted or out-of-bounds ones fail, e.g. on 640x480
// {0,0,640,480} passes and {0,0,641,480} fails.
bool ValidRect(const Rect& r, int width, int height) {
    return r.left >= 0 && r.top >= 0 && r.left <= r.right && r.top <= r.bottom && r.right <= width &&
           r.bottom <= height;
}

}  // namespace

DrawFaults& Faults() { return faults; }
void ResetDrawFaults() { faults = DrawFaults{}; }

// Null restores the single default entry; a negative count leaves no devices, so enumeration calls
// nothing and every guid fails. Only devicesCreated is reset; devicesLive keeps counting devices
// still alive.
void SetDrawDevices(const DrawDeviceInfo* list, int count) {
    if (!list) {
        devices[0] = DefaultDevices[0];
        deviceCount = 1;
    } else {
        deviceCount = std::clamp(count, 0, MaxDevices);
        for (int i = 0; i < deviceCount; ++i) devices[i] = list[i];
    }
    devicesCreated = 0;
}

int DrawDevicesCreated() { return devicesCreated; }
int LiveDrawDevices() { return devicesLive; }

HResult DirectDrawEnumerate(EnumCallback callback, void* context) {
    if (!callback) return DDERR_INVALIDPARAMS;
    for (int i = 0; i < deviceCount; ++i) {
        DeviceGuid guid{uint32_t(i)};
        char description[64], driver[32];
        // The callback gets copies in local buffers, not the table's strings; null names become
        // empty and long ones are truncated to 63 or 31 characters.
        std::snprintf(description, sizeof description, "%s", devices[i].description ? devices[i].description : "");
        std::snprintf(driver, sizeof driver, "%s", devices[i].driverName ? devices[i].driverName : "");
        // Only DDENUMRET_CANCEL (0) stops; any other answer goes on.
        if (callback(&guid, description, driver, context) == DDENUMRET_CANCEL) break;
    }
    return DD_OK;
}

HResult DirectDrawCreate(DeviceGuid* guid, DrawDevice** out) {
    if (!out) return DDERR_INVALIDPARAMS;
    *out = nullptr;
    int index = -1;
    uint32_t caps = DDCAPS_3D, surfaceCaps = DDSCAPS_TEXTURE;
    if (guid) {
        // A guid is a position in the enumeration: one at or past deviceCount, or an entry marked
        // createFails, gives DDERR_NODIRECTDRAWHW.
        if (int(guid->index) >= deviceCount || devices[guid->index].createFails) return DDERR_NODIRECTDRAWHW;
        index = int(guid->index);
        caps = devices[index].caps;
        surfaceCaps = devices[index].surfaceCaps;
    } else if (faults.createDefault) {
        return DDERR_NODIRECTDRAWHW;
    }
    auto* device = new (std::nothrow) DrawDevice;
    if (!device) return DDERR_OUTOFMEMORY;
    device->index_ = index;
    device->caps_ = caps;
    device->surfaceCaps_ = surfaceCaps;
    device->depth_ = 0;   // the desktop's, asked for when the first surface is made
    ++devicesCreated;
    ++devicesLive;
    // Restarts the CreateSurface count that faults.failSurfaceCall is checked against.
    surfaceCalls = 0;
    *out = device;
    return DD_OK;
}

HResult DrawDevice::GetCaps(DrawCaps* driver, DrawCaps* emulation) {
    if (driver) *driver = DrawCaps{sizeof(DrawCaps), caps_, surfaceCaps_};
    // Emulation caps are always reported as zero; driver caps come from the entry, or DDCAPS_3D
    // and DDSCAPS_TEXTURE for the default device.
    if (emulation) *emulation = DrawCaps{sizeof(DrawCaps), 0, 0};
    return DD_OK;
}

HResult DrawDevice::SetCooperativeLevel(void*, uint32_t flags) {
    if (faults.cooperativeLevel) return DDERR_GENERIC;
    // Only the DDSCL_EXCLUSIVE bit is recorded; other flags are accepted and ignored.
    exclusive_ = (flags & DDSCL_EXCLUSIVE) != 0;
    return DD_OK;
}

HResult DrawDevice::SetDisplayMode(int width, int height, int bitsPerPixel) {
    if (faults.displayMode) return DDERR_INVALIDMODE;
    // Width and height are checked for sign only and not kept; 24 bits becomes 32 through
    // SurfaceDepth.
    if (width <= 0 || height <= 0 || (bitsPerPixel != 16 && bitsPerPixel != 24 && bitsPerPixel != 32))
        return DDERR_INVALIDMODE;
    // Applies to surfaces made from now on; existing ones keep their bpp_.
    depth_ = SurfaceDepth(bitsPerPixel);
    return DD_OK;
}

HResult DrawDevice::RestoreDisplayMode() {
    // Zero makes the next CreateSurface ask the backend for the desktop depth.
    depth_ = 0;
    return DD_OK;
}

HResult DrawDevice::CreateSurface(const SurfaceDesc* desc, Surface** out) {
    if (!desc || !out) return DDERR_INVALIDPARAMS;
    *out = nullptr;
    // Pre-incremented: with failSurfaceCall 3 the third call fails but is still counted, so the
    // fourth succeeds; 0 never matches because the count starts at 1.
    if (++surfaceCalls == faults.failSurfaceCall) return DDERR_OUTOFMEMORY;
    if (depth_ == 0) depth_ = SurfaceDepth(CurrentBackend().DesktopDepth());
    auto* s = new (std::nothrow) Surface;
    if (!s) return DDERR_OUTOFMEMORY;
    // Without DDSD_CAPS a surface is offscreen plain.
    s->caps_ = (desc->flags & DDSD_CAPS) ? desc->caps : DDSCAPS_OFFSCREENPLAIN;
    s->bpp_ = depth_;
    // The primary gets no pixel memory, so its width, height and pitch stay 0.
    if (s->caps_ & DDSCAPS_PRIMARYSURFACE) {
        s->primary_ = true;
    } else {
        // Both size flags are required, and each side must lie in 1..MaxBitmapSide.
        if ((desc->flags & (DDSD_WIDTH | DDSD_HEIGHT)) != (DDSD_WIDTH | DDSD_HEIGHT) || desc->width <= 0 ||
            desc->height <= 0 || desc->width > MaxBitmapSide || desc->height > MaxBitmapSide) {
            delete s;
            return DDERR_INVALIDPARAMS;
        }
        s->width_ = desc->width;
        s->height_ = desc->height;
        // Rows round up to 8 bytes: width 3 at 16 bits is 6 bytes, pitch 8; width 640 at 32 bits
        // stays 2560.
        s->pitch_ = (s->width_ * (s->bpp_ / 8) + 7) & ~7;
        // Value-initialised, so a new surface is black; size_t keeps the product out of int.
        s->bits_ = new (std::nothrow) uint8_t[size_t(s->pitch_) * size_t(s->height_)]();
        if (!s->bits_) {
            delete s;
            return DDERR_OUTOFMEMORY;
        }
    }
    // The primary is listed too, so device loss reaches it.
    s->next_ = liveSurfaces;
    if (liveSurfaces) liveSurfaces->prev_ = s;
    liveSurfaces = s;
    *out = s;
    return DD_OK;
}

HResult DrawDevice::CreateClipper(uint32_t, Clipper** out) {
    if (!out) return DDERR_INVALIDPARAMS;
    *out = nullptr;
    if (faults.createClipper) return DDERR_GENERIC;
    *out = new (std::nothrow) Clipper;
    return *out ? DD_OK : DDERR_OUTOFMEMORY;
}

HResult DrawDevice::WaitForVerticalBlank(uint32_t, void*) {
    CurrentBackend().WaitVerticalBlank();
    return DD_OK;
}

// The error box is a window of its own above ours; nothing to flip.
HResult DrawDevice::FlipToGDISurface() { return DD_OK; }

// Deletes at once with no reference count; surfaces made from the device stay alive and listed.
uint32_t DrawDevice::Release() {
    --devicesLive;
    delete this;
    return 0;
}

HResult Clipper::SetHWnd(uint32_t, void* window) {
    if (faults.clipperWindow) return DDERR_GENERIC;
    window_ = window;
    return DD_OK;
}

uint32_t Clipper::Release() {
    delete this;
    return 0;
}

void MarkAllSurfacesLost() {
    // Sets lost_ on every listed surface, the primary included; each then answers
    // DDERR_SURFACELOST from Lock, GetDC and blits until Restore.
    for (Surface* s = liveSurfaces; s; s = s->next_) s->lost_ = true;
}

int LiveSurfaceCount() {
    int n = 0;
    for (Surface* s = liveSurfaces; s; s = s->next_) ++n;
    return n;
}

// The surface owns its pixels, both span tables and its Dc.
Surface::~Surface() {
    delete[] bits_;
    delete[] rowRuns_;
    delete[] runs_;
    delete dc_;
}

uint32_t Surface::Release() {
    // Unlinks in constant time; a surface with no prev_ is the head.
    if (prev_) prev_->next_ = next_; else liveSurfaces = next_;
    if (next_) next_->prev_ = prev_;
    delete this;
    return 0;
}

HResult Surface::Lock(const Rect* rect, SurfaceDesc* desc, uint32_t flags) {
    if (!desc) return DDERR_INVALIDPARAMS;
    // Injected busy answers are used up before the lost and busy checks, so they are consumed even
    // on a lost surface.
    if (faults.stillDrawingLocks > 0) {
        --faults.stillDrawingLocks;
        return DDERR_WASSTILLDRAWING;
    }
    if (lost_) return DDERR_SURFACELOST;
    // One lock at a time, and never on the primary, which has no memory.
    if (primary_ || locked_) return DDERR_SURFACEBUSY;
    Rect r = rect ? *rect : Rect{0, 0, width_, height_};
    if (!ValidRect(r, width_, height_)) return DDERR_INVALIDRECT;
    // GetSurfaceDesc sets bits to null; the line after replaces it.
    GetSurfaceDesc(desc);
    // Points at the rectangle's first pixel: top 2, left 10, pitch 2560 at 32 bits gives bits_ +
    // 5120 + 40.
    desc->bits = bits_ + size_t(r.top) * size_t(pitch_) + size_t(r.left) * size_t(bpp_ / 8);
    locked_ = true;
    // A writable lock may change pixels, so the cached spans are dropped; a read-only one keeps
    // them.
    if (!(flags & DDLOCK_READONLY)) Touch();
    return DD_OK;
}

HResult Surface::Unlock() {
    if (!locked_) return DDERR_NOTLOCKED;
    locked_ = false;
    return DD_OK;
}

HResult Surface::IsLost() { return lost_ ? DDERR_SURFACELOST : DD_OK; }

HResult Surface::Restore() {
    if (lost_) {
        // A restored surface's memory holds nothing of its old picture.
        if (bits_) std::memset(bits_, 0, size_t(pitch_) * size_t(height_));
        lost_ = false;
        // The pixels are now all zero, so old spans no longer hold.
        Touch();
    }
    return DD_OK;
}

HResult Surface::SetColorKey(uint32_t flags, const ColorKey* key) {
    // Only source-blit keys are taken; a null key clears the key.
    if (!(flags & DDCKEY_SRCBLT)) return DDERR_INVALIDPARAMS;
    hasKey_ = key != nullptr;
    // Only the low end is kept, and it is compared with raw pixels in the surface's format, not as
    // a COLORREF.
    key_ = key ? key->low : 0;
    Touch();
    // Keys are set when pictures are loaded: build the spans now, so that the
    // picture's first blit in play allocates nothing.
    if (hasKey_ && bits_) BuildRuns();
    return DD_OK;
}

HResult Surface::GetPixelFormat(PixelFormat* format) {
    if (!format) return DDERR_INVALIDPARAMS;
    if (faults.pixelFormat) return DDERR_GENERIC;
    *format = FormatOf(bpp_);
    return DD_OK;
}

HResult Surface::GetSurfaceDesc(SurfaceDesc* desc) {
    if (!desc) return DDERR_INVALIDPARAMS;
    desc->flags = DDSD_CAPS | DDSD_WIDTH | DDSD_HEIGHT | DDSD_PITCH | DDSD_PIXELFORMAT;
    desc->width = width_;
    desc->height = height_;
    desc->pitch = pitch_;
    desc->caps = caps_;
    desc->bits = nullptr;
    desc->format = FormatOf(bpp_);
    return DD_OK;
}

HResult Surface::GetDC(Dc** dc) {
    if (!dc) return DDERR_INVALIDPARAMS;
    *dc = nullptr;
    if (lost_) return DDERR_SURFACELOST;
    // A single Dc may be out at a time, never on a locked surface or the primary.
    if (primary_ || dcOut_ || locked_) return DDERR_SURFACEBUSY;
    if (!dc_) {
        dc_ = new (std::nothrow) Dc;
        if (!dc_) return DDERR_OUTOFMEMORY;
    }
    // The one Dc is reused; its fields are refreshed on every GetDC because a restore or resize is
    // not tracked otherwise.
    dc_->surface = this;
    dc_->bits = bits_;
    dc_->width = width_;
    dc_->height = height_;
    dc_->pitch = pitch_;
    dc_->bitsPerPixel = bpp_;
    dcOut_ = true;
    // Drawing through the Dc may change pixels; ReleaseDC rebuilds the spans if a key is set.
    Touch();
    *dc = dc_;
    return DD_OK;
}

HResult Surface::ReleaseDC(Dc* dc) {
    // Only the Dc this surface handed out is accepted back.
    if (!dcOut_ || dc != dc_) return DDERR_INVALIDPARAMS;
    dcOut_ = false;
    // A picture read from the resources is drawn in after its key is set.
    if (hasKey_ && bits_) BuildRuns();
    return DD_OK;
}

HResult Surface::SetClipper(Clipper* clipper) {
    if (faults.attachClipper) return DDERR_GENERIC;
    clipper_ = clipper;
    return DD_OK;
}

bool Surface::BuildRuns() {
    const int bytes = bpp_ / 8;
    auto keyed = [&](const uint8_t* p) {
        return bytes == 2 ? *reinterpret_cast<const uint16_t*>(p) == uint16_t(key_)
                          : *reinterpret_cast<const uint32_t*>(p) == key_;
    };
    // First pass counts the spans so the table is sized once.
    uint32_t total = 0;
    // Counts spans of non-key pixels: a row key, opaque, opaque, key, opaque holds 2.
    for (int y = 0; y < height_; ++y) {
        const uint8_t* row = bits_ + size_t(y) * pitch_;
        bool inRun = false;
        for (int x = 0; x < width_; ++x) {
            bool opaque = !keyed(row + x * bytes);
            if (opaque && !inRun) ++total;
            inRun = opaque;
        }
    }
    // Allocated once; a surface's height never changes.
    if (!rowRuns_) {
        rowRuns_ = new (std::nothrow) uint32_t[size_t(height_) + 1];
        if (!rowRuns_) return false;
    }
    // The span table only grows and is kept when fewer spans are needed.
    if (total > runCapacity_) {
        delete[] runs_;
        runs_ = new (std::nothrow) KeyRun[total];
        runCapacity_ = runs_ ? total : 0;
        if (!runs_) return false;
    }
    uint32_t n = 0;
    for (int y = 0; y < height_; ++y) {
        // Row y's spans are runs_[rowRuns_[y]] up to runs_[rowRuns_[y + 1]]; the final entry
        // closes the last row.
        rowRuns_[y] = n;
        const uint8_t* row = bits_ + size_t(y) * pitch_;
        int x = 0;
        while (x < width_) {
            while (x < width_ && keyed(row + x * bytes)) ++x;
            int start = x;
            while (x < width_ && !keyed(row + x * bytes)) ++x;
            // Widths are at most MaxBitmapSide, so 16 bits hold x and length; the row above gives
            // {1,2} and {4,1}.
            if (x > start) runs_[n++] = KeyRun{uint16_t(start), uint16_t(x - start)};
        }
    }
    rowRuns_[height_] = n;
    // Valid until the next Touch of this surface.
    runsValid_ = true;
    return true;
}

// Sprite spans are short: copied inline in 16-byte moves, the last one
// overlapping the one before, instead of a library call per span.
inline void CopyShort(uint8_t* d, const uint8_t* s, size_t n) {
    // Copies 32 bytes per step while more than 32 remain, then the last 32 from the end: n = 40
    // copies bytes 0..31, then 8..39.
    if (n >= 32) {
        size_t i = 0;
        for (; i + 32 < n; i += 32) {
            std::memcpy(d + i, s + i, 16);
            std::memcpy(d + i + 16, s + i + 16, 16);
        }
        std::memcpy(d + n - 32, s + n - 32, 16);
        std::memcpy(d + n - 16, s + n - 16, 16);
    } else if (n >= 16) {
        std::memcpy(d, s, 16);
        std::memcpy(d + n - 16, s + n - 16, 16);
    } else if (n >= 8) {
        std::memcpy(d, s, 8);
        std::memcpy(d + n - 8, s + n - 8, 8);
    } else if (n >= 4) {
        std::memcpy(d, s, 4);
        std::memcpy(d + n - 4, s + n - 4, 4);
    } else if (n >= 2) {
        // Spans are whole pixels of 2 or 4 bytes, so only a single 16-bit pixel arrives here.
        std::memcpy(d, s, 2);
    }
}

template <bool Overlap>
inline void CopySpan(uint8_t* d, const uint8_t* s, size_t n) {
    // A copy within one surface may overlap, so it needs memmove; long distinct spans go to
    // memcpy.
    if constexpr (Overlap) std::memmove(d, s, n);
    else if (n > 256) std::memcpy(d, s, n);
    else CopyShort(d, s, n);
}

// Bytes is the pixel size, a constant so that span offsets and lengths are
// shifts: the cost per span is what a frame of many small sprites pays.
template <bool Overlap, int Bytes>
HResult Surface::CopyKeyed(int x, int y, const Surface& src, const Rect& r) {
    const KeyRun* runs = src.runs_;
    const uint32_t* rowRuns = src.rowRuns_;
    const uint8_t* s = src.bits_ + size_t(r.top) * src.pitch_;
    // Offset by -r.left so a source column maps straight to its destination: x 100, r.left 20, a
    // span at 25 lands at 105.
    uint8_t* d = bits_ + size_t(y) * pitch_ + (ptrdiff_t(x) - r.left) * Bytes;
    // Whole-width rectangles need no clipping of spans.
    if (r.left == 0 && r.right == src.width_) {
        // The whole width: every span is copied as it stands.
        for (int row = r.top; row < r.bottom; ++row, s += src.pitch_, d += pitch_) {
            for (uint32_t i = rowRuns[row], end = rowRuns[row + 1]; i != end; ++i)
                CopySpan<Overlap>(d + runs[i].x * Bytes, s + runs[i].x * Bytes, size_t(runs[i].length) * Bytes);
        }
        return DD_OK;
    }
    for (int row = r.top; row < r.bottom; ++row, s += src.pitch_, d += pitch_) {
        for (uint32_t i = rowRuns[row], end = rowRuns[row + 1]; i != end; ++i) {
            int a = runs[i].x, b = a + runs[i].length;
            // Spans are stored in rising x, so once one starts past the right edge the rest of the
            // row is skipped.
            if (a >= r.right) break;
            if (b <= r.left) continue;
            if (a < r.left) a = r.left;
            if (b > r.right) b = r.right;
            CopySpan<Overlap>(d + a * Bytes, s + a * Bytes, size_t(b - a) * Bytes);
        }
    }
    return DD_OK;
}

HResult Surface::BltFast(int x, int y, Surface* source, const Rect* sourceRect, uint32_t flags) {
    if (!source) return DDERR_INVALIDPARAMS;
    // Blitting to the primary presents the source through Blt; x and y are ignored.
    if (primary_) {
        Rect dest{0, 0, 0, 0};
        return Blt(&dest, source, sourceRect, DDBLT_WAIT, nullptr);
    }
    if (lost_ || source->lost_) return DDERR_SURFACELOST;
    // No format conversion: source and destination depths must match.
    if (source->primary_ || source->bpp_ != bpp_) return DDERR_INVALIDPARAMS;
    if (locked_ || source->locked_) return DDERR_SURFACEBUSY;
    Rect r = sourceRect ? *sourceRect : Rect{0, 0, source->width_, source->height_};
    if (!ValidRect(r, source->width_, source->height_)) return DDERR_INVALIDRECT;
    const int w = r.right - r.left, h = r.bottom - r.top;
    // No clipping here: the whole rectangle must fit in the destination.
    if (x < 0 || y < 0 || x + w > width_ || y + h > height_) return DDERR_INVALIDRECT;
    // Checked after the bounds, so an empty copy at a bad position still fails.
    if (w == 0 || h == 0) return DD_OK;
    if ((flags & DDBLTFAST_SRCCOLORKEY) && source->hasKey_) {
        // Spans are rebuilt lazily if the source was touched since the last build.
        if (!source->runsValid_ && !source->BuildRuns()) return DDERR_OUTOFMEMORY;
        // A surface copying onto itself takes the overlapping variant.
        if (source == this) bpp_ == 16 ? CopyKeyed<true, 2>(x, y, *source, r) : CopyKeyed<true, 4>(x, y, *source, r);
        else bpp_ == 16 ? CopyKeyed<false, 2>(x, y, *source, r) : CopyKeyed<false, 4>(x, y, *source, r);
    } else {
        const int bytes = bpp_ / 8;
        const size_t len = size_t(w) * bytes;
        // Copying within a surface to lower rows goes bottom-up so no source row is overwritten
        // before it is read; memmove covers overlap within a row.
        if (source == this && y > r.top) {   // overlapping downwards: copy bottom-up
            for (int row = h - 1; row >= 0; --row)
                std::memmove(bits_ + size_t(y + row) * pitch_ + size_t(x) * bytes,
                             source->bits_ + size_t(r.top + row) * source->pitch_ + size_t(r.left) * bytes, len);
        } else {
            for (int row = 0; row < h; ++row)
                std::memmove(bits_ + size_t(y + row) * pitch_ + size_t(x) * bytes,
                             source->bits_ + size_t(r.top + row) * source->pitch_ + size_t(r.left) * bytes, len);
        }
    }
    // Only the destination's spans are dropped; the source is unchanged.
    Touch();
    return DD_OK;
}

HResult Surface::Blt(const Rect* destRect, Surface* source, const Rect* sourceRect, uint32_t flags, const BltFx* fx) {
    if (flags & DDBLT_COLORFILL) {
        if (!fx) return DDERR_INVALIDPARAMS;
        if (lost_) return DDERR_SURFACELOST;
        // A fill onto the primary succeeds and does nothing.
        if (primary_) return DD_OK;
        if (locked_) return DDERR_SURFACEBUSY;
        Rect r = destRect ? *destRect : Rect{0, 0, width_, height_};
        if (!ValidRect(r, width_, height_)) return DDERR_INVALIDRECT;
        // Every scene frame starts with a black fill of the whole back buffer:
        // a colour whose bytes are all alike is a byte fill, done in one go
        // when the rows lie back to back.
        const int bytes = bpp_ / 8;
        // A 16-bit colour is doubled into both halves so one test serves both depths: 0xFFFF
        // becomes 0xFFFFFFFF, a byte fill of 0xFF; 0xF800 becomes 0xF800F800, not one.
        const uint32_t colour = bpp_ == 16 ? (fx->fillColor & 0xFFFFu) * 0x10001u : fx->fillColor;
        const bool byteFill = colour == (colour & 0xFFu) * 0x01010101u;
        const size_t rowBytes = size_t(r.right - r.left) * bytes;
        // Rows are back to back only when the rectangle starts at column 0 and its row length
        // equals the pitch, as with 640 pixels at 32 bits and pitch 2560.
        if (byteFill && r.left == 0 && size_t(pitch_) == rowBytes) {
            std::memset(bits_ + size_t(r.top) * pitch_, int(colour & 0xFFu), rowBytes * size_t(r.bottom - r.top));
        } else {
            for (int y = r.top; y < r.bottom; ++y) {
                uint8_t* row = bits_ + size_t(y) * pitch_;
                if (byteFill) {
                    std::memset(row + size_t(r.left) * bytes, int(colour & 0xFFu), rowBytes);
                } else if (bpp_ == 16) {
                    std::fill(reinterpret_cast<uint16_t*>(row) + r.left, reinterpret_cast<uint16_t*>(row) + r.right,
                              uint16_t(fx->fillColor));
                } else {
                    std::fill(reinterpret_cast<uint32_t*>(row) + r.left, reinterpret_cast<uint32_t*>(row) + r.right,
                              fx->fillColor);
                }
            }
        }
        Touch();
        return DD_OK;
    }
    if (!source) return DDERR_INVALIDPARAMS;
    if (lost_ || source->lost_) return DDERR_SURFACELOST;
    if (source->primary_) return DDERR_INVALIDPARAMS;
    Rect r = sourceRect ? *sourceRect : Rect{0, 0, source->width_, source->height_};
    if (!ValidRect(r, source->width_, source->height_)) return DDERR_INVALIDRECT;
    if (primary_) {
        // Our primary surface is the window: where the window stands on the
        // desktop is the window system's business, so only the source counts.
        if (faults.loseOnPresent) {
            faults.loseOnPresent = false;
            MarkAllSurfacesLost();
            return DDERR_SURFACELOST;
        }
        // The backend gets the rectangle's first pixel with the source pitch and depth.
        const uint8_t* p = source->bits_ + size_t(r.top) * source->pitch_ + size_t(r.left) * (source->bpp_ / 8);
        // A failed present is taken as device loss for every surface.
        if (!CurrentBackend().Present(p, r.right - r.left, r.bottom - r.top, source->pitch_, source->bpp_)) {
            MarkAllSurfacesLost();
            return DDERR_SURFACELOST;
        }
        return DD_OK;
    }
    if (source->bpp_ != bpp_) return DDERR_INVALIDPARAMS;
    Rect d = destRect ? *destRect : Rect{0, 0, width_, height_};
    if (!ValidRect(d, width_, height_)) return DDERR_INVALIDRECT;
    const int dw = d.right - d.left, dh = d.bottom - d.top, sw = r.right - r.left, sh = r.bottom - r.top;
    // Same size goes to BltFast without the key flag, so a keyed source is copied whole, and
    // BltFast's stricter destination bounds apply.
    if (dw == sw && dh == sh) return BltFast(d.left, d.top, source, &r, DDBLTFAST_WAIT);
    if (dw == 0 || dh == 0 || sw == 0 || sh == 0) return DD_OK;
    const int bytes = bpp_ / 8;
    for (int y = 0; y < dh; ++y) {
        // Nearest row by integer division in 64 bits: sh 100, dh 200 maps y 3 to row 1; sh 200, dh
        // 100 maps it to 6.
        const uint8_t* s = source->bits_ + size_t(r.top + int64_t(y) * sh / dh) * source->pitch_;
        uint8_t* out = bits_ + size_t(d.top + y) * pitch_;
        for (int x = 0; x < dw; ++x)
            std::memcpy(out + size_t(d.left + x) * bytes, s + size_t(r.left + int64_t(x) * sw / dw) * bytes, bytes);
    }
    Touch();
    return DD_OK;
}

}  // namespace pf
