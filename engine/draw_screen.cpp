// Display set-up and release.
#include <cstring>

#include "build_config.h"
#include "engine/elDraw.h"
#include "engine/elSound.h"
#include "engine/elSystem.h"
#include "platform/backend.h"
#include "platform/ddraw.h"
#include "platform/messages.h"

// Brings the display up and takes it down. Screen picks a draw device and sets the cooperative
// level, and in full-screen builds also the display mode. It then creates the primary surface, a
// screen-sized back buffer, a window clipper in window builds, and the four screen-sized internal
// entries 0 to 3 of the surface table. The globals set here are what blitting, presenting, text
// and surface loading draw through. Screen returns 1 on success, or 0 after reporting the first
// failure; objects made before a failure stay in the globals, and Release frees whichever are set.
pf::DrawDevice* DrawDevice = nullptr;
pf::Surface* PrimarySurface = nullptr;
pf::Surface* BackBuffer = nullptr;
pf::Clipper* ScreenClipper = nullptr;
int DisplayWidth = 0, DisplayHeight = 0;
int PresentSourceRect[4] = {0, 0, 0, 0};
int PresentDestRect[4] = {0, 0, 0, 0};

namespace {

// One row per internal entry: the name stored into the table entry, the message reported if its
// surface cannot be made, and the surface caps it is created with.
struct InternalSurface {
    const char* name;
    const char* failure;
    uint32_t caps;
};
// Entries 0 to 3 of the surface table.
const InternalSurface InternalSurfaces[4] = {
    {"\x93\xE0\x95\x94\x97" "p\x82" "P", "Buffer\x83" "X\x83" "v\x83\x89\x83" "C\x83" "g\x82\xAA\x90\xB6\x90\xAC\x82\xC5\x82\xAB\x82\xDC\x82\xB9\x82\xF1", pf::DDSCAPS_OFFSCREENPLAIN},  // 内部用１ / Bufferスプライトが生成できません
    {"\x93\xE0\x95\x94\x97" "p\x82" "Q", "Screen\x83" "X\x83" "v\x83\x89\x83" "C\x83" "g\x82\xAA\x90\xB6\x90\xAC\x82\xC5\x82\xAB\x82\xDC\x82\xB9\x82\xF1", pf::DDSCAPS_OFFSCREENPLAIN},  // 内部用２ / Screenスプライトが生成できません
    {"\x93\xE0\x95\x94\x97" "p\x82" "R", "Font\x83" "X\x83" "v\x83\x89\x83" "C\x83" "g\x82\xAA\x90\xB6\x90\xAC\x82\xC5\x82\xAB\x82\xDC\x82\xB9\x82\xF1", pf::DDSCAPS_OFFSCREENPLAIN | pf::DDSCAPS_SYSTEMMEMORY},  // 内部用３ / Fontスプライトが生成できません
    {"\x93\xE0\x95\x94\x97" "p\x82" "S", "Font\x83" "o\x83" "b\x83" "t\x83\x40\x83" "X\x83" "v\x83\x89\x83" "C\x83" "g\x82\xAA\x90\xB6\x90\xAC\x82\xC5\x82\xAB\x82\xDC\x82\xB9\x82\xF1", pf::DDSCAPS_OFFSCREENPLAIN | pf::DDSCAPS_SYSTEMMEMORY},  // 内部用４ / Fontバッファスプライトが生成できません
};

// Reports under the Screen tag and yields 0, so each failing step can end Screen with a single
// return.
int Fail(const char* message) {
    elSystem::ReportError("elDraw::Screen", message);
    return 0;
}

// An empty name marks the entry free, which is what LoadObject searches for. RestoreObjects also
// skips such entries.
void EmptyEntry(SurfaceEntry& e) {
    e.surface = nullptr;
    e.name[0] = '\0';
    e.memoryMode = 2;
    e.colorKey = 0;
    e.width = 0;
    e.height = 0;
}

}  // namespace

