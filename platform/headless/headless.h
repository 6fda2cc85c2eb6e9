// Test controls of the headless backend: the virtual clock, scripted keyboard
// and mouse, recorded error boxes and what the window and cursor were told.
// Input is posted to the message queue at once, as a real backend would post
// it at its next event pump.
#pragma once

#include <cstdint>

#include "platform/backend.h"

namespace pf::headless {

// Back to the start: clock at StartTimeMs, every key and button up, mouse at
// (0, 0), no window, desktop available, recorded boxes and counts cleared,
// message queue emptied. Tests call it before each case.
constexpr uint32_t StartTimeMs = 100000;
void Reset();

// Virtual clock. TimeMs() wraps at 2^32 like the real one; the performance
// counter counts microseconds and does not wrap.
void SetTimeMs(uint32_t ms);
void AdvanceTimeMs(uint32_t ms);
void AdvanceTimeUs(uint64_t us);
uint32_t TimeMs();

// Real-time mode, for the program run without a window (VK_BACKEND=headless):
// the clock follows the machine's, sleeping sleeps, the event pump yields a
// millisecond, and SIGINT / SIGTERM ask the window to close.
void UseRealTime(bool on);

// Timed keys and frame captures for the real-time mode, read from a file (the
// program takes it from VK_HEADLESS_SCRIPT; format in headless_script.cpp).
// False, with a message on stderr, when the file cannot be read or a line is
// not understood; nothing of it is played then.
bool LoadInputScript(const char* path);

// Keyboard, by virtual-key code. Pressing a key that is already down posts an
// auto-repeat key-down (repeat bit set), as a held key does.
void PressKey(int virtualKey);
void ReleaseKey(int virtualKey);
bool IsKeyDown(int virtualKey);

// Mouse, in back-buffer pixels. Buttons: 0 left, 1 right. DoubleClick posts
// press, release, double-click press and release, as a quick double click does.
void MoveMouse(int x, int y);
void PressButton(int button);
void ReleaseButton(int button);
void DoubleClick(int button);

// Window-manager events.
void Activate(bool active);          // posts MsgActivateApp
void RequestClose();                 // posts MsgClose (the caption's close button)
void MoveWindow(int x, int y);       // posts MsgMove with the client position
void SetDisplayAvailable(bool available);   // false: OpenWindow fails
void SetDesktopDepth(int bits);      // 32 after Reset

// What the program did to the window.
bool WindowOpen();
const WindowSpec& LastWindowSpec();  // title points into a copy kept here
int RaiseCount();
bool CursorVisible();
bool CursorConfined();
int BeepCount();

// Error boxes, recorded in order (UTF-8 title and text). Text longer than the
// record is cut; the count keeps counting past the record table.
struct ErrorBoxRecord {
    char title[64];
    char text[512];
};
constexpr int MaxErrorBoxes = 64;
int ErrorBoxCount();
const ErrorBoxRecord& ErrorBox(int index);
void ClearErrorBoxes();

}  // namespace pf::headless
