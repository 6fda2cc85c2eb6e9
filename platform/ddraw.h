// A DirectDraw-like display layer in software: a device, plain surfaces in the
// display's pixel format (16-bit 5-6-5 or 32-bit x-8-8-8), colour-keyed fast
// blits, colour fills, locks, a clipper, lost surfaces and the vertical blank.
// The primary surface has no pixels of its own: a blit onto it hands the
// source rows to the backend, which shows them in the window.
#pragma once

#include <cstdint>

namespace pf {

class Dc;

using HResult = int32_t;
constexpr HResult DD_OK = 0;
constexpr HResult DDERR_GENERIC = int32_t(0x80004005u);
constexpr HResult DDERR_INVALIDPARAMS = int32_t(0x80070057u);
constexpr HResult DDERR_OUTOFMEMORY = int32_t(0x8007000Eu);
constexpr HResult DDERR_INVALIDRECT = int32_t(0x88760096u);
constexpr HResult DDERR_INVALIDMODE = int32_t(0x88760078u);
constexpr HResult DDERR_NOTLOCKED = int32_t(0x887601E6u);
constexpr HResult DDERR_SURFACEBUSY = int32_t(0x887601B6u);
constexpr HResult DDERR_SURFACELOST = int32_t(0x887601C2u);
constexpr HResult DDERR_WASSTILLDRAWING = int32_t(0x8876021Cu);
constexpr HResult DDERR_NODIRECTDRAWHW = int32_t(0x88760233u);

// Cooperative level.
constexpr uint32_t DDSCL_FULLSCREEN = 0x1, DDSCL_ALLOWREBOOT = 0x2, DDSCL_NORMAL = 0x8, DDSCL_EXCLUSIVE = 0x10;
// Surface description fields and capabilities.
constexpr uint32_t DDSD_CAPS = 0x1, DDSD_HEIGHT = 0x2, DDSD_WIDTH = 0x4, DDSD_PITCH = 0x8, DDSD_PIXELFORMAT = 0x1000;
constexpr uint32_t DDSCAPS_OFFSCREENPLAIN = 0x40, DDSCAPS_PRIMARYSURFACE = 0x200, DDSCAPS_SYSTEMMEMORY = 0x800,
                   DDSCAPS_TEXTURE = 0x1000;
constexpr uint32_t DDCAPS_3D = 0x1;
// Blits.
constexpr uint32_t DDBLTFAST_NOCOLORKEY = 0x0, DDBLTFAST_SRCCOLORKEY = 0x1, DDBLTFAST_WAIT = 0x10;
constexpr uint32_t DDBLT_COLORFILL = 0x400, DDBLT_WAIT = 0x1000000;
constexpr uint32_t DDCKEY_SRCBLT = 0x8;
constexpr uint32_t DDWAITVB_BLOCKBEGIN = 0x1;
constexpr uint32_t DDLOCK_WAIT = 0x1, DDLOCK_READONLY = 0x10;
// Enumeration callback answers.
constexpr int DDENUMRET_CANCEL = 0, DDENUMRET_OK = 1;

struct Rect { int left, top, right, bottom; };

struct PixelFormat {
    uint32_t size;            // 32
    uint32_t bitCount;        // 16 or 32
    uint32_t redMask, greenMask, blueMask;
};

struct SurfaceDesc {
    uint32_t flags;           // DDSD_*
    int width, height;
    int pitch;                // bytes per row (filled by Lock and GetSurfaceDesc)
    uint32_t caps;            // DDSCAPS_*
    PixelFormat format;
    void* bits;               // surface memory while locked
};

struct ColorKey { uint32_t low, high; };
struct DrawCaps { uint32_t size; uint32_t caps; uint32_t surfaceCaps; };
struct BltFx { uint32_t size; uint32_t fillColor; };
struct DeviceGuid { uint32_t index; };   // an enumerated device; null means the default device

class Surface;
class Clipper;

class DrawDevice {
public:
    HResult GetCaps(DrawCaps* driver, DrawCaps* emulation);
    HResult SetCooperativeLevel(void* window, uint32_t flags);
    HResult SetDisplayMode(int width, int height, int bitsPerPixel);
    HResult RestoreDisplayMode();
    HResult CreateSurface(const SurfaceDesc* desc, Surface** out);
    HResult CreateClipper(uint32_t flags, Clipper** out);
    HResult WaitForVerticalBlank(uint32_t flags, void* event);
    HResult FlipToGDISurface();
    uint32_t Release();

