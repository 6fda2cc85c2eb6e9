// The play backend over SDL2. Its methods are split by service:
// sdl_window.cpp (clock, window, events, cursor, error box),
// sdl_video.cpp (present, vertical blank), sdl_audio.cpp (audio device).
#pragma once

#include "platform/backend.h"

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Texture;

namespace pf {

struct SdlState {
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;   // created by the video part on first present
    SDL_Texture* texture = nullptr;
    int clientWidth = 0, clientHeight = 0;
    bool fullScreen = false;
    unsigned audioDevice = 0;
};
SdlState& Sdl();

// Where the back buffer shows inside the window, in window pixels: the whole
// client area in window builds; in full-screen builds the largest rectangle of
// the picture's aspect, centred (the rest stays black). Mouse positions are
// mapped back through the same rectangle, so present into it and set no
// renderer logical size (that would map the mouse a second time).
void SdlPictureRect(int* x, int* y, int* width, int* height);

class SdlBackendImpl final : public Backend {
public:
    const char* Name() const override { return "sdl"; }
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

}  // namespace pf
