// SDL backend: clock, window, events, cursor and error box.
#include <SDL.h>

#include <cstdio>
#include <ctime>
#include <unistd.h>

#include "platform/messages.h"
#include "platform/sdl/picture_fit.h"
#include "platform/sdl/sdl_backend.h"

namespace pf {

namespace {

// The single state and backend objects; Sdl() and SdlBackend() hand them out, and the video part
// reads window and renderer here.
SdlState sdlState;
SdlBackendImpl sdlBackend;

// Set once video started on a real display; event pumping and cursor display wait for it.
bool videoReady = false;
// Held keys by virtual-key code; OnKey sets and clears them and KeyDown reads them.
bool keys[VkCount] = {};
// Whether the window has focus, so SetActive posts MsgActivateApp only on a change.
bool active = false;

uint64_t MonotonicMicros() {
    timespec ts;
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return uint64_t(ts.tv_sec) * 1000000u + uint64_t(ts.tv_nsec) / 1000u;
}

// Only success is remembered, so a failed start is tried again on the next call.
bool EnsureVideo() {
    if (videoReady) return true;
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        std::fprintf(stderr, "sdl: cannot start the video subsystem: %s\n", SDL_GetError());
        return false;
    }
    // SDL falls back to drivers that show nothing; without a display we say
    // so instead of playing to no one (unless such a driver was asked for).
    const char* driver = SDL_GetCurrentVideoDriver();
    const char* requested = SDL_getenv("SDL_VIDEODRIVER");
    // With no display and SDL_VIDEODRIVER unset, a 'dummy' driver is refused;
    // SDL_VIDEODRIVER=DUMMY, in any case, lets it through.
    if (driver != nullptr && (SDL_strcmp(driver, "offscreen") == 0 || SDL_strcmp(driver, "dummy") == 0) &&
        (requested == nullptr || SDL_strcasecmp(requested, driver) != 0)) {
        std::fprintf(stderr, "sdl: no display found (only the '%s' video driver is available)\n", driver);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return false;
    }
    videoReady = true;
    return true;
}

// Letters map to 'A'..'Z' (SDLK_c is SDLK_a + 2, giving 'C'), digits to '0'..'9', F1..F12 in
// order; 0 means the key is ignored.
int VirtualKeyOf(SDL_Keycode k) {
    if (k >= SDLK_a && k <= SDLK_z) return 'A' + int(k - SDLK_a);
    if (k >= SDLK_0 && k <= SDLK_9) return '0' + int(k - SDLK_0);
    if (k >= SDLK_F1 && k <= SDLK_F12) return VkF1 + int(k - SDLK_F1);
    switch (k) {
    case SDLK_BACKSPACE: return VkBack;
    case SDLK_TAB: return VkTab;
    case SDLK_RETURN:
    // Both Enter keys, and below both keys of each modifier pair, share one virtual key and so one
    // entry in keys.
    case SDLK_KP_ENTER: return VkReturn;
    case SDLK_LSHIFT:
    case SDLK_RSHIFT: return VkShift;
    case SDLK_LCTRL:
    case SDLK_RCTRL: return VkControl;
    case SDLK_LALT:
    case SDLK_RALT: return VkMenu;
    case SDLK_PAUSE: return VkPause;
    case SDLK_ESCAPE: return VkEscape;
    case SDLK_SPACE: return VkSpace;
    case SDLK_PAGEUP: return VkPrior;
    case SDLK_PAGEDOWN: return VkNext;
    case SDLK_END: return VkEnd;
    case SDLK_HOME: return VkHome;
    case SDLK_LEFT: return VkLeft;
    case SDLK_UP: return VkUp;
    case SDLK_RIGHT: return VkRight;
    case SDLK_DOWN: return VkDown;
    case SDLK_INSERT: return VkInsert;
    case SDLK_DELETE: return VkDelete;
    default: return 0;
    }
}

// Input reaches the program only as messages posted to the main window's queue, in the order
// events arrive.
void Post(uint32_t message, uintptr_t wParam, intptr_t lParam) {
    PostMessage(MainWindowHandle(), message, wParam, lParam);
}

// The window's inside and the back buffer shown in it, as they are now.
PictureFit CurrentFit() {
    // Window size starts as the back buffer's, so without a window the fit is one to one.
    PictureFit fit{sdlState.clientWidth, sdlState.clientHeight, sdlState.clientWidth, sdlState.clientHeight,
                   sdlState.fullScreen};
    if (sdlState.window != nullptr) SDL_GetWindowSize(sdlState.window, &fit.windowWidth, &fit.windowHeight);
    return fit;
}

// Repeated focus events of the same kind post nothing.
void SetActive(bool on) {
    if (on == active) return;
    active = on;
    Post(MsgActivateApp, on ? 1 : 0, 0);
}

void OnKey(const SDL_KeyboardEvent& e, bool down) {
    const int vk = VirtualKeyOf(e.keysym.sym);
    if (vk == 0) return;
    // A second down without an up also gets KeyRepeatBit, as SDL's own repeats do.
    const bool wasDown = keys[vk];
    keys[vk] = down;
    // Alt itself, F10 and anything pressed while Alt is held go as system keys.
    const bool system = vk == VkMenu || vk == VkF10 || keys[VkMenu];
    // keys[VkMenu] is read after the update, so releasing Alt is still a system key-up through vk
    // == VkMenu.
    if (down)
        Post(system ? MsgSysKeyDown : MsgKeyDown, uintptr_t(vk), (wasDown || e.repeat) ? KeyRepeatBit : 0);
    else
        Post(system ? MsgSysKeyUp : MsgKeyUp, uintptr_t(vk), 0);
}

void OnEvent(const SDL_Event& e) {
    switch (e.type) {
    case SDL_QUIT:
        Post(MsgClose, 0, 0);
        break;
    case SDL_WINDOWEVENT:
        switch (e.window.event) {
        case SDL_WINDOWEVENT_CLOSE: Post(MsgClose, 0, 0); break;
        // data1 and data2 are the new window position, packed into lParam.
        case SDL_WINDOWEVENT_MOVED: Post(MsgMove, 0, PackPoint(e.window.data1, e.window.data2)); break;
        case SDL_WINDOWEVENT_FOCUS_GAINED: SetActive(true); break;
        case SDL_WINDOWEVENT_FOCUS_LOST: SetActive(false); break;
        default: break;
        }
        break;
    case SDL_KEYDOWN: OnKey(e.key, true); break;
    case SDL_KEYUP: OnKey(e.key, false); break;
    case SDL_MOUSEMOTION: {
        // MsgSetCursor goes before each move, whose position is mapped onto the back buffer
        // through the current fit.
        Post(MsgSetCursor, 0, 0);
        Post(MsgMouseMove, 0, MouseMessagePoint(CurrentFit(), e.motion.x, e.motion.y));
        break;
    }
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
        // Only left and right buttons produce messages; others are dropped.
        if (e.button.button != SDL_BUTTON_LEFT && e.button.button != SDL_BUTTON_RIGHT) break;
        const bool left = e.button.button == SDL_BUTTON_LEFT;
        uint32_t message;
        // Click counts alternate: 1 and 3 give a down, 2 and 4 a double-click, so a triple click
        // is a double-click followed by a down.
        if (e.type == SDL_MOUSEBUTTONUP)
            message = left ? MsgLButtonUp : MsgRButtonUp;
        else if (e.button.clicks >= 2 && e.button.clicks % 2 == 0)
            message = left ? MsgLButtonDblClk : MsgRButtonDblClk;
        else
            message = left ? MsgLButtonDown : MsgRButtonDown;
        Post(message, 0, MouseMessagePoint(CurrentFit(), e.button.x, e.button.y));
        break;
    }
    default:
        break;
    }
}

}  // namespace

