// The narrow seam between our Windows-like services and the machine.
//
// Everything that can be software (message queue, surfaces, mixer, RIFF reader,
// MCI interpreter, text rasteriser) lives in platform/ and is shared by both
// backends. A backend only supplies what differs between a real desktop and a
// test run: time, a window and its events, keyboard and mouse state, the error
// box, showing a finished frame, and an audio output that pulls mixed samples.
//
// Two backends implement this: platform/sdl (play) and platform/headless
// (tests and benchmarks). The program picks one at start with pf::SelectBackend.
#pragma once

#include <cstdint>

namespace pf {

struct WindowSpec {
    const char* title;      // UTF-8
    int clientWidth;        // back-buffer size shown in the window
    int clientHeight;
    bool fullScreen;        // take the whole desktop, picture scaled with aspect kept
    const void* iconRgba;   // 32x32 RGBA pixels or null
    int iconSize;
};

// Audio callback: fill `frames` stereo frames of signed 16-bit samples at the
// rate the device was opened with. Runs on the backend's audio thread.
using AudioPull = void (*)(int16_t* out, int frames, void* user);

class Backend {
public:
    virtual ~Backend() = default;
    virtual const char* Name() const = 0;

    // Clock. TimeMs wraps like timeGetTime; the counter pair serves the pacer.
    virtual uint32_t TimeMs() = 0;
    virtual void SleepMs(uint32_t ms) = 0;
    virtual uint64_t PerfCounter() = 0;
    virtual uint64_t PerfFrequency() = 0;

    // Window. OpenWindow returns false when no display can be had.
    virtual bool OpenWindow(const WindowSpec& spec) = 0;
    virtual void CloseWindow() = 0;
    virtual void RaiseWindow() = 0;                  // bring our window to the front
    virtual void DesktopSize(int* width, int* height) = 0;
    virtual int DesktopDepth() = 0;                  // bits per pixel of the desktop

    // Events: turn everything the machine reported into posted messages
    // (pf::PostMessage). WaitEvents blocks until at least one arrives.
    virtual void PumpEvents() = 0;
    virtual void WaitEvents() = 0;
    virtual bool KeyDown(int virtualKey) = 0;        // current down bit of a key

    // Cursor, in back-buffer coordinates.
    virtual void CursorPos(int* x, int* y) = 0;
    virtual void ShowCursor(bool shown) = 0;
    virtual void ConfineCursor(bool confine) = 0;

    // The error box: blocking in play, recorded in tests. Texts are UTF-8.
    virtual void ErrorBox(const char* title, const char* text) = 0;
    virtual void Beep() = 0;

    // Display: show a finished frame. Returns false when the device was lost
    // (the caller marks its surfaces lost). bitsPerPixel is 16 (5-6-5) or 32.
    virtual bool Present(const void* pixels, int width, int height, int pitch, int bitsPerPixel) = 0;
    virtual void WaitVerticalBlank() = 0;

    // Audio output. OpenAudio returns the device rate, or 0 when there is no device.
    virtual int OpenAudio(AudioPull pull, void* user) = 0;
    virtual void CloseAudio() = 0;
    virtual void LockAudio() = 0;                    // keep the pull out while shared state changes
    virtual void UnlockAudio() = 0;
};

// The backend in use. Tests and benchmarks select the headless one before
// anything else runs; the program selects SDL unless told otherwise.
Backend& CurrentBackend();
void SelectBackend(Backend* backend);

Backend* SdlBackend();
Backend* HeadlessBackend();

}  // namespace pf
