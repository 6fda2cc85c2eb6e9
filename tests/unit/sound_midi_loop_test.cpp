// A piece that ends comes back through the window procedure and starts again.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <unistd.h>

#include "engine/elSound.h"
#include "platform/headless/headless_audio.h"
#include "platform/mci.h"
#include "support/shell_fixture.h"
#include "support/sound_fixtures.h"

namespace {

// One folder per test process: ctest runs the cases side by side.
const std::string kFolder = "midi_loop_test_" + std::to_string(getpid()) + "/";

class MidiRepeat : public ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        fixtures::CloseAllSound();
        pf::headless::SetAudioAvailable(true);
        dir_ = std::string(elSystem::GetProgramFolder()) + kFolder;
        std::filesystem::create_directories(dir_);
        ASSERT_TRUE(fixtures::WriteFile(dir_ + "short.mid", fixtures::MidiNote(38)));
        elSound::InitMidi();
    }
    void TearDown() override {
        fixtures::CloseAllSound();
        std::filesystem::remove_all(dir_);
        ShellTest::TearDown();
    }
    static std::string Mode() {
        char reply[32] = {};
        pf::MciSendString("status midi mode", reply, sizeof reply, nullptr);
        return reply;
    }
    // Pulls 10 ms blocks until a message waits; returns the milliseconds pulled, -1 if none came.
    static int PullUntilMessage(int limitMs, int* peak) {
        static int16_t block[2 * 441];
        for (int t = 10; t <= limitMs; t += 10) {
            pf::headless::PullAudio(block, 441);
            for (int16_t s : block) *peak = std::max(*peak, std::abs(int(s)));
            if (pf::PendingMessages() > 0) return t;
        }
        return -1;
    }
    std::string dir_;
};

TEST_F(MidiRepeat, NotificationRestartsThePieceFromTheStart) {
    elSound::PlayMidi((kFolder + "short.mid").c_str(), 1);
    ASSERT_EQ(Mode(), "playing");
    int peak = 0;
    const int first = PullUntilMessage(3000, &peak);
    ASSERT_GT(first, 0);
    EXPECT_GT(peak, 500);
    EXPECT_EQ(Mode(), "stopped");
    HandleMessages();   // the window procedure asks the mode and loops
    EXPECT_EQ(Mode(), "playing");
    EXPECT_EQ(MidiOpen, 1);
    // From the start: the same length again, with sound again.
    peak = 0;
    const int second = PullUntilMessage(3000, &peak);
    EXPECT_NEAR(second, first, 20);
    EXPECT_GT(peak, 500);

    // Looping off: the end stops and closes the piece.
    MidiLoop = 0;
    HandleMessages();
    EXPECT_EQ(MidiOpen, 0);
    EXPECT_FALSE(pf::headless::AudioIsOpen());
}

TEST_F(MidiRepeat, StaleNotificationIsIgnoredWhilePlaying) {
    elSound::PlayMidi((kFolder + "short.mid").c_str(), 1);
    pf::PostMessage(MainWindow, pf::MsgMciNotify, pf::MciNotifySuccessful, pf::MciSequencerDeviceId);
    const uint32_t before = pf::MciCommandCount();
    HandleMessages();
    EXPECT_EQ(pf::MciCommandCount(), before + 1);   // only the status question
    EXPECT_EQ(Mode(), "playing");
}

}  // namespace
