// Whole-game tests on the headless backend: the program's start-up without its
// loop, then frames run one at a time through the shell's loop pass, 1/60 s of
// virtual time apart, with keys scripted between them.
//
// The test program lives beside the game's executable, so it loads the same
// pictures, sounds and music.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>

#include "engine/elDraw.h"
#include "engine/elSound.h"
#include "engine/elSystem.h"
#include "game/assets.h"
#include "game/model.h"
#include "game/scenes.h"
#include "game/stage_pools.h"
#include "platform/backend.h"
#include "platform/ddraw.h"
#include "platform/headless/headless.h"
#include "platform/headless/headless_video.h"
#include "platform/mci.h"
#include "platform/messages.h"
#include "support/fire_keys.h"
#include "support/headless_fixture.h"

class SceneTest : public testing::Test {
protected:
    static constexpr uint64_t FrameMicroseconds = 16667;

    void SetUp() override {
        pf::SelectBackend(pf::HeadlessBackend());
        pf::headless::Reset();
        pf::headless::ResetVideo();
        ConnectGameToShell();
        StartProgram();
    }

    void TearDown() override {
        if (!ShutdownDone) elSystem::Shutdown();
        // Let the close path destroy the window and post its quit message.
        for (int i = 0; i < 100 && pf::PendingMessages() > 0; ++i) {
            if (elSystem::RunLoopPass() == elSystem::LoopPass::Quit) break;
        }
        pf::ClearMessages();
        // The program leaves its music to the end of the process, which a test
        // does not reach; without this the next test would start with it playing.
        pf::MciCloseAll();
    }

    // A fresh program, for tests that walk a table of cases.
    void Restart() {
        TearDown();
        SetUp();
    }

    // WinMain up to its loop: shell state, window, the game's start-up, clock.
    static void StartProgram() {
        elSystem::Initialize();
        pf::SetWindowProc(&elSystem::WindowProc);
        MainWindow = OpenGameWindow();
        ASSERT_NE(MainWindow, nullptr);
        StartupFunction();
        elSystem::ResetFrameClock();
        pf::headless::Activate(true);
        DrainMessages();
    }

    // Hands every waiting message to the window procedure; false once the
    // quit message has ended the loop.
    static bool DrainMessages() {
        for (int i = 0; i < 10000 && pf::PendingMessages() > 0; ++i) {
            if (elSystem::RunLoopPass() == elSystem::LoopPass::Quit) return false;
        }
        return true;
    }

    // Advances the clock by one frame's time and runs loop passes until a frame
    // has run. Returns false when the loop ended instead.
    static bool RunFrame() {
        pf::headless::AdvanceTimeUs(FrameMicroseconds);
        for (int i = 0; i < 10000; ++i) {
            switch (elSystem::RunLoopPass()) {
            case elSystem::LoopPass::Frame: return true;
            case elSystem::LoopPass::Quit: return false;
            case elSystem::LoopPass::NotDue: pf::headless::AdvanceTimeUs(100); break;
            default: break;
            }
        }
        ADD_FAILURE() << "no frame ran";
        return false;
    }

    static void RunFrames(int n) {
        for (int i = 0; i < n; ++i) ASSERT_TRUE(RunFrame());
    }

    // Title to stage one: Enter on the title, then frames until the dissolve is over.
    static void StartGame() {
        ASSERT_TRUE(RunFrame());   // the title's first frame
        ASSERT_TRUE(HoldForFrame(Key::Enter));
        ASSERT_EQ(CurrentScene, Scene::StageOne);
        RunFrames(TitleToStageSteps);
        ASSERT_EQ(TransitionStep, 0);
    }

public:
    // A key's press and release before the next frame: enough for the commands
    // that act on the key-down (Esc, S, T), which run between frames.
    static void Tap(int key) {
        pf::headless::PressKey(key);
        pf::headless::ReleaseKey(key);
    }

    // A key held through one frame, for code that reads LastKey in its frame
    // (the title, the continue answer): the release clears LastKey again.
    static bool HoldForFrame(int key) {
        pf::headless::PressKey(key);
        const bool ran = RunFrame();
        pf::headless::ReleaseKey(key);
        return ran;
    }

    // Pixel of a surface in its own format.
    static uint32_t RawPixel(pf::Surface* surface, int x, int y) {
        const uint8_t* row = surface->Bits() + size_t(y) * size_t(surface->Pitch());
        if (surface->BitsPerPixel() == 16) {
            uint16_t v;
            std::memcpy(&v, row + 2 * x, 2);
            return v;
        }
        uint32_t v;
        std::memcpy(&v, row + 4 * x, 4);
        return v & 0x00FFFFFFu;
    }

    static pf::Surface* Picture(int asset) { return SurfaceTable[AssetSlots[asset]].surface; }

    // Pixels of the picture's source rectangle (0, 0, width, height) that the
    // last presented frame does not show at (x, y). Black is the colour key, so
    // it must show whatever lay under it; the callers put the picture on black.
    static int PresentedMismatches(int asset, int x, int y, int width, int height) {
        pf::Surface* picture = Picture(asset);
        int mismatches = 0;
        for (int row = 0; row < height; ++row)
            for (int col = 0; col < width; ++col)
                if (RawPixel(picture, col, row) != pf::headless::LastFrameRawPixel(x + col, y + row)) ++mismatches;
        return mismatches;
    }

    static int NonBlackPixels(int asset, int width, int height) {
        pf::Surface* picture = Picture(asset);
        int n = 0;
        for (int row = 0; row < height; ++row)
            for (int col = 0; col < width; ++col) n += RawPixel(picture, col, row) != 0;
        return n;
    }
};
