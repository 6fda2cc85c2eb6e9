// The application shell: start-up, the single-instance check, the window and
// the message loop with its frame bookkeeping.
#include <cstdio>
#include <cstdlib>
#include <ctime>

#include "engine/elSystem.h"
#include "platform/backend.h"
#include "platform/instance.h"
#include "platform/messages.h"
#include "platform/resources.h"

void* MainWindow = nullptr;
void* InstanceHandle = nullptr;
int32_t InstanceMutex = 0;
int32_t ImeEnabled = 1;

namespace {

int quitCode = 0;

// Client area of the window: the back buffer of a full-screen build, the
// 360-wide column of a window build.
constexpr int ClientWidth = BuildFullScreen ? BuildScreenWidth : 360;
constexpr int ClientHeight = BuildScreenHeight;

void RunFrame() {
    if (!FramePacing) {
        // Unsigned difference: the clock's wrap still gives the small true value.
        const uint32_t elapsed = pf::CurrentBackend().TimeMs() - LastFrameTime;
        FrameSeconds = float(elapsed) / 1000.0f;
        LastFrameTime = pf::CurrentBackend().TimeMs();
    }
    if (PreviousScene == 0 && CurrentScene != 0) {
        SceneChanged = 1;
        PreviousScene = CurrentScene;
    }
    if (CurrentScene >= 1 && CurrentScene <= 4 && SceneFunctions[CurrentScene] != nullptr)
        SceneFunctions[CurrentScene]();
    SceneChanged = CurrentScene != PreviousScene ? 1 : 0;
    PreviousScene = CurrentScene;
    if (!BuildFullScreen) {
        // The cursor hides over the client area and shows again outside it.
        int x = 0, y = 0;
        pf::CurrentBackend().CursorPos(&x, &y);
        const bool inside = x >= 0 && x < 360 && y >= 0 && y < BuildScreenHeight;
        if (inside && CursorShown) {
            pf::CurrentBackend().ShowCursor(false);
            CursorShown = 0;
        } else if (!inside && !CursorShown) {
            pf::CurrentBackend().ShowCursor(true);
            CursorShown = 1;
        }
    }
}

}  // namespace

namespace elSystem {

void Initialize() {
    MainWindow = nullptr;
    MouseX = 0;
    MouseY = 0;
    MouseLeftHeld = 0;
    MouseRightHeld = 0;
    LastKey = 0;
    FrameSeconds = 0.0f;
    LastFrameTime = pf::CurrentBackend().TimeMs();
    CurrentScene = 0;
    PreviousScene = 0;
    SceneChanged = 0;
    AppActive = 0;
    FullScreen = BuildFullScreen;
    WindowOptions = 0;
    CloseState = 0;
    ShutdownDone = 0;
    CursorShown = 1;
    quitCode = 0;
}

int CheckSingleInstance(const char* title) {
    char name[2048];
    std::snprintf(name, sizeof name, "%s:ElMutex", title);
    if (pf::AcquireInstanceLock(name)) {
        InstanceMutex = pf::InstanceLockHeld() ? 1 : 0;
        return 1;
    }
    // The running copy has been asked to raise its window.
    return 0;
}

void ResetFrameClock() {
    FrameSeconds = 0.0f;
    LastFrameTime = pf::CurrentBackend().TimeMs();
    if (FramePacing) PacerLastTick = pf::CurrentBackend().TimeMs();
}

void EnableIme(int flag) {
    // The backends open their window with text input (the input method) off,
    // so letters arrive as plain key messages; the flag is kept for reference.
    ImeEnabled = flag;
}

LoopPass RunLoopPass() {
    pf::Msg msg;
    if (pf::PeekMessage(&msg, true)) {
        if (msg.message == pf::MsgQuit) {
            quitCode = int(msg.wParam);
            return LoopPass::Quit;
        }
        pf::DispatchMessage(msg);
        return LoopPass::Message;
    }
    if (AppActive == 0 && (WindowOptions & 2) == 0) {
        // Full-screen builds stand still while another application is active.
        pf::WaitMessage();
        return LoopPass::Waited;
    }
    if (FramePacing && !WaitFrame()) return LoopPass::NotDue;
    RunFrame();
    return LoopPass::Frame;
}

int QuitCode() { return quitCode; }

}  // namespace elSystem

int WinMain(void* instance, void* /*previousInstance*/, const char* /*commandLine*/, int /*showCommand*/) {
    elSystem::Initialize();
    if (!elSystem::CheckSingleInstance(WindowTitle)) return 0;

    pf::SetWindowProc(&elSystem::WindowProc);
    if (!BuildFullScreen) {
        WindowOptions = 3;
        FullScreen = 0;
        ScreenWidth = 360;
        ScreenHeight = BuildScreenHeight;
    }
    const pf::Resource* icon = pf::FindResource("MAIN", "ICON");
    pf::WindowSpec spec{};
    spec.title = WindowTitle;
    spec.clientWidth = ClientWidth;
    spec.clientHeight = ClientHeight;
    spec.fullScreen = BuildFullScreen != 0;
    if (icon != nullptr && icon->size == 32u * 32u * 4u) {
        spec.iconRgba = icon->data;
        spec.iconSize = 32;
    }
    MainWindow = pf::CreateMainWindow(spec);
    if (MainWindow == nullptr) {
        // Without a window there is nothing to play on: say so and fail,
        // rather than end quietly as if all went well.
        std::fprintf(stderr, "%s: no display could be opened (is DISPLAY set to a running X server?)\n",
                     WindowTitle);
        pf::ReleaseInstanceLock();
        InstanceMutex = 0;
        return 1;
    }

    InstanceHandle = instance;
    std::srand(unsigned(std::time(nullptr)));
    elSystem::EnableIme(0);
    if (StartupFunction != nullptr) StartupFunction();
    elSystem::ResetFrameClock();

    while (elSystem::RunLoopPass() != elSystem::LoopPass::Quit) {
    }
    pf::ReleaseInstanceLock();
    InstanceMutex = 0;
    return elSystem::QuitCode();
}
