// The test backend: a virtual clock that tests step, scripted input, recorded
// error boxes, readable frames and a pull-driven audio output. Its methods are
// split by service like the SDL backend's: headless_core.cpp, headless_video.cpp,
// headless_audio.cpp. Test controls are declared in headless.h.
#pragma once

#include "platform/backend.h"

namespace pf {

class HeadlessBackendImpl final : public Backend {
public:
    const char* Name() const override { return "headless"; }
    uint32_t TimeMs() override;
    void SleepMs(uint32_t ms) override;
    uint64_t PerfCounter() override;
    uint64_t PerfFrequency() override;
    bool OpenWindow(const WindowSpec& spec) override;
    void CloseWindow() override;
    void RaiseWindow() override;
    void DesktopSize(int* width, int* height) override;
    int DesktopDepth() override;
    void PumpEvents() override;
    void WaitEvents() override;
    bool KeyDown(int virtualKey) override;
    void CursorPos(int* x, int* y) override;
    void ShowCursor(bool shown) override;
    void ConfineCursor(bool confine) override;
    void ErrorBox(const char* title, const char* text) override;
    void Beep() override;
    bool Present(const void* pixels, int width, int height, int pitch, int bitsPerPixel) override;
    void WaitVerticalBlank() override;
    int OpenAudio(AudioPull pull, void* user) override;
    void CloseAudio() override;
    void LockAudio() override;
    void UnlockAudio() override;
};

// Plays the events of a loaded input script that are due (real-time mode only).
void RunInputScript();

}  // namespace pf
