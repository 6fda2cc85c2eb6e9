// The window procedure, the polled key states and the cursor.
#include <cstring>

#include "engine/elSystem.h"
#include "engine/elDraw.h"
#include "engine/elSound.h"
#include "platform/mci.h"
#include "platform/backend.h"
#include "platform/messages.h"

namespace {

// Acts only on a successful notify while MIDI is open.
void OnMciNotify(uintptr_t wParam) {
    if (wParam != pf::MciNotifySuccessful) return;
    if (!MidiOpen) return;
    char reply[32] = {};
    pf::MciSendString("status midi mode", reply, sizeof reply, nullptr);
    // "stopped": the piece has ended and starts again; "playing" is left alone.
    if (std::strncmp(reply, "st", 2) == 0) elSound::LoopMidi();
}

}  // namespace

namespace elSystem {

// Cases that return skip DefWindowProc; cases that break also hand the message on to it.
intptr_t WindowProc(void* window, uint32_t message, uintptr_t wParam, intptr_t lParam) {
    switch (message) {
    case pf::MsgDestroy:
        pf::PostQuitMessage(0);
        return 0;
    case pf::MsgMove:
        // Signed halves, so a window moved past the left or top screen edge gets negative
        // coordinates; the present rectangle follows at the display size.
        WindowOrigin[0] = pf::SignedLowWord(lParam);
        WindowOrigin[1] = pf::SignedHighWord(lParam);
        PresentDestRect[0] = WindowOrigin[0];
        PresentDestRect[1] = WindowOrigin[1];
        PresentDestRect[2] = WindowOrigin[0] + DisplayWidth;
        PresentDestRect[3] = WindowOrigin[1] + DisplayHeight;
        break;
    case pf::MsgClose:
        // CloseState 0 is a fresh close, marked 1 before Shutdown so Shutdown posts no second
        // MsgClose; at 1 Shutdown is called again and returns at once if already done; at 2
        // Shutdown has run and the window is only destroyed.
        if (CloseState == 0) {
            CloseState = 1;
            Shutdown();
        } else if (CloseState == 1) {
            Shutdown();
        }
        pf::DestroyWindow(window);
        return 0;
    case pf::MsgActivateApp:
        // wParam 0 means the app lost focus: the cursor is shown at most once, tracked by
        // CursorShown; regaining focus also resets the frame clock.
        if (wParam == 0) {
            SetActive(0);
            if (CursorShown == 0) {
                pf::CurrentBackend().ShowCursor(true);
                CursorShown = 1;
            }
        } else {
            SetActive(1);
            ResetFrameClock();
        }
        return 0;
    case pf::MsgSetCursor:
        if (BuildFullScreen) {
            // No cursor over the full-screen picture.
            pf::CurrentBackend().ShowCursor(false);
            return 1;
        }
        break;
    case pf::MsgKeyDown:
        if (KeyCommandHandler != nullptr) KeyCommandHandler(int(wParam));
        break;
    case pf::MsgKeyUp:
        // Only the release of the key recorded as LastKey clears it; other releases leave it.
        if (uintptr_t(LastKey) == wParam) LastKey = 0;
        break;
    case pf::MsgSysKeyDown:
        if (SysKeyMode == 0) return 0;   // Alt combinations and F10 do nothing, Alt+F4 included
        break;
    case pf::MsgSysCommand:
        // The low four bits are masked off before the compare, so the screen-saver command is
        // swallowed whatever those bits hold.
        if ((wParam & ~uintptr_t(0xF)) == pf::ScScreenSave) return 0;
        break;
    case pf::MsgMouseMove:
        MouseX = pf::LowWord(lParam);
        MouseY = pf::HighWord(lParam);
        break;
    case pf::MsgLButtonDown: MouseLeftHeld = 1; break;
    case pf::MsgLButtonUp: MouseLeftHeld = 0; break;
    case pf::MsgRButtonDown: MouseRightHeld = 1; break;
    case pf::MsgRButtonUp: MouseRightHeld = 0; break;
    // Double clicks return without DefWindowProc and leave the held flags as they are.
    case pf::MsgLButtonDblClk:
    case pf::MsgRButtonDblClk:
        return 0;
    case pf::MsgMciNotify:
        OnMciNotify(wParam);
        break;
    default:
        break;
    }
    return pf::DefWindowProc(window, message, wParam, lParam);
}

// States: 0 up, 1 pressed this poll, 3 still held, 2 released this poll. Example: polls reading
// down, down, up, up give 1, 3, 2, 0. A null pointer does nothing.
void TrackKeyState(int virtualKey, int* keyState) {
    if (keyState == nullptr) return;
    if (pf::CurrentBackend().KeyDown(virtualKey))
        *keyState = *keyState == 0 ? 1 : 3;
    else
        *keyState = (*keyState == 1 || *keyState == 3) ? 2 : 0;
    // While TransitionStep is nonzero the state reads 0, so a key held through a transition shows
    // 1 again on the first poll after it.
    if (TransitionStep != 0) *keyState = 0;
}

void ClearKeyState() { LastKey = 0; }
void SetSysKeyMode(int mode) { SysKeyMode = mode; }
void SetActive(int flag) { AppActive = flag; }

void ClipCursorRect(int /*left*/, int /*top*/, int /*right*/, int /*bottom*/) {
    // Only full-screen builds confine the cursor, and there our window is the
    // whole screen: keeping the cursor on the window keeps it in the rectangle.
    pf::CurrentBackend().ConfineCursor(true);
}

void ClipCursorToWindow() { ClipCursorRect(0, 0, DisplayWidth, DisplayHeight); }

void UnclipCursor() { pf::CurrentBackend().ConfineCursor(false); }
void ReleaseCursor() { UnclipCursor(); }

}  // namespace elSystem
