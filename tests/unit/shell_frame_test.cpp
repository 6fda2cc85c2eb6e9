// The loop's frame bookkeeping, the frame clock, the pacer and start-up.
#include <cstring>
#include <vector>

#include "support/shell_fixture.h"

namespace {

using elSystem::LoopPass;

// One recorded scene call: which scene ran and the SceneChanged value it saw on that call.
struct SceneCall {
    int scene;
    int changed;
};
// Namespace globals outlive each test, so FrameLoop::SetUp clears calls and switchTo before every
// test; otherwise records from earlier tests would shift the indices checked below.
std::vector<SceneCall> calls;
int switchTo = 0;   // scene 1 selects this scene during its frame when non-zero

// One instantiation per scene number, so the records show which slot the loop dispatched. Only
// scene 1 acts: it selects switchTo during its own frame and then zeroes it, so the switch is
// requested exactly once.
template <int N>
void Scene() {
    calls.push_back({N, SceneChanged});
    if (N == 1 && switchTo != 0) {
        CurrentScene = switchTo;
        switchTo = 0;
    }
}

class FrameLoop : public ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        calls.clear();
        switchTo = 0;
        // Slots 1 to 4 get the recording scenes; other indices are left as the shell fixture set
        // them.
        SceneFunctions[1] = &Scene<1>;
        SceneFunctions[2] = &Scene<2>;
        SceneFunctions[3] = &Scene<3>;
        SceneFunctions[4] = &Scene<4>;
    }
};

// With PreviousScene 0 and CurrentScene 1, the first Step runs scene 1 with SceneChanged 1 and the
// second runs it with 0, so the entry is flagged on one frame only.
TEST_F(FrameLoop, FirstFrameOfASceneSeesItsEntryOnce) {
    CurrentScene = 1;
    PreviousScene = 0;
    ASSERT_EQ(Step(), LoopPass::Frame);
    ASSERT_EQ(Step(), LoopPass::Frame);
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[0].scene, 1);
    EXPECT_EQ(calls[0].changed, 1);
    EXPECT_EQ(calls[1].changed, 0);
}

// Trace: step 1 runs scene 1 (entry); step 2 runs scene 1, which selects 4 mid-frame; step 3 runs
// scene 4 with changed 1; step 4 runs scene 4 with 0. That gives four calls, with calls[2] the
// first of scene 4.
TEST_F(FrameLoop, SceneSelectedDuringAFrameStartsOnTheNext) {
    CurrentScene = 1;
    ASSERT_EQ(Step(), LoopPass::Frame);
    switchTo = 4;
    ASSERT_EQ(Step(), LoopPass::Frame);   // scene 1 finishes its frame
    ASSERT_EQ(Step(), LoopPass::Frame);
    ASSERT_EQ(Step(), LoopPass::Frame);
    ASSERT_EQ(calls.size(), 4u);
    EXPECT_EQ(calls[1].scene, 1);
    EXPECT_EQ(calls[2].scene, 4);
    EXPECT_EQ(calls[2].changed, 1);
    EXPECT_EQ(calls[3].changed, 0);
}

TEST_F(FrameLoop, ClearingPreviousSceneRestartsTheCurrentOne) {
    CurrentScene = 2;
    ASSERT_EQ(Step(), LoopPass::Frame);
    ASSERT_EQ(Step(), LoopPass::Frame);
    // Zeroing PreviousScene makes the loop treat the unchanged CurrentScene as newly entered on
    // the next frame.
    PreviousScene = 0;                      // as the title key does between frames
    ASSERT_EQ(Step(), LoopPass::Frame);
    ASSERT_EQ(calls.size(), 3u);
    EXPECT_EQ(calls[1].changed, 0);
    EXPECT_EQ(calls[2].scene, 2);
    EXPECT_EQ(calls[2].changed, 1);
}

// Zero, negative and large indices still count as a Frame pass but dispatch no scene, so calls
// stays empty.
TEST_F(FrameLoop, ScenesOutsideOneToFourRunFramesThatCallNothing) {
    for (int scene : {0, 5, -1, 1000}) {
        CurrentScene = scene;
        EXPECT_EQ(Step(), LoopPass::Frame) << scene;
    }
    EXPECT_TRUE(calls.empty());
}

TEST_F(FrameLoop, FrameSecondsSpansTheClockWrap) {
    // The millisecond clock starts 16 ms before its 32-bit wrap. After a 32 ms step, TimeMs has
    // wrapped below 100, yet FrameSeconds reads 0.032, so the elapsed time is measured across the
    // wrap instead of as a huge or negative gap.
    pf::headless::SetTimeMs(0xFFFFFFF0u);
    elSystem::ResetFrameClock();
    // In paced builds the rate is set so that the 32 ms step is due.
    if (FramePacing) elSystem::SetFrameRate(60);
    CurrentScene = 1;
    ASSERT_EQ(Step(32), LoopPass::Frame);   // 16 ms before the wrap, 16 after
    EXPECT_LT(pf::headless::TimeMs(), 100u);
    EXPECT_FLOAT_EQ(FrameSeconds, 0.032f);
}

