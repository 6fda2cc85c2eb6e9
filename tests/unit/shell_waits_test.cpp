// Wait slots, shutdown by both paths, and the two text formatters.
#include <cstring>
#include <string>

#include "support/shell_fixture.h"

namespace {

using Waits = ShellTest;

// Each out-of-range slot must return 0, raise exactly one error box with the fixed text and title,
// and leave the snapshotted timers byte for byte as they were.
TEST_F(Waits, SlotsOutsideOneToTenGiveTheBoxAndChangeNothing) {
    // Eleven 32-bit entries are copied, so the comparison covers the first 44 bytes of WaitTimers
    // and nothing beyond them.
    uint32_t before[11];
    // Slot 3 is armed first so the snapshot holds a live deadline; a stray write by a rejected
    // call would then show up as a difference.
    ASSERT_EQ(elSystem::SetWait(3, 500), 1);
    std::memcpy(before, WaitTimers, sizeof before);
    for (int slot : {0, 11, -1}) {
        // Cleared on every pass so that the count of one belongs to this slot alone.
        pf::headless::ClearErrorBoxes();
        EXPECT_EQ(elSystem::SetWait(slot, 100), 0) << slot;
        ASSERT_EQ(pf::headless::ErrorBoxCount(), 1) << slot;
        EXPECT_STREQ(pf::headless::ErrorBox(0).text, "elSystem::SetWait : ウェイトNoが範囲外です");
        EXPECT_STREQ(pf::headless::ErrorBox(0).title, "エラー発生");
        EXPECT_EQ(std::memcmp(before, WaitTimers, sizeof before), 0) << slot;
    }
}

// Every slot from 1 to 10 starts unarmed and must read 0 at every clock value, including just
// around UnarmedWait and the 32-bit maximum, so the unarmed marker never counts as a deadline the
// clock can reach.
TEST_F(Waits, UnarmedSlotNeverExpires) {
    for (uint32_t now : {0u, 1000u, UnarmedWait - 1, UnarmedWait, UnarmedWait + 1, 0xFFFFFFFFu}) {
        pf::headless::SetTimeMs(now);
        for (int slot = 1; slot <= 10; ++slot) EXPECT_EQ(elSystem::CheckWait(slot), 0) << now << " slot " << slot;
    }
}

// The deadline is inclusive: armed for 1000 ms, the slot reads 0 at 999 ms and 1 at exactly 1000
// ms. It keeps reading 1 long after, and arming slot 1 leaves slot 2 untouched.
TEST_F(Waits, ArmedSlotExpiresWhenItsDeadlineIsReached) {
    ASSERT_EQ(elSystem::SetWait(1, 1000), 1);
    pf::headless::AdvanceTimeMs(999);
    EXPECT_EQ(elSystem::CheckWait(1), 0);
    pf::headless::AdvanceTimeMs(1);
    EXPECT_EQ(elSystem::CheckWait(1), 1);
    pf::headless::AdvanceTimeMs(60000);
    EXPECT_EQ(elSystem::CheckWait(1), 1);
    EXPECT_EQ(elSystem::CheckWait(2), 0);
    ASSERT_EQ(elSystem::SetWait(1, 200), 1);   // re-arming replaces the deadline
    EXPECT_EQ(elSystem::CheckWait(1), 0);
    pf::headless::AdvanceTimeMs(200);
    EXPECT_EQ(elSystem::CheckWait(1), 1);
}

// Each test starts with the instance lock held, Esc bound to shutdown and scene 1 counting its
// frames. One ordinary frame has already run, so the loop is known to work before any shutdown
// trigger.
class Shutdown : public ShellTest {
protected:
    int framesAfterTrigger = -1;

    // Takes the lock as start-up does and counts frames from here on.
    void SetUp() override {
        ShellTest::SetUp();
        // The lock must be taken on the first try and reflected in InstanceMutex; the shutdown
        // checks later expect it back at 0.
        ASSERT_EQ(elSystem::CheckSingleInstance("VORNAKESTRIL-shutdown"), 1);
        ASSERT_EQ(InstanceMutex, 1);
        KeyCommandHandler = &ShutDownOnEsc;
        frames = 0;
        CurrentScene = 1;
        // A captureless lambda can serve as a scene function, which is why the counter it bumps is
        // a static member.
        SceneFunctions[1] = [] { ++frames; };
        // Step must report a normal frame here; the counter is then zeroed so later checks count
        // only frames after the trigger.
        ASSERT_EQ(Step(), elSystem::LoopPass::Frame);
        frames = 0;
    }

    // Runs the loop to its end; false if it does not end.
    bool RunToQuit() {
        // At most 1000 passes, so a loop that never quits fails the test instead of hanging it.
        for (int i = 0; i < 1000; ++i)
            if (elSystem::RunLoopPass() == elSystem::LoopPass::Quit) return true;
        return false;
    }

