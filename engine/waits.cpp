// Wait slots and the orderly shutdown.
#include "engine/elSystem.h"
#include "engine/elDraw.h"
#include "engine/elSound.h"
#include "platform/backend.h"
#include "platform/instance.h"
#include "platform/messages.h"

uint32_t WaitTimers[11] = {UnarmedWait, UnarmedWait, UnarmedWait, UnarmedWait, UnarmedWait, UnarmedWait,
                           UnarmedWait, UnarmedWait, UnarmedWait, UnarmedWait, UnarmedWait};

namespace elSystem {

// Disarms all eleven entries, clears the last key and sets system-key mode 0; the cursor is
// confined only in full-screen builds.
int InitWaits() {
    for (uint32_t& deadline : WaitTimers) deadline = UnarmedWait;
    ClearKeyState();
    SetSysKeyMode(0);
    if (BuildFullScreen) ClipCursorToWindow();
    return 1;
}

int SetWait(int slot, uint32_t milliseconds) {
    if (slot < 1 || slot > 10) {
        // "ウェイトNoが範囲外です"
        ReportError("elSystem::SetWait",
                    "\x83\x45\x83\x46\x83\x43\x83\x67" "No" "\x82\xaa\x94\xcd\x88\xcd\x8a\x4f\x82\xc5\x82\xb7");
        return 0;
    }
    // Example: at TimeMs 5000, SetWait(3, 250) stores 5250, and CheckWait(3) starts returning 1
    // once TimeMs reaches 5250.
    WaitTimers[slot] = pf::CurrentBackend().TimeMs() + milliseconds;
    return 1;
}

// Slots outside 1 to 10 and unarmed slots read 0; an armed slot keeps reading 1 once due, until
// SetWait or InitWaits rewrites it.
int CheckWait(int slot) {
    if (slot < 1 || slot > 10) return 0;
    const uint32_t deadline = WaitTimers[slot];
    if (deadline == UnarmedWait) return 0;
    return pf::CurrentBackend().TimeMs() >= deadline ? 1 : 0;
}

int Shutdown() {
    // A second call does nothing, so the close handler and other callers may both call it.
    if (ShutdownDone == 1) return 1;
    ShutdownDone = 1;
    ReleaseCursor();
    elDraw::FreeFontBlock();
    elSound::Release();
    elDraw::Release();
    if (InstanceMutex) {
        pf::ReleaseInstanceLock();
        InstanceMutex = 0;
    }
    // When no close is under way, MsgClose is posted; the handler then finds CloseState 2 and only
    // destroys the window.
    if (CloseState == 0) pf::PostMessage(MainWindow, pf::MsgClose, 0, 0);
    CloseState = 2;
    return 1;
}

}  // namespace elSystem
