// Test controls of the headless display: the frames it was given, the device
// list that enumeration offers, lost surfaces and failing set-up steps.
#pragma once

#include <cstdint>

#include "platform/ddraw.h"

namespace pf::headless {

// The last frame given to Present, as 0x00RRGGBB whatever the surface depth.
int PresentCount();
int VerticalBlankCount();
int LastFrameWidth();
int LastFrameHeight();
int LastFrameBitsPerPixel();
uint32_t LastFramePixel(int x, int y);    // 0xFFFFFFFF outside the frame
uint32_t LastFrameRawPixel(int x, int y); // the surface's own pixel value
// The last frame's rows, back to back (width times bytes per pixel each).
const uint8_t* LastFrameBytes();

// The next Present reports the device lost (as a renderer reset does).
void LoseDeviceOnNextPresent();
// Every live surface reports lost until it is restored.
void MarkAllSurfacesLost();

// The devices that enumeration offers; null restores the single default device.
void SetDrawDevices(const DrawDeviceInfo* devices, int count);

// One step of the display set-up fails.
enum class SetupStep {
    CreateDefaultDevice, CooperativeLevel, DisplayMode, PrimarySurface, BackBuffer,
    CreateClipper, ClipperWindow, AttachClipper,
    InternalSurface0, InternalSurface1, InternalSurface2, InternalSurface3, PixelFormat,
};
void FailSetupStep(SetupStep step);
// So many surface locks answer "still drawing" before one succeeds.
void StillDrawingLocks(int count);

// Back to a fresh display: counters, frame, devices and faults.
void ResetVideo();

}  // namespace pf::headless