SdlState& Sdl() { return sdlState; }
// The backend object lives for the whole program; callers get a pointer, not ownership.
Backend* SdlBackend() { return &sdlBackend; }

// The window size is read anew on each call, so a changed window is fitted on the next present.
void SdlPictureRect(int* x, int* y, int* width, int* height) {
    const PictureRect r = PictureRectOf(CurrentFit());
    *x = r.x;
    *y = r.y;
    *width = r.width;
    *height = r.height;
}

// Milliseconds from the monotonic clock; the 32-bit cast wraps about every 49.7 days, so compare
// times by difference.
uint32_t SdlBackendImpl::TimeMs() { return uint32_t(MonotonicMicros() / 1000); }

// When a signal interrupts nanosleep it writes the time left into ts, so the loop sleeps only the
// remainder.
void SdlBackendImpl::SleepMs(uint32_t ms) {
    timespec ts{time_t(ms / 1000), long(ms % 1000) * 1000000L};
    while (nanosleep(&ts, &ts) != 0) {
    }
}

// Microseconds, hence a frequency of 1000000.
uint64_t SdlBackendImpl::PerfCounter() { return MonotonicMicros(); }
uint64_t SdlBackendImpl::PerfFrequency() { return 1000000; }

// With a window already open the call succeeds and the new spec is ignored.
bool SdlBackendImpl::OpenWindow(const WindowSpec& spec) {
    if (sdlState.window != nullptr) return true;
    if (!EnsureVideo()) return false;
    sdlState.clientWidth = spec.clientWidth;
    sdlState.clientHeight = spec.clientHeight;
    sdlState.fullScreen = spec.fullScreen;
    SDL_Window* window;
    if (spec.fullScreen) {
        // The spec's client size remains only when the desktop mode cannot be read.
        int w = spec.clientWidth, h = spec.clientHeight;
        DesktopSize(&w, &h);
        window = SDL_CreateWindow(spec.title, 0, 0, w, h, SDL_WINDOW_FULLSCREEN_DESKTOP | SDL_WINDOW_SHOWN);
    } else {
        window = SDL_CreateWindow(spec.title, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, spec.clientWidth,
                                  spec.clientHeight, SDL_WINDOW_SHOWN);
    }
    if (window == nullptr) {
        std::fprintf(stderr, "sdl: cannot create the window: %s\n", SDL_GetError());
        return false;
    }
    sdlState.window = window;
    // No input method: letters reach the program as plain key presses.
    SDL_StopTextInput();
    if (spec.iconRgba != nullptr && spec.iconSize > 0) {
        // The surface wraps the spec's pixels, square with iconSize per side at 4 bytes each, and
        // is freed right after SetWindowIcon.
        SDL_Surface* icon = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<void*>(spec.iconRgba), spec.iconSize,
                                                               spec.iconSize, 32, spec.iconSize * 4,
                                                               SDL_PIXELFORMAT_RGBA32);
        if (icon != nullptr) {
            SDL_SetWindowIcon(window, icon);
            SDL_FreeSurface(icon);
        }
    }
    // A new window reports its place and, shown, becomes the active one.
    int x = 0, y = 0;
    SDL_GetWindowPosition(window, &x, &y);
    Post(MsgMove, 0, PackPoint(x, y));
    // Cleared first so SetActive sees a change and posts the activation even if it was set before.
    active = false;
    SetActive(true);
    Post(MsgSetCursor, 0, 0);
    return true;
}

