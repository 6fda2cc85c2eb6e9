// The program's entry: picks the backend, then hands over to the shell.
//
// VK_BACKEND=headless runs without a window or audio device on a real-time
// clock (for trying the program where there is no display, and for tests that
// drive it through VK_HEADLESS_SCRIPT); anything else, or
// nothing, plays through SDL2.
#include <cstdlib>
#include <cstring>

#include "engine/elSystem.h"
#include "game/scenes.h"
#include "platform/backend.h"
#include "platform/headless/headless.h"

int main(int argc, char** argv) {
    const char* backend = std::getenv("VK_BACKEND");
    if (backend != nullptr && std::strcmp(backend, "headless") == 0) {
        pf::SelectBackend(pf::HeadlessBackend());
        pf::headless::UseRealTime(true);
        // Timed keys for tests that drive the program as a process.
        const char* script = std::getenv("VK_HEADLESS_SCRIPT");
        if (script != nullptr && !pf::headless::LoadInputScript(script)) return 2;
    } else {
        pf::SelectBackend(pf::SdlBackend());
    }
    ConnectGameToShell();
    if (FramePacing) elSystem::InitTimerResolution();
    // The command line is ignored.
    (void)argc;
    return WinMain(nullptr, nullptr, argc > 1 ? argv[1] : "", 1);
}
