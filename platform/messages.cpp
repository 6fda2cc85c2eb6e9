/*
 * Holds one fixed ring of posted messages and the handle of the single open window, and routes
 * messages to the registered procedure. Posting and counting take the queue lock, so any thread
 * may post, while PeekMessage and WaitMessage look at the queue first and call into the backend
 * only when it is empty. DispatchMessage and SendMessage reach the procedure only for the handle
 * CreateMainWindow returned, so before that and after DestroyWindow they return 0.
 */
#include "platform/messages.h"

#include <mutex>

#include "platform/backend.h"
#include "platform/instance.h"

namespace pf {

namespace {

std::mutex queueLock;
Msg queue[MessageQueueSize];
int queueHead = 0;     // next to take
// Messages waiting; a post lands at (queueHead + queueCount) % MessageQueueSize, so head 510 with
// 3 waiting fills slot 1.
int queueCount = 0;

WindowProcFn windowProc = nullptr;

// The one window's handle: any non-null token will do, the backend owns the
// real window.
char windowToken;
WindowHandle openWindow = nullptr;

bool TakeQueued(Msg* out, bool remove) {
    std::lock_guard<std::mutex> guard(queueLock);
    if (queueCount == 0) return false;
    *out = queue[queueHead];
    if (remove) {
        queueHead = (queueHead + 1) % MessageQueueSize;
        --queueCount;
    }
    return true;
}

}  // namespace

bool PostMessage(WindowHandle window, uint32_t message, uintptr_t wParam, intptr_t lParam) {
    std::lock_guard<std::mutex> guard(queueLock);
    // A full queue drops the new message; nothing already queued is overwritten.
    if (queueCount == MessageQueueSize) return false;
    queue[(queueHead + queueCount) % MessageQueueSize] = Msg{window, message, wParam, lParam};
    ++queueCount;
    return true;
}

void PostQuitMessage(int exitCode) {
    PostMessage(nullptr, MsgQuit, uintptr_t(exitCode), 0);
}

bool PeekMessage(Msg* out, bool remove) {
    if (TakeQueued(out, remove)) return true;
    ServeInstanceLock();
    CurrentBackend().PumpEvents();
    // Checked again because pumping is what posts the machine's events.
    return TakeQueued(out, remove);
}

void WaitMessage() {
    Msg ignored;
    // A message already waiting returns at once without entering the backend's wait.
    if (TakeQueued(&ignored, false)) return;
    ServeInstanceLock();
    CurrentBackend().WaitEvents();
}

intptr_t DispatchMessage(const Msg& msg) {
    if (msg.window == nullptr || msg.window != openWindow || windowProc == nullptr) return 0;
    return windowProc(msg.window, msg.message, msg.wParam, msg.lParam);
}

intptr_t SendMessage(WindowHandle window, uint32_t message, uintptr_t wParam, intptr_t lParam) {
    if (window == nullptr || window != openWindow || windowProc == nullptr) return 0;
    return windowProc(window, message, wParam, lParam);
}

intptr_t DefWindowProc(WindowHandle window, uint32_t message, uintptr_t wParam, intptr_t lParam) {
    (void)lParam;
    switch (message) {
    case MsgClose:
        DestroyWindow(window);
        return 0;
    case MsgSysKeyDown:
        // Alt+F4 asks the window to close.
        if (wParam == VkF4 && CurrentBackend().KeyDown(VkMenu)) PostMessage(window, MsgSysCommand, ScClose, 0);
        return 0;
    case MsgSysCommand:
        // The sender's low four bits are masked off, so 0xF061 still counts as ScClose.
        if ((wParam & ~uintptr_t(0xF)) == ScClose) PostMessage(window, MsgClose, 0, 0);
        return 0;
    default:
        return 0;
    }
}

void SetWindowProc(WindowProcFn proc) { windowProc = proc; }

WindowHandle CreateMainWindow(const WindowSpec& spec) {
    if (openWindow != nullptr) return openWindow;
    // Messages the backend posts while opening the window already name it.
    openWindow = &windowToken;
    if (!CurrentBackend().OpenWindow(spec)) {
        // Messages posted during the failed open stay queued but are dropped at dispatch, since
        // the handle is null again.
        openWindow = nullptr;
        return nullptr;
    }
    return openWindow;
}

void DestroyWindow(WindowHandle window) {
    if (window == nullptr || window != openWindow) return;
    // Sent before openWindow is cleared, because SendMessage ignores any handle that is not the
    // open window.
    SendMessage(window, MsgDestroy, 0, 0);
    CurrentBackend().CloseWindow();
    openWindow = nullptr;
}

WindowHandle MainWindowHandle() { return openWindow; }

int PendingMessages() {
    std::lock_guard<std::mutex> guard(queueLock);
    return queueCount;
}

void ClearMessages() {
    std::lock_guard<std::mutex> guard(queueLock);
    queueHead = 0;
    queueCount = 0;
    openWindow = nullptr;
}

}  // namespace pf