void SdlBackendImpl::CloseWindow() {
    // Texture, renderer, window: each was made from the next. The video subsystem stays started,
    // so a later OpenWindow goes straight to creating.
    if (sdlState.texture != nullptr) SDL_DestroyTexture(sdlState.texture);
    if (sdlState.renderer != nullptr) SDL_DestroyRenderer(sdlState.renderer);
    if (sdlState.window != nullptr) SDL_DestroyWindow(sdlState.window);
    sdlState.texture = nullptr;
    sdlState.renderer = nullptr;
    sdlState.window = nullptr;
    active = false;
}

void SdlBackendImpl::RaiseWindow() {
    if (sdlState.window == nullptr) return;
    // A minimized window is restored before it is raised.
    if (SDL_GetWindowFlags(sdlState.window) & SDL_WINDOW_MINIMIZED) SDL_RestoreWindow(sdlState.window);
    SDL_RaiseWindow(sdlState.window);
}

void SdlBackendImpl::DesktopSize(int* width, int* height) {
    SDL_DisplayMode mode;
    // On failure width and height keep what the caller put in them, which OpenWindow relies on.
    if (EnsureVideo() && SDL_GetDesktopDisplayMode(0, &mode) == 0) {
        *width = mode.w;
        *height = mode.h;
    }
}