    int DeviceIndex() const { return index_; }   // position in the enumeration, -1 for the default device
    int Depth() const { return depth_; }

private:
    friend HResult DirectDrawCreate(DeviceGuid*, DrawDevice**);
    int index_ = -1;
    int depth_ = 32;
    uint32_t caps_ = 0, surfaceCaps_ = 0;
    bool exclusive_ = false;
};

// One row's opaque span of a colour-keyed picture.
struct KeyRun { uint16_t x, length; };

class Surface {
public:
    HResult Lock(const Rect* rect, SurfaceDesc* desc, uint32_t flags);
    HResult Unlock();
    HResult BltFast(int x, int y, Surface* source, const Rect* sourceRect, uint32_t flags);
    HResult Blt(const Rect* destRect, Surface* source, const Rect* sourceRect, uint32_t flags, const BltFx* fx);
    HResult IsLost();
    HResult Restore();
    HResult SetColorKey(uint32_t flags, const ColorKey* key);
    HResult GetPixelFormat(PixelFormat* format);
    HResult GetSurfaceDesc(SurfaceDesc* desc);
    HResult GetDC(Dc** dc);
    HResult ReleaseDC(Dc* dc);
    HResult SetClipper(Clipper* clipper);
    uint32_t Release();

    // Direct access for the layer's own code and tests.
    int Width() const { return width_; }
    int Height() const { return height_; }
    int Pitch() const { return pitch_; }
    int BitsPerPixel() const { return bpp_; }
    uint8_t* Bits() { return bits_; }
    bool IsPrimary() const { return primary_; }
    void MarkLost() { if (!primary_) lost_ = true; }

private:
    friend class DrawDevice;
    friend void MarkAllSurfacesLost();
    friend int LiveSurfaceCount();
    Surface() = default;
    ~Surface();
    void Touch() { runsValid_ = false; }
    bool BuildRuns();
    template <bool Overlap, int Bytes>
    HResult CopyKeyed(int x, int y, const Surface& src, const Rect& r);

    int width_ = 0, height_ = 0, pitch_ = 0, bpp_ = 32;
    uint32_t caps_ = 0;
    uint8_t* bits_ = nullptr;
    bool primary_ = false;
    bool lost_ = false;
    bool locked_ = false;
    bool dcOut_ = false;
    bool hasKey_ = false;
    uint32_t key_ = 0;
    Clipper* clipper_ = nullptr;
    Dc* dc_ = nullptr;
    // Opaque spans per row, rebuilt after the pixels or the key changed.
    bool runsValid_ = false;
    uint32_t* rowRuns_ = nullptr;   // height + 1 offsets into runs_
    KeyRun* runs_ = nullptr;
    uint32_t runCapacity_ = 0;
    Surface* next_ = nullptr;       // every live surface, for device loss
    Surface* prev_ = nullptr;
};

class Clipper {
public:
    HResult SetHWnd(uint32_t flags, void* window);
    uint32_t Release();
private:
    friend class DrawDevice;
    void* window_ = nullptr;
};

// Enumerates the display devices; the callback answers DDENUMRET_OK to go on.
using EnumCallback = int (*)(DeviceGuid* guid, char* description, char* driverName, void* context);
HResult DirectDrawEnumerate(EnumCallback callback, void* context);
HResult DirectDrawCreate(DeviceGuid* guid, DrawDevice** out);

// Device loss: every live surface but the primary reports lost until restored.
void MarkAllSurfacesLost();
int LiveSurfaceCount();

// The devices that enumeration offers. The default list holds one display
// device with 3D and texture capabilities; tests replace it.
struct DrawDeviceInfo {
    const char* description;
    const char* driverName;
    uint32_t caps;            // DDCAPS_*
    uint32_t surfaceCaps;     // DDSCAPS_*
    bool createFails;         // DirectDrawCreate of this device fails
};
void SetDrawDevices(const DrawDeviceInfo* devices, int count);   // count <= 8; null restores the default
int DrawDevicesCreated();    // DirectDrawCreate calls that made a device since SetDrawDevices
int LiveDrawDevices();       // devices made and not yet released

// Failure injection for tests, each cleared by ResetDrawFaults.
struct DrawFaults {
    bool createDefault;       // DirectDrawCreate of the default device
    bool cooperativeLevel;
    bool displayMode;
    bool createClipper;
    bool clipperWindow;
    bool attachClipper;
    bool pixelFormat;
    int failSurfaceCall;      // the n-th CreateSurface after a device is created fails (1-based, 0 none)
    int stillDrawingLocks;    // so many Lock calls answer DDERR_WASSTILLDRAWING first
    bool loseOnPresent;       // the next blit onto the primary finds the device lost
};
DrawFaults& Faults();
void ResetDrawFaults();

}  // namespace pf
