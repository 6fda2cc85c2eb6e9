// SDL backend: showing finished frames and waiting for the display's refresh.
//
// A frame is uploaded once into a streaming texture and drawn into the
// picture rectangle, scaled by nearest pixels, on black. The vertical-blank
// wait uses the renderer's vsync when it really waits for the display; where
// it does not (no vsync, or a vsync that returns at once, as under Xvfb), a
// 60 Hz virtual refresh sleeps to its next tick, so the frame loop never spins.
#include <SDL.h>

#include <atomic>
#include <cstdio>
#include <ctime>

#include "platform/sdl/sdl_backend.h"

namespace pf {

namespace {

enum class Vsync { Unknown, Works, Fails };

std::atomic<bool> deviceLost{false};
bool watching = false;
int textureWidth = 0, textureHeight = 0, textureBpp = 0;

Vsync vsync = Vsync::Unknown;
bool vsyncOn = true;              // the renderer's current vsync setting
bool waitRequested = false;       // the present that follows a vertical-blank wait
int measuredPresents = 0;
uint64_t measureStartUs = 0;
constexpr int PresentsToMeasure = 12;

constexpr uint64_t VirtualPeriodUs = 1000000 / 60;
uint64_t virtualOriginUs = 0;

uint64_t NowUs() {
    timespec ts;
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return uint64_t(ts.tv_sec) * 1000000u + uint64_t(ts.tv_nsec) / 1000u;
}

void SleepUs(uint64_t us) {
    timespec ts{time_t(us / 1000000), long(us % 1000000) * 1000L};
    while (nanosleep(&ts, &ts) != 0) {
    }
}

int SDLCALL WatchResets(void*, SDL_Event* e) {
    if (e->type == SDL_RENDER_DEVICE_RESET || e->type == SDL_RENDER_TARGETS_RESET) deviceLost.store(true);
    return 0;
}

bool EnsureRenderer() {
    SdlState& s = Sdl();
    if (s.window == nullptr) return false;
    if (s.renderer != nullptr) return true;
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "nearest");
    s.renderer = SDL_CreateRenderer(s.window, -1, SDL_RENDERER_PRESENTVSYNC);
    if (s.renderer == nullptr) s.renderer = SDL_CreateRenderer(s.window, -1, SDL_RENDERER_SOFTWARE);
    if (s.renderer == nullptr) {
        std::fprintf(stderr, "sdl: cannot create a renderer: %s\n", SDL_GetError());
        return false;
    }
    if (!watching) {
        SDL_AddEventWatch(WatchResets, nullptr);
        watching = true;
    }
    SDL_RendererInfo info;
    vsyncOn = SDL_GetRendererInfo(s.renderer, &info) == 0 && (info.flags & SDL_RENDERER_PRESENTVSYNC);
    if (!vsyncOn) vsync = Vsync::Fails;
    else if (vsync != Vsync::Works) vsync = Vsync::Unknown;
    measuredPresents = 0;
    s.texture = nullptr;
    return true;
}

bool EnsureTexture(int width, int height, int bpp) {
    SdlState& s = Sdl();
    if (s.texture != nullptr && width == textureWidth && height == textureHeight && bpp == textureBpp) return true;
    if (s.texture != nullptr) SDL_DestroyTexture(s.texture);
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "nearest");
    s.texture = SDL_CreateTexture(s.renderer, bpp == 16 ? SDL_PIXELFORMAT_RGB565 : SDL_PIXELFORMAT_RGB888,
                                  SDL_TEXTUREACCESS_STREAMING, width, height);
    if (s.texture == nullptr) return false;
    textureWidth = width;
    textureHeight = height;
    textureBpp = bpp;
    return true;
}

// Decides from the first presents whether the renderer's vsync holds them to
// the display's refresh: a vsync that works spaces them at least a good part
// of one refresh apart.
void Measure(uint64_t now) {
    if (measuredPresents++ == 0) {
        measureStartUs = now;
        return;
    }
    if (measuredPresents <= PresentsToMeasure) return;
    int refresh = 60;
    SDL_DisplayMode mode;
    if (SDL_GetWindowDisplayMode(Sdl().window, &mode) == 0 && mode.refresh_rate > 0) refresh = mode.refresh_rate;
    const uint64_t average = (now - measureStartUs) / uint64_t(PresentsToMeasure);
    vsync = average * 10 >= uint64_t(6 * 1000000 / refresh) ? Vsync::Works : Vsync::Fails;
    if (vsync == Vsync::Fails && vsyncOn) {
        SDL_RenderSetVSync(Sdl().renderer, 0);
        vsyncOn = false;
    }
}

// The textures are gone with a reset device; ours is made again on the next frame.
bool DeviceWasLost() {
    if (!deviceLost.exchange(false)) return false;
    if (Sdl().texture != nullptr) SDL_DestroyTexture(Sdl().texture);
    Sdl().texture = nullptr;
    return true;
}

}  // namespace

bool SdlBackendImpl::Present(const void* pixels, int width, int height, int pitch, int bitsPerPixel) {
    SdlState& s = Sdl();
    const bool wait = waitRequested;
    waitRequested = false;
    if (DeviceWasLost()) return false;
    if (pixels == nullptr || !EnsureRenderer() || !EnsureTexture(width, height, bitsPerPixel)) return true;
    SDL_UpdateTexture(s.texture, nullptr, pixels, pitch);

    if (vsync == Vsync::Works && wait != vsyncOn) {
        SDL_RenderSetVSync(s.renderer, wait ? 1 : 0);
        vsyncOn = wait;
    }
    SDL_SetRenderDrawColor(s.renderer, 0, 0, 0, 255);
    SDL_RenderClear(s.renderer);
    int x, y, w, h, ww = 1, wh = 1, ow = 1, oh = 1;
    SdlPictureRect(&x, &y, &w, &h);
    SDL_GetWindowSize(s.window, &ww, &wh);
    SDL_GetRendererOutputSize(s.renderer, &ow, &oh);
    SDL_Rect dest{x, y, w, h};
    if (ww > 0 && wh > 0 && (ow != ww || oh != wh)) {   // a high-density output has more pixels than the window
        dest = SDL_Rect{int(int64_t(x) * ow / ww), int(int64_t(y) * oh / wh), int(int64_t(w) * ow / ww),
                        int(int64_t(h) * oh / wh)};
    }
    SDL_RenderCopy(s.renderer, s.texture, nullptr, &dest);
    SDL_RenderPresent(s.renderer);
    if (vsync == Vsync::Unknown && wait) Measure(NowUs());
    return !DeviceWasLost();
}

void SdlBackendImpl::WaitVerticalBlank() {
    waitRequested = true;
    if (vsync != Vsync::Fails && Sdl().renderer != nullptr) return;   // the present waits for the display
    const uint64_t now = NowUs();
    if (virtualOriginUs == 0 || now < virtualOriginUs) virtualOriginUs = now;
    const uint64_t next = virtualOriginUs + ((now - virtualOriginUs) / VirtualPeriodUs + 1) * VirtualPeriodUs;
    SleepUs(next - now);
}

}  // namespace pf
