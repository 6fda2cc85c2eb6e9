// The message queue of our one window: the backends turn machine events into
// posted messages, the shell takes them one at a time and hands them to the
// registered window procedure between frames.
//
// The queue is a fixed ring; posting is safe from any thread (the music's
// completion notice comes from the synthesiser's thread), taking is for the
// main thread only.
#pragma once

#include <cstdint>

namespace pf {

using WindowHandle = void*;

// Message ids. wParam / lParam meanings are given beside each.
enum Message : uint32_t {
    MsgNull = 0,
    MsgDestroy,          // the window is being destroyed
    MsgMove,             // lParam: client x (low 16 bits) and y (high 16 bits), signed
    MsgClose,            // the window was asked to close
    MsgActivateApp,      // wParam: 1 activated, 0 deactivated
    MsgSetCursor,        // the mouse moved over the window; the procedure may pick the cursor
    MsgKeyDown,          // wParam: virtual key; lParam bit 30: key was already down (auto-repeat)
    MsgKeyUp,            // wParam: virtual key
    MsgSysKeyDown,       // wParam: virtual key, Alt held (or F10); lParam as MsgKeyDown
    MsgSysKeyUp,         // wParam: virtual key
    MsgSysCommand,       // wParam: SysCommand value
    MsgMouseMove,        // lParam: x (low 16 bits) and y (high 16 bits) in back-buffer pixels
    MsgLButtonDown,      // lParam as MsgMouseMove
    MsgLButtonUp,
    MsgLButtonDblClk,    // second press of a quick double click (instead of MsgLButtonDown)
    MsgRButtonDown,
    MsgRButtonUp,
    MsgRButtonDblClk,
    MsgMciNotify,        // wParam: MciNotify value; lParam: device id
    MsgQuit,             // wParam: exit code; never dispatched, ends the loop
    MsgUser = 0x400,     // first id free for the program's own messages
};

// MsgSysCommand values (the low four bits are free for the sender).
enum SysCommand : uint32_t {
    ScClose = 0xF060,
    ScScreenSave = 0xF140,
};

// MsgMciNotify values.
enum MciNotify : uint32_t {
    MciNotifySuccessful = 1,
    MciNotifySuperseded = 2,
    MciNotifyAborted = 4,
    MciNotifyFailure = 8,
};

constexpr intptr_t KeyRepeatBit = intptr_t(1) << 30;

// Virtual-key codes. Letters are their upper-case ASCII codes ('A'..'Z'),
// digits their ASCII codes ('0'..'9').
enum VirtualKey : int {
    VkBack = 8,
    VkTab = 9,
    VkReturn = 13,
    VkShift = 16,
    VkControl = 17,
    VkMenu = 18,         // Alt
    VkPause = 19,
    VkEscape = 27,
    VkSpace = 32,
    VkPrior = 33,
    VkNext = 34,
    VkEnd = 35,
    VkHome = 36,
    VkLeft = 37,
    VkUp = 38,
    VkRight = 39,
    VkDown = 40,
    VkInsert = 45,
    VkDelete = 46,
    VkF1 = 112,          // F1..F12 are 112..123
    VkF4 = 115,
    VkF10 = 121,
    VkF12 = 123,
    VkCount = 256,
};

struct Msg {
    WindowHandle window;     // null for messages of the thread (quit)
    uint32_t message;
    uintptr_t wParam;
    intptr_t lParam;
};

using WindowProcFn = intptr_t (*)(WindowHandle window, uint32_t message, uintptr_t wParam, intptr_t lParam);

constexpr int MessageQueueSize = 512;

inline intptr_t PackPoint(int x, int y) {
    return intptr_t((uint32_t(uint16_t(x)) | (uint32_t(uint16_t(y)) << 16)));
}
inline int LowWord(intptr_t v) { return int(uint16_t(uint32_t(v) & 0xFFFF)); }
inline int HighWord(intptr_t v) { return int(uint16_t((uint32_t(v) >> 16) & 0xFFFF)); }
inline int SignedLowWord(intptr_t v) { return int(int16_t(uint16_t(uint32_t(v) & 0xFFFF))); }
inline int SignedHighWord(intptr_t v) { return int(int16_t(uint16_t((uint32_t(v) >> 16) & 0xFFFF))); }

// Returns false when the queue is full (the message is dropped).
bool PostMessage(WindowHandle window, uint32_t message, uintptr_t wParam, intptr_t lParam);
void PostQuitMessage(int exitCode);

// Takes the next message (removing it when `remove`). Reads the machine's
// events first when the queue is empty. False when nothing waits.
bool PeekMessage(Msg* out, bool remove);
// Blocks until a message waits (the backend's event wait), then returns.
void WaitMessage();
// Hands a message to the window procedure; messages for a destroyed window
// and thread messages are dropped. Returns the procedure's result.
intptr_t DispatchMessage(const Msg& msg);
// Calls the window procedure at once, bypassing the queue.
intptr_t SendMessage(WindowHandle window, uint32_t message, uintptr_t wParam, intptr_t lParam);
// What a message means when the procedure leaves it to the system.
intptr_t DefWindowProc(WindowHandle window, uint32_t message, uintptr_t wParam, intptr_t lParam);

void SetWindowProc(WindowProcFn proc);

// The one window: opens it through the backend. Null when no display can be had.
struct WindowSpec;
WindowHandle CreateMainWindow(const WindowSpec& spec);
// Sends MsgDestroy to the procedure, then closes the backend's window.
void DestroyWindow(WindowHandle window);
WindowHandle MainWindowHandle();     // null when no window is open

int PendingMessages();
void ClearMessages();                // empties the queue and forgets the window (tests)

}  // namespace pf
