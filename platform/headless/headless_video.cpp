/*
 * Stands in for the display when there is no window: Present copies each frame into one fixed
 * buffer and counts the call, and the headless functions read that frame back as raw or 0x00RRGGBB
 * pixels, report the counters and arm display faults. Present and the readers share the frame
 * buffer and its size, row length and depth, so each read describes the last frame that fit.
 * ResetVideo returns all of it, with the draw faults and the device list, to the start state.
 */
#include <cstring>

#include "platform/headless/headless_backend.h"
#include "platform/headless/headless_video.h"

namespace pf {

namespace {

// The last frame, kept in a fixed buffer as large as the largest display.
constexpr int MaxFrameBytes = 800 * 600 * 4;
uint8_t frame[MaxFrameBytes];
// framePitch is the packed row length, not the caller's pitch.
int frameWidth = 0, frameHeight = 0, framePitch = 0, frameBpp = 32;
int presents = 0, blanks = 0;
bool loseNext = false;

}  // namespace

bool HeadlessBackendImpl::Present(const void* pixels, int width, int height, int pitch, int bitsPerPixel) {
    ++presents;
    // A lost present is still counted and keeps the earlier frame.
    if (loseNext) {
        loseNext = false;
        return false;
    }
    const int rowBytes = width * (bitsPerPixel / 8);
    // A frame with no pixels, no size or too many bytes is accepted but not kept: 800x600 at 32
    // bits is 1,920,000 bytes and fits exactly, while 1024x768 at 32 bits does not.
    if (!pixels || width <= 0 || height <= 0 || rowBytes * height > MaxFrameBytes) return true;
    for (int y = 0; y < height; ++y)
        std::memcpy(frame + size_t(y) * rowBytes, static_cast<const uint8_t*>(pixels) + size_t(y) * pitch, rowBytes);
    frameWidth = width;
    frameHeight = height;
    framePitch = rowBytes;
    frameBpp = bitsPerPixel;
    return true;
}

// Tests step the virtual clock themselves; the wait only counts.
void HeadlessBackendImpl::WaitVerticalBlank() { ++blanks; }

namespace headless {

int PresentCount() { return presents; }
int VerticalBlankCount() { return blanks; }
int LastFrameWidth() { return frameWidth; }
int LastFrameHeight() { return frameHeight; }
int LastFrameBitsPerPixel() { return frameBpp; }
const uint8_t* LastFrameBytes() { return frame; }

uint32_t LastFrameRawPixel(int x, int y) {
    // Until a frame is kept, width and height are zero, so every point reads as outside.
    if (x < 0 || y < 0 || x >= frameWidth || y >= frameHeight) return 0xFFFFFFFFu;
    const uint8_t* row = frame + size_t(y) * framePitch;
    if (frameBpp == 16) return reinterpret_cast<const uint16_t*>(row)[x];
    return reinterpret_cast<const uint32_t*>(row)[x];
}

uint32_t LastFramePixel(int x, int y) {
    uint32_t p = LastFrameRawPixel(x, y);
    if (p == 0xFFFFFFFFu || frameBpp != 16) return p;
    // Fields are read as 5-6-5 and widened by repeating their top bits below: red 31 gives 248|7 =
    // 255, and green 32 gives 128|2 = 130.
    uint32_t r = (p >> 11) & 0x1F, g = (p >> 5) & 0x3F, b = p & 0x1F;
    return ((r << 3) | (r >> 2)) << 16 | ((g << 2) | (g >> 4)) << 8 | ((b << 3) | (b >> 2));
}

void LoseDeviceOnNextPresent() { loseNext = true; }
void MarkAllSurfacesLost() { pf::MarkAllSurfacesLost(); }
void SetDrawDevices(const DrawDeviceInfo* devices, int count) { pf::SetDrawDevices(devices, count); }

void FailSetupStep(SetupStep step) {
    DrawFaults& f = Faults();
    switch (step) {
        case SetupStep::CreateDefaultDevice: f.createDefault = true; break;
        case SetupStep::CooperativeLevel: f.cooperativeLevel = true; break;
        case SetupStep::DisplayMode: f.displayMode = true; break;
        case SetupStep::CreateClipper: f.createClipper = true; break;
        case SetupStep::ClipperWindow: f.clipperWindow = true; break;
        case SetupStep::AttachClipper: f.attachClipper = true; break;
        case SetupStep::PixelFormat: f.pixelFormat = true; break;
        // Surfaces are made in this order: primary, back buffer, internal 0 to 3.
        case SetupStep::PrimarySurface: f.failSurfaceCall = 1; break;
        case SetupStep::BackBuffer: f.failSurfaceCall = 2; break;
        case SetupStep::InternalSurface0: f.failSurfaceCall = 3; break;
        case SetupStep::InternalSurface1: f.failSurfaceCall = 4; break;
        case SetupStep::InternalSurface2: f.failSurfaceCall = 5; break;
        case SetupStep::InternalSurface3: f.failSurfaceCall = 6; break;
    }
}

void StillDrawingLocks(int count) { Faults().stillDrawingLocks = count; }

void ResetVideo() {
    presents = blanks = 0;
    loseNext = false;
    frameWidth = frameHeight = framePitch = 0;
    frameBpp = 32;
    ResetDrawFaults();
    pf::SetDrawDevices(nullptr, 0);
}

}  // namespace headless
}  // namespace pf
