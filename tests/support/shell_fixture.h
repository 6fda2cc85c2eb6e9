// A fixture with the shell's window open on the headless backend, and helpers
// that drive the message loop one pass at a time.
#pragma once

#include <cstdlib>
#include <cstdio>
#include <sys/wait.h>
#include <unistd.h>

#include "engine/elSystem.h"
#include "platform/instance.h"
#include "platform/messages.h"
#include "support/headless_fixture.h"

class ShellTest : public HeadlessTest {
public:
    static void ClearHooks() {
        for (auto& f : SceneFunctions) f = nullptr;
        StartupFunction = nullptr;
        KeyCommandHandler = nullptr;
    }

    // The shell's side of the game's Esc command, for tests that quit with Esc.
    static void ShutDownOnEsc(int virtualKey) {
        if (virtualKey == pf::VkEscape) elSystem::Shutdown();
    }

protected:
    void SetUp() override {
        HeadlessTest::SetUp();
        // A session of our own, so a running copy of the program cannot hold our lock.
        char display[64];
        std::snprintf(display, sizeof display, ":vk-unit-%d", int(getpid()));
        setenv("DISPLAY", display, 1);
        ClearHooks();
        elSystem::Initialize();
        pf::SetWindowProc(&elSystem::WindowProc);
        if (!BuildFullScreen) {
            WindowOptions = 3;
            FullScreen = 0;
        }
        MainWindow = OpenGameWindow();
        ASSERT_NE(MainWindow, nullptr);
        elSystem::InitWaits();
        if (FramePacing) elSystem::InitTimerResolution();
        elSystem::ResetFrameClock();
        HandleMessages();
    }

    void TearDown() override {
        ClearHooks();
        pf::ReleaseInstanceLock();
        InstanceMutex = 0;
        pf::headless::Reset();
    }

    // Handles every waiting message through the loop, as the passes before a
    // frame do. True when the quit message was among them.
    bool HandleMessages() {
        for (int guard = 0; guard < 10000 && pf::PendingMessages() > 0; ++guard) {
            if (elSystem::RunLoopPass() == elSystem::LoopPass::Quit) return true;
        }
        return false;
    }

    // Advances the clock, handles the messages, then runs one more pass.
    elSystem::LoopPass Step(uint32_t ms = 17) {
        pf::headless::AdvanceTimeMs(ms);
        if (HandleMessages()) return elSystem::LoopPass::Quit;
        return elSystem::RunLoopPass();
    }
};