namespace elDraw {

// Enumeration callback. The context is the address of the DrawDevice global. Devices that cannot
// be created are skipped. The first device whose driver caps report both 3D and texture surfaces
// is stored and keeps its reference, and the enumeration stops there. Every other device is
// released, so if none qualifies the global stays null.
int EnumDeviceCallback(pf::DeviceGuid* device, char*, char*, void* context) {
    auto** out = static_cast<pf::DrawDevice**>(context);
    pf::DrawDevice* candidate = nullptr;
    if (pf::DirectDrawCreate(device, &candidate) != pf::DD_OK) return pf::DDENUMRET_OK;
    pf::DrawCaps driver{sizeof(pf::DrawCaps), 0, 0}, emulation{sizeof(pf::DrawCaps), 0, 0};
    candidate->GetCaps(&driver, &emulation);
    if ((driver.caps & pf::DDCAPS_3D) && (driver.surfaceCaps & pf::DDSCAPS_TEXTURE)) {
        *out = candidate;
        return pf::DDENUMRET_CANCEL;
    }
    candidate->Release();
    return pf::DDENUMRET_OK;
}

// Depth of the desktop as the backend reports it. It is used as the full-screen depth when
// FramePacing is off.
int GetDisplayDepth() { return pf::CurrentBackend().DesktopDepth(); }

int Screen(int width, int height, int mode) {
    (void)mode;   // every caller asks for mode 1: placement left to the device
    // Pointers are cleared without being released. Release is the only place that frees them.
    DrawDevice = nullptr;
    PrimarySurface = nullptr;
    BackBuffer = nullptr;
    ScreenClipper = nullptr;
    DisplayWidth = width;
    DisplayHeight = height;
    // Sprites clip to the whole display until a caller narrows the clip.
    SetClipRect(0, 0, width, height);

    pf::DirectDrawEnumerate(EnumDeviceCallback, &DrawDevice);
    // Fallback to the default device when no enumerated device qualified. On failure the global is
    // reset, so Release sees no device.
    if (!DrawDevice && pf::DirectDrawCreate(nullptr, &DrawDevice) != pf::DD_OK) {
        DrawDevice = nullptr;
        return Fail("DirectDraw\x82\xAA\x8E" "g\x97" "p\x82\xC5\x82\xAB\x82\xDC\x82\xB9\x82\xF1");  // DirectDrawが使用できません
    }

    // Full-screen builds take the display exclusively; window builds share the desktop.
    const uint32_t level = BuildFullScreen ? (pf::DDSCL_FULLSCREEN | pf::DDSCL_EXCLUSIVE | pf::DDSCL_ALLOWREBOOT)
                                           : pf::DDSCL_NORMAL;
    if (DrawDevice->SetCooperativeLevel(pf::MainWindowHandle(), level) != pf::DD_OK) return Fail("\x83" "t\x83\x8B\x83" "X\x83" "N\x83\x8A\x81\x5B\x83\x93\x89\xBB\x82\xC5\x82\xAB\x82\xDC\x82\xB9\x82\xF1");  // フルスクリーン化できません

    if (BuildFullScreen) {
        // With FramePacing the mode is forced to 16 bits; otherwise the desktop depth is kept.
        const int depth = FramePacing ? 16 : GetDisplayDepth();
        if (DrawDevice->SetDisplayMode(width, height, depth) != pf::DD_OK) return Fail("\x89\xF0\x91\x9C\x93" "x\x82\xAA\x95\xCF\x8D" "X\x82\xC5\x82\xAB\x82\xDC\x82\xB9\x82\xF1");  // 解像度が変更できません
    }

    pf::SurfaceDesc desc{};
    desc.flags = pf::DDSD_CAPS;
    desc.caps = pf::DDSCAPS_PRIMARYSURFACE;
    if (DrawDevice->CreateSurface(&desc, &PrimarySurface) != pf::DD_OK) {
        PrimarySurface = nullptr;
        return Fail("\x95\x5C\x89\xE6\x96\xCA\x82\xAA\x90\xB6\x90\xAC\x82\xC5\x82\xAB\x82\xDC\x82\xB9\x82\xF1");  // 表画面が生成できません
    }

    // desc keeps these flags and this size through the internal-surface loop below, so entries 0
    // to 3 are made at screen size too.
    desc = pf::SurfaceDesc{};
    desc.flags = pf::DDSD_CAPS | pf::DDSD_HEIGHT | pf::DDSD_WIDTH;
    desc.width = width;
    desc.height = height;
    desc.caps = pf::DDSCAPS_OFFSCREENPLAIN;
    if (DrawDevice->CreateSurface(&desc, &BackBuffer) != pf::DD_OK) {
        BackBuffer = nullptr;
        return Fail("\x97\xA0\x89\xE6\x96\xCA\x82\xAA\x90\xB6\x90\xAC\x82\xC5\x82\xAB\x82\xDC\x82\xB9\x82\xF1");  // 裏画面が生成できません
    }

    // A window build needs the clipper so that the end-of-frame copy onto the primary surface
    // stays inside the window.
    if (!BuildFullScreen) {
        if (DrawDevice->CreateClipper(0, &ScreenClipper) != pf::DD_OK) {
            ScreenClipper = nullptr;
            return Fail("\x83" "N\x83\x8A\x83" "b\x83" "v\x82\xAA\x90\xB6\x90\xAC\x82\xC5\x82\xAB\x82\xDC\x82\xB9\x82\xF1");  // クリップが生成できません
        }
        if (ScreenClipper->SetHWnd(0, pf::MainWindowHandle()) != pf::DD_OK) return Fail("\x83" "N\x83\x8A\x83" "b\x83" "v\x82\xC9\x83" "E\x83" "B\x83\x93\x83" "h\x83" "E\x83" "n\x83\x93\x83" "h\x83\x8B\x82\xF0\x90\xDD\x92\xE8\x82\xC5\x82\xAB\x82\xDC\x82\xB9\x82\xF1");  // クリップにウィンドウハンドルを設定できません
        if (PrimarySurface->SetClipper(ScreenClipper) != pf::DD_OK) return Fail("\x95\x5C\x89\xE6\x96\xCA\x82\xF0\x83" "N\x83\x8A\x83" "b\x83" "v\x82\xC5\x82\xAB\x82\xDC\x82\xB9\x82\xF1");  // 表画面をクリップできません
    }

    // Entries 0 to 3 are filled here. Entry 1 is SnapshotSlot, which the screen copy and the row
    // dissolve read back.
    for (int i = 0; i < 4; ++i) {
        SurfaceEntry& e = SurfaceTable[i];
        desc.caps = InternalSurfaces[i].caps;
        e.surface = nullptr;
        if (DrawDevice->CreateSurface(&desc, &e.surface) != pf::DD_OK) {
            e.surface = nullptr;
            return Fail(InternalSurfaces[i].failure);
        }
        // Colour 0 becomes the source key, matching the colorKey stored just below.
        SetColorKey(e.surface, 0);
        std::strcpy(e.name, InternalSurfaces[i].name);
        e.memoryMode = 2;
        e.colorKey = 0;
        e.width = uint16_t(width);
        e.height = uint16_t(height);
    }

    pf::PixelFormat format{32, 0, 0, 0, 0};
    // The set-up fails if the back buffer's pixel format cannot be read.
    if (BackBuffer->GetPixelFormat(&format) != pf::DD_OK) return Fail("\x83" "s\x83" "N\x83" "Z\x83\x8B\x8F\xEE\x95\xF1\x82\xAA\x8E\xE6\x93\xBE\x82\xC5\x82\xAB\x82\xDC\x82\xB9\x82\xF1");  // ピクセル情報が取得できません

    // Slots from 4 up start free for LoadObject.
    for (int i = 4; i < SurfaceTableSize; ++i) EmptyEntry(SurfaceTable[i]);

    // The present copy takes the whole back buffer and places it at WindowOrigin on the primary
    // surface. Example: origin (10, 20) at 640×480 gives a destination of 10, 20, 650, 500.
    PresentSourceRect[0] = 0;
    PresentSourceRect[1] = 0;
    PresentSourceRect[2] = width;
    PresentSourceRect[3] = height;
    PresentDestRect[0] = WindowOrigin[0];
    PresentDestRect[1] = WindowOrigin[1];
    PresentDestRect[2] = WindowOrigin[0] + width;
    PresentDestRect[3] = WindowOrigin[1] + height;

    // Sound, waits and fonts start only after every display step has succeeded.
    elSound::Initialize();
    elSound::ResetTable();
    elSound::InitMidi();
    elSystem::InitWaits();
    InitFonts();
    return 1;
}

// All surface-table entries are released and emptied, internal ones included. The device is
// released last, so its surfaces go first.
void Release() {
    if (DrawDevice) {
        for (SurfaceEntry& e : SurfaceTable) {
            if (e.surface) e.surface->Release();
            EmptyEntry(e);
        }
        if (!BuildFullScreen && ScreenClipper) {
            ScreenClipper->Release();
            ScreenClipper = nullptr;
        }
        if (PrimarySurface) {
            PrimarySurface->Release();
            PrimarySurface = nullptr;
        }
        if (BackBuffer) {
            BackBuffer->Release();
            BackBuffer = nullptr;
        }
        // Full-screen builds give the display mode and exclusive access back before the device
        // goes.
        if (BuildFullScreen) {
            DrawDevice->RestoreDisplayMode();
            DrawDevice->SetCooperativeLevel(pf::MainWindowHandle(), pf::DDSCL_NORMAL);
        }
        DrawDevice->Release();
        DrawDevice = nullptr;
    }
    // The full-screen window leaves the desktop at once; its destruction
    // follows through the close handling.
    if (BuildFullScreen) pf::CurrentBackend().CloseWindow();
}

}  // namespace elDraw