TEST_F(FrameLoop, FirstFrameAfterReactivationDoesNotSeeTheTimeAway) {
    CurrentScene = 1;
    ASSERT_EQ(Step(), LoopPass::Frame);
    pf::headless::Activate(false);
    HandleMessages();
    EXPECT_EQ(AppActive, 0);
    const size_t before = calls.size();
    // A 5000 ms step while inactive. Full-screen builds report Waited and run no scene; window
    // builds still run a frame.
    const LoopPass away = Step(5000);
    if (BuildFullScreen) {
        // Play stands still while another application is active.
        EXPECT_EQ(away, LoopPass::Waited);
        EXPECT_EQ(calls.size(), before);
    } else {
        EXPECT_EQ(away, LoopPass::Frame);   // window builds keep running
    }
    // A minute passes while away. After reactivation, a 17 ms step yields FrameSeconds of at most
    // 0.017, so the absence is never handed to a scene as one long frame.
    pf::headless::AdvanceTimeMs(60000);
    pf::headless::Activate(true);
    ASSERT_EQ(Step(17), LoopPass::Frame);
    EXPECT_EQ(AppActive, 1);
    EXPECT_LE(FrameSeconds, 0.017f);
}

TEST_F(FrameLoop, PacedFramesAreAtLeastOnePeriodApart) {
    PacingEnabled = 1;
    ASSERT_EQ(elSystem::SetFrameRate(60), 1);
    // FramePeriod is in performance-counter ticks: the counter frequency divided by the rate.
    EXPECT_EQ(FramePeriod, int64_t(pf::CurrentBackend().PerfFrequency() / 60));
    std::vector<int64_t> due;
    // The clock advances 200 ms in 250 µs slices, and the counter is recorded whenever WaitFrame
    // reports a due frame. 200 ms holds 12 periods of about 16.7 ms, so 10 to 12 frames are
    // expected, each at least one period after the last.
    for (int us = 0; us < 200000; us += 250) {
        pf::headless::AdvanceTimeUs(250);
        if (elSystem::WaitFrame()) due.push_back(int64_t(pf::CurrentBackend().PerfCounter()));
    }
    ASSERT_GE(due.size(), 10u);
    EXPECT_LE(due.size(), 12u);
    for (size_t i = 1; i < due.size(); ++i) EXPECT_GE(due[i] - due[i - 1], FramePeriod);
    // The frame time the pacer measures is the time since its last frame.
    pf::headless::AdvanceTimeMs(17);
    ASSERT_EQ(elSystem::WaitFrame(), 1);
    pf::headless::AdvanceTimeMs(40);
    ASSERT_EQ(elSystem::WaitFrame(), 1);
    EXPECT_NEAR(FrameSeconds, 0.040f, 0.0015f);
}

TEST_F(FrameLoop, PacerStartsCountingAgainWhenTheClockGoesBack) {
    PacingEnabled = 1;
    elSystem::SetFrameRate(60);
    // After the clock goes back, WaitFrame gives 0 at once and at +10 ms, and 1 at +17 ms. The
    // pacer therefore counts a full period from the backward reading, instead of waiting for the
    // old reading to come round again.
    pf::headless::SetTimeMs(1000);          // far before the pacer's last reading
    EXPECT_EQ(elSystem::WaitFrame(), 0);
    pf::headless::AdvanceTimeMs(10);
    EXPECT_EQ(elSystem::WaitFrame(), 0);
    pf::headless::AdvanceTimeMs(7);
    EXPECT_EQ(elSystem::WaitFrame(), 1);
}

TEST_F(FrameLoop, PacedLoopKeepsASceneEntryUntilAFrameRunsIt) {
    if (!FramePacing) GTEST_SKIP() << "unpaced build: every idle pass is a frame";
    CurrentScene = 1;
    // This frame consumes scene 1's entry. The scene is then switched to 3 with PreviousScene
    // cleared, between frames.
    ASSERT_EQ(Step(17), LoopPass::Frame);
    PreviousScene = 0;
    CurrentScene = 3;
    // Each pass is 2 ms after the last, 10 ms in all, which is less than one period, so every pass
    // is NotDue and runs no scene.
    for (int i = 0; i < 5; ++i) {
        pf::headless::AdvanceTimeMs(2);
        EXPECT_EQ(elSystem::RunLoopPass(), LoopPass::NotDue);
    }
    // The first due frame runs scene 3 with changed 1, so the not-due passes left the entry
    // pending.
    ASSERT_EQ(Step(10), LoopPass::Frame);
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[1].scene, 3);
    EXPECT_EQ(calls[1].changed, 1);
}

