// Headless backend: clock, window, events, cursor and error box.
#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <thread>

#include "platform/headless/headless.h"
#include "platform/headless/headless_backend.h"
#include "platform/messages.h"

namespace pf {

namespace {

// The default member values are what Reset restores. timeUs starts at 100000 ms, that is 100000000
// us.
struct State {
    uint64_t timeUs = uint64_t(headless::StartTimeMs) * 1000;
    bool realTime = false;
    bool keys[VkCount] = {};
    int mouseX = 0, mouseY = 0;
    bool buttons[2] = {};
    bool displayAvailable = true;
    int desktopDepth = 32;
    bool windowOpen = false;
    WindowSpec spec{};
    // The window spec's title is pointed at this copy, so it stays valid after the caller's string
    // is gone. Titles of 128 bytes or more are cut.
    char title[128] = {};
    int raiseCount = 0;
    bool cursorVisible = true;
    bool cursorConfined = false;
    int beepCount = 0;
    int errorCount = 0;
    headless::ErrorBoxRecord errors[headless::MaxErrorBoxes] = {};
};
State state;

// The signal handler only stores into this atomic. PumpEvents takes it with exchange, so several
// signals between two pumps give one MsgClose.
std::atomic<int> closeSignal{0};

void OnCloseSignal(int) { closeSignal.store(1); }

uint64_t RealMicros() {
    using namespace std::chrono;
    return uint64_t(duration_cast<microseconds>(steady_clock::now().time_since_epoch()).count());
}

// In real-time mode timeUs is not read, so SetTimeMs and the Advance calls do not change what the
// clock reports.
uint64_t NowUs() { return state.realTime ? RealMicros() : state.timeUs; }

void Post(uint32_t message, uintptr_t wParam, intptr_t lParam) {
    PostMessage(MainWindowHandle(), message, wParam, lParam);
}

// snprintf with "%s" cuts the text to size - 1 bytes and always terminates it. A null source gives
// an empty string.
void CopyText(char* dst, size_t size, const char* src) {
    std::snprintf(dst, size, "%s", src ? src : "");
}

}  // namespace

HeadlessBackendImpl headlessBackend;
Backend* HeadlessBackend() { return &headlessBackend; }

// Microseconds are truncated to milliseconds, then to 32 bits: 4294967296500 us gives 4294967296
// ms, which wraps to 0.
uint32_t HeadlessBackendImpl::TimeMs() { return uint32_t(NowUs() / 1000); }

// In virtual time a sleep moves the clock forward instead of blocking, so timed waits finish at
// once.
void HeadlessBackendImpl::SleepMs(uint32_t ms) {
    if (state.realTime)
        std::this_thread::sleep_for(std::chrono::milliseconds(ms));
    else
        state.timeUs += uint64_t(ms) * 1000;
}

uint64_t HeadlessBackendImpl::PerfCounter() { return NowUs(); }
uint64_t HeadlessBackendImpl::PerfFrequency() { return 1000000; }

bool HeadlessBackendImpl::OpenWindow(const WindowSpec& spec) {
    // Without a display the call fails and leaves the recorded window state as it was.
    if (!state.displayAvailable) return false;
    state.windowOpen = true;
    state.spec = spec;
    CopyText(state.title, sizeof state.title, spec.title);
    state.spec.title = state.title;
    // A new window shows at the origin and becomes the active one.
    Post(MsgMove, 0, 0);
    Post(MsgActivateApp, 1, 0);
    return true;
}

void HeadlessBackendImpl::CloseWindow() { state.windowOpen = false; }
void HeadlessBackendImpl::RaiseWindow() { ++state.raiseCount; }

void HeadlessBackendImpl::DesktopSize(int* width, int* height) {
    *width = 1280;
    *height = 1024;
}

int HeadlessBackendImpl::DesktopDepth() { return state.desktopDepth; }

void HeadlessBackendImpl::PumpEvents() {
    // In virtual time nothing happens here, because the test controls post their input at once. In
    // real time the steps are a pending close signal, then the due script events, then a 1 ms
    // yield.
    if (!state.realTime) return;
    if (closeSignal.exchange(0)) Post(MsgClose, 0, 0);
    RunInputScript();
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

void HeadlessBackendImpl::WaitEvents() {
    // In real time this waits 10 ms plus the pump's 1 ms. In virtual time it returns at once
    // without moving the clock.
    if (state.realTime) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    PumpEvents();
}

bool HeadlessBackendImpl::KeyDown(int virtualKey) {
    return virtualKey >= 0 && virtualKey < VkCount && state.keys[virtualKey];
}

void HeadlessBackendImpl::CursorPos(int* x, int* y) {
    *x = state.mouseX;
    *y = state.mouseY;
}

void HeadlessBackendImpl::ShowCursor(bool shown) { state.cursorVisible = shown; }
void HeadlessBackendImpl::ConfineCursor(bool confine) { state.cursorConfined = confine; }

void HeadlessBackendImpl::ErrorBox(const char* title, const char* text) {
    // Only the first MaxErrorBoxes are stored, but the count keeps growing, so tests can see that
    // boxes were dropped.
    if (state.errorCount < headless::MaxErrorBoxes) {
        headless::ErrorBoxRecord& r = state.errors[state.errorCount];
        CopyText(r.title, sizeof r.title, title);
        CopyText(r.text, sizeof r.text, text);
    }
    ++state.errorCount;
}

void HeadlessBackendImpl::Beep() { ++state.beepCount; }

namespace headless {

void Reset() {
    // The clock mode survives a reset, and any signal handlers stay installed.
    const bool realTime = state.realTime;
    state = State{};
    state.realTime = realTime;
    ClearMessages();
}

void SetTimeMs(uint32_t ms) { state.timeUs = uint64_t(ms) * 1000; }
void AdvanceTimeMs(uint32_t ms) { state.timeUs += uint64_t(ms) * 1000; }
void AdvanceTimeUs(uint64_t us) { state.timeUs += us; }
uint32_t TimeMs() { return headlessBackend.TimeMs(); }

void UseRealTime(bool on) {
    state.realTime = on;
    // Turning real time off leaves the handlers installed. A later signal only sets the flag,
    // which becomes a MsgClose at the next real-time pump.
    if (on) {
        std::signal(SIGINT, OnCloseSignal);
        std::signal(SIGTERM, OnCloseSignal);
    }
}

void PressKey(int virtualKey) {
    // Code 0 and codes outside the table are ignored.
    if (virtualKey <= 0 || virtualKey >= VkCount) return;
    // This is read before the key is marked down, so only a second press of a held key sets the
    // repeat bit.
    const bool repeat = state.keys[virtualKey];
    state.keys[virtualKey] = true;
    // Alt itself, F10 and anything pressed while Alt is held go as system keys.
    const bool system = virtualKey == VkMenu || virtualKey == VkF10 || state.keys[VkMenu];
    Post(system ? MsgSysKeyDown : MsgKeyDown, uintptr_t(virtualKey), repeat ? KeyRepeatBit : 0);
}

void ReleaseKey(int virtualKey) {
    // Releasing a key that is already up posts nothing.
    if (virtualKey <= 0 || virtualKey >= VkCount || !state.keys[virtualKey]) return;
    state.keys[virtualKey] = false;
    // When Alt is released its entry is already cleared, so the equality test keeps it a system
    // key-up. A key released while Alt is held goes as a system key-up too.
    const bool system = virtualKey == VkMenu || virtualKey == VkF10 || state.keys[VkMenu];
    Post(system ? MsgSysKeyUp : MsgKeyUp, uintptr_t(virtualKey), 0);
}

bool IsKeyDown(int virtualKey) { return headlessBackend.KeyDown(virtualKey); }

void MoveMouse(int x, int y) {
    state.mouseX = x;
    state.mouseY = y;
    Post(MsgSetCursor, 0, 0);
    Post(MsgMouseMove, 0, PackPoint(x, y));
}

void PressButton(int button) {
    if (button < 0 || button > 1) return;
    state.buttons[button] = true;
    Post(button == 0 ? MsgLButtonDown : MsgRButtonDown, 0, PackPoint(state.mouseX, state.mouseY));
}

void ReleaseButton(int button) {
    if (button < 0 || button > 1) return;
    state.buttons[button] = false;
    Post(button == 0 ? MsgLButtonUp : MsgRButtonUp, 0, PackPoint(state.mouseX, state.mouseY));
}

void DoubleClick(int button) {
    if (button < 0 || button > 1) return;
    PressButton(button);
    ReleaseButton(button);
    // The button is marked down without posting a plain down. The double-click message then stands
    // for the second press, and the last release posts the up and clears it.
    state.buttons[button] = true;
    Post(button == 0 ? MsgLButtonDblClk : MsgRButtonDblClk, 0, PackPoint(state.mouseX, state.mouseY));
    ReleaseButton(button);
}

void Activate(bool active) { Post(MsgActivateApp, active ? 1 : 0, 0); }
void RequestClose() { Post(MsgClose, 0, 0); }
void MoveWindow(int x, int y) { Post(MsgMove, 0, PackPoint(x, y)); }
void SetDesktopDepth(int bits) { state.desktopDepth = bits; }

void SetDisplayAvailable(bool available) { state.displayAvailable = available; }

bool WindowOpen() { return state.windowOpen; }
const WindowSpec& LastWindowSpec() { return state.spec; }
int RaiseCount() { return state.raiseCount; }
bool CursorVisible() { return state.cursorVisible; }
bool CursorConfined() { return state.cursorConfined; }
int BeepCount() { return state.beepCount; }

int ErrorBoxCount() { return state.errorCount; }

const ErrorBoxRecord& ErrorBox(int index) {
    static const ErrorBoxRecord none{};
    // A negative index, an index past the count, or an index of a box the table dropped returns a
    // shared empty record.
    if (index < 0 || index >= state.errorCount || index >= MaxErrorBoxes) return none;
    return state.errors[index];
}

// Only the count is reset. The old records stay in the table but are out of ErrorBox's range.
void ClearErrorBoxes() { state.errorCount = 0; }

}  // namespace headless

}  // namespace pf