    static int frames;
};
int Shutdown::frames = 0;

// Every trigger order, including both triggers together and Esc pressed twice, must give one
// shutdown: quit code 0, no further frame, ShutdownDone 1, CloseState 2, window closed, cursor
// freed and lock released.
TEST_F(Shutdown, RunsOnceByEitherPathAndEndsTheLoop) {
    struct Path {
        const char* name;
        void (*trigger)();
    };
    const Path paths[] = {
        {"Esc", [] { pf::headless::PressKey(pf::VkEscape); }},
        {"close request", [] { pf::headless::RequestClose(); }},
        {"Esc then close request", [] {
             pf::headless::PressKey(pf::VkEscape);
             pf::headless::RequestClose();
         }},
        {"close request then Esc", [] {
             pf::headless::RequestClose();
             pf::headless::PressKey(pf::VkEscape);
         }},
        {"Esc twice", [] {
             pf::headless::PressKey(pf::VkEscape);
             pf::headless::ReleaseKey(pf::VkEscape);
             pf::headless::PressKey(pf::VkEscape);
         }},
    };
    for (const Path& path : paths) {
        SCOPED_TRACE(path.name);
        // Each path gets a fresh fixture; on the first pass this also undoes the setup the test
        // framework already ran.
        TearDown();
        SetUp();
        path.trigger();
        ASSERT_TRUE(RunToQuit());
        EXPECT_EQ(elSystem::QuitCode(), 0);
        EXPECT_EQ(frames, 0);                       // no frame after shutdown
        EXPECT_EQ(ShutdownDone, 1);
        EXPECT_EQ(CloseState, 2);
        EXPECT_FALSE(pf::headless::WindowOpen());
        EXPECT_FALSE(pf::headless::CursorConfined());
        EXPECT_EQ(InstanceMutex, 0);
        EXPECT_FALSE(pf::InstanceLockHeld());
        // A further call returns at once: what it would release stays held.
        elSystem::ClipCursorToWindow();
        EXPECT_EQ(elSystem::Shutdown(), 1);
        EXPECT_TRUE(pf::headless::CursorConfined());
        EXPECT_EQ(pf::PendingMessages(), 0);
    }
}

// Once shutdown has released the lock, taking it again under the same name must succeed.
TEST_F(Shutdown, NextCopyFindsTheLockFree) {
    pf::headless::PressKey(pf::VkEscape);
    ASSERT_TRUE(RunToQuit());
    EXPECT_EQ(elSystem::CheckSingleInstance("VORNAKESTRIL-shutdown"), 1);
}

using Formatters = HeadlessTest;

// The short form keeps at most 31 characters and the long form 255, with the terminator always
// written. The result is the written length, or -1 when the text was cut. No byte at or past the
// form's size may change.
TEST_F(Formatters, NeverOverrunAlwaysTerminateAndTellWhenTheyCut) {
    const std::string fits31(31, 'x');
    const std::string fits255(255, 'z');
    const std::string over(400, 'y');
    struct Case {
        bool longForm;
        const char* format;
        const char* arg;
        std::string expected;
        int result;
    };
    const Case cases[] = {
        {false, "%09d", nullptr, "000012345", 9},
        {false, "%s", fits31.c_str(), fits31, 31},
        {false, "%s!", fits31.c_str(), fits31, -1},   // one more is cut, and the caller is told
        {false, "%s", over.c_str(), std::string(31, 'y'), -1},
        {true, "%s", fits255.c_str(), fits255, 255},
        {true, "%s!", fits255.c_str(), fits255, -1},
        {true, "%s", over.c_str(), std::string(255, 'y'), -1},
        {true, "play %s notify", "midi", "play midi notify", 16},
        {true, "", nullptr, "", 0},
    };
    for (const Case& c : cases) {
        // Selects the size from which bytes must remain untouched. Example: "%s!" with 31 'x'
        // makes 32 characters; the short form keeps the first 31 and returns -1.
        const size_t size = c.longForm ? elSystem::LongTextSize : elSystem::ShortTextSize;
        // The 16 bytes past the long size, all filled with '#', catch an overrun by either form.
        char buffer[elSystem::LongTextSize + 16];
        std::memset(buffer, '#', sizeof buffer);
        // Cases with no string argument pass the integer 12345, so "%09d" gives "000012345", 9
        // characters.
        const int n = c.arg ? (c.longForm ? elSystem::FormatLongText(buffer, c.format, c.arg)
                                          : elSystem::FormatShortText(buffer, c.format, c.arg))
                            : (c.longForm ? elSystem::FormatLongText(buffer, c.format, 12345)
                                          : elSystem::FormatShortText(buffer, c.format, 12345));
        EXPECT_EQ(n, c.result) << c.format;
        EXPECT_EQ(std::string(buffer), c.expected) << c.format;
        for (size_t i = size; i < sizeof buffer; ++i) ASSERT_EQ(buffer[i], '#') << c.format << " wrote past " << size;
    }
}

}  // namespace