TEST_F(FrameLoop, WindowBuildHidesTheCursorOverTheClientAreaOnly) {
    if (BuildFullScreen) GTEST_SKIP() << "full-screen build: the cursor is never shown over the window";
    // (100, 100) lies inside the 360-wide client area, so the cursor is hidden there.
    pf::headless::MoveMouse(100, 100);
    ASSERT_EQ(Step(), LoopPass::Frame);
    EXPECT_EQ(CursorShown, 0);
    EXPECT_FALSE(pf::headless::CursorVisible());
    // x = 360 is one past the last client column.
    pf::headless::MoveMouse(360, 10);       // right edge is outside
    ASSERT_EQ(Step(), LoopPass::Frame);
    EXPECT_EQ(CursorShown, 1);
    EXPECT_TRUE(pf::headless::CursorVisible());
    pf::headless::MoveMouse(0, 0);
    ASSERT_EQ(Step(), LoopPass::Frame);
    // After the pointer is back inside, at (0, 0), deactivating shows the cursor even though it
    // still lies over the client area.
    pf::headless::Activate(false);          // deactivation shows it again
    HandleMessages();
    EXPECT_EQ(CursorShown, 1);
    EXPECT_TRUE(pf::headless::CursorVisible());
}

// WinMain itself, run to its end: the start-up hook presses Esc.
class StartUp : public HeadlessTest {
protected:
    void SetUp() override {
        HeadlessTest::SetUp();
        // A DISPLAY name unique to this process. Hooks are cleared both here and in TearDown, so
        // startup or key handlers left by other tests never run inside WinMain.
        char display[64];
        std::snprintf(display, sizeof display, ":vk-unit-%d", int(getpid()));
        setenv("DISPLAY", display, 1);
        ShellTest::ClearHooks();
    }
    void TearDown() override {
        ShellTest::ClearHooks();
        pf::headless::Reset();
    }
};

TEST_F(StartUp, OpensTheWindowRunsTheLoopAndEndsOnEsc) {
    // The lambda captures nothing, so the counter it bumps must be static; it is reset here so the
    // count covers this run only.
    static int startups;
    startups = 0;
    // The hook picks scene 1 and presses Esc, so ShutDownOnEsc ends the loop on its first pass.
    // Passing means WinMain returned 0, the window closed, CloseState reached 2 and the instance
    // lock was released.
    StartupFunction = [] {
        ++startups;
        CurrentScene = 1;
        pf::headless::PressKey(pf::VkEscape);
    };
    KeyCommandHandler = &ShellTest::ShutDownOnEsc;
    EXPECT_EQ(WinMain(nullptr, nullptr, "ignored", 1), 0);
    EXPECT_EQ(startups, 1);
    const pf::WindowSpec& spec = pf::headless::LastWindowSpec();
    EXPECT_STREQ(spec.title, "VORNAKESTRIL");
    EXPECT_EQ(spec.fullScreen, BuildFullScreen != 0);
    // A window build's client area is 360 pixels wide; full screen uses the build's screen width.
    EXPECT_EQ(spec.clientWidth, BuildFullScreen ? BuildScreenWidth : 360);
    EXPECT_EQ(spec.clientHeight, BuildScreenHeight);
    EXPECT_NE(spec.iconRgba, nullptr);
    EXPECT_EQ(spec.iconSize, 32);
    EXPECT_EQ(WindowOptions, BuildFullScreen ? 0 : 3);
    EXPECT_FALSE(pf::headless::WindowOpen());
    EXPECT_EQ(CloseState, 2);
    EXPECT_FALSE(pf::InstanceLockHeld());
}

TEST_F(StartUp, NoDisplayIsAFailureAndFreesTheLock) {
    // With no display, WinMain must fail, print the message on stderr, and leave neither the lock
    // nor InstanceMutex set.
    pf::headless::SetDisplayAvailable(false);
    testing::internal::CaptureStderr();
    EXPECT_NE(WinMain(nullptr, nullptr, "", 1), 0);
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("no display could be opened"), std::string::npos) << err;
    EXPECT_FALSE(pf::InstanceLockHeld());
    EXPECT_EQ(InstanceMutex, 0);
}

TEST_F(StartUp, SecondCopyAsksTheFirstToComeForwardAndStops) {
    // The parent takes the lock first, so the child's check must find it held.
    ASSERT_EQ(elSystem::CheckSingleInstance("VORNAKESTRIL-unit"), 1);
    ASSERT_TRUE(pf::InstanceLockHeld());
    // Another process would bind the same name; here a second socket does.
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // A forked child inherits the parent's socket. Releasing it first means the child's check
        // sees the name as taken by another copy and returns 0, which the child reports as exit
        // status 0.
        pf::ReleaseInstanceLock();   // the parent's lock, inherited: this copy must not count it as its own
        _exit(elSystem::CheckSingleInstance("VORNAKESTRIL-unit") == 0 ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    pf::Msg ignored;
    // The raise request arrives asynchronously. Messages are pumped up to 100 times, 1 ms apart,
    // until a raise is seen, and then exactly one is expected.
    for (int i = 0; i < 100 && pf::headless::RaiseCount() == 0; ++i) {
        pf::PeekMessage(&ignored, false);
        usleep(1000);
    }
    EXPECT_EQ(pf::headless::RaiseCount(), 1);
    // The lock and InstanceMutex are cleared so that later tests start without an instance lock.
    pf::ReleaseInstanceLock();
    InstanceMutex = 0;
}

}  // namespace