int SdlBackendImpl::DesktopDepth() {
    SDL_DisplayMode mode;
    if (EnsureVideo() && SDL_GetDesktopDisplayMode(0, &mode) == 0) {
        const int bits = SDL_BITSPERPIXEL(mode.format);
        // 24-bit modes such as RGB888 report 32, as does an unreadable mode.
        return bits == 24 ? 32 : bits;
    }
    return 32;
}

void SdlBackendImpl::PumpEvents() {
    // Before video has started there are no events to read.
    if (!videoReady) return;
    SDL_Event e;
    while (SDL_PollEvent(&e)) OnEvent(e);
}

void SdlBackendImpl::WaitEvents() {
    if (!videoReady) {
        SleepMs(10);
        return;
    }
    // Wake now and then: other threads post to our queue without an SDL event.
    SDL_Event e;
    // Waits at most 50 ms; the event that ends the wait is handled, then the rest of the queue.
    if (SDL_WaitEventTimeout(&e, 50)) OnEvent(e);
    PumpEvents();
}

// Out-of-range codes read as up instead of indexing past keys.
bool SdlBackendImpl::KeyDown(int virtualKey) { return virtualKey >= 0 && virtualKey < VkCount && keys[virtualKey]; }

void SdlBackendImpl::CursorPos(int* x, int* y) {
    int gx = 0, gy = 0, wx = 0, wy = 0;
    // The global position minus the window origin gives window pixels, also for a pointer outside
    // the window.
    SDL_GetGlobalMouseState(&gx, &gy);
    if (sdlState.window != nullptr) SDL_GetWindowPosition(sdlState.window, &wx, &wy);
    CursorPoint(CurrentFit(), gx - wx, gy - wy, x, y);
}

void SdlBackendImpl::ShowCursor(bool shown) {
    if (videoReady) SDL_ShowCursor(shown ? SDL_ENABLE : SDL_DISABLE);
}

void SdlBackendImpl::ConfineCursor(bool confine) {
    // While grabbed, SDL keeps the pointer inside the window.
    if (sdlState.window != nullptr) SDL_SetWindowGrab(sdlState.window, confine ? SDL_TRUE : SDL_FALSE);
}

void SdlBackendImpl::ErrorBox(const char* title, const char* text) {
    // Blocks until confirmed. Owned by our window, so the window manager keeps
    // it above the full-screen picture. When it cannot be shown (on X11 it
    // needs the server's core fonts) the caller's line on stderr is all the
    // player gets, so that line is followed by one saying the box is missing
    // and why; the game goes on as after a confirmed box.
    if (SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_WARNING, title, text, sdlState.window) != 0) {
        // Flushed so the line appears before play resumes.
        std::fprintf(stderr, "sdl: cannot show the error box: %s\n", SDL_GetError());
        std::fflush(stderr);
    }
}

void SdlBackendImpl::Beep() {
    // The bell goes to stderr only when it is a terminal, so redirected output gets no control
    // byte.
    if (isatty(STDERR_FILENO)) {
        const char bell = '\a';
        (void)!write(STDERR_FILENO, &bell, 1);
    }
}

}  // namespace pf
