// The sequencer's command strings and the music calls over the headless mixer.
#include <gtest/gtest.h>
#include <unistd.h>
#include <string>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/elSound.h"
#include "engine/elSystem.h"
#include "platform/headless/headless.h"
#include "platform/headless/headless_audio.h"
#include "platform/mci.h"
#include "platform/messages.h"
#include "support/headless_fixture.h"
#include "support/sound_fixtures.h"

using namespace fixtures;

namespace {

// One folder per test process: ctest runs the cases as parallel processes.
const std::string kFolderName = "mt" + std::to_string(getpid()) + "/";
// Points into kFolderName's buffer; that string is a namespace-scope const that never changes, so
// the pointer stays valid for the whole process.
const char* const kFolder = kFolderName.c_str();

// Gives each case a fresh folder with a short piece, a long piece, and two files the sequencer
// must reject. It also starts with audio available and no soundfont override.
class MidiTest : public HeadlessTest {
protected:
    void SetUp() override {
        HeadlessTest::SetUp();
        CloseAllSound();
        // Clears any soundfont path left by an earlier case or by the shell, so the default
        // soundfont is the one that loads.
        unsetenv("VK_SOUNDFONT");
        pf::headless::SetAudioAvailable(true);
        dir_ = std::string(elSystem::GetProgramFolder()) + kFolder;
        std::filesystem::create_directories(dir_);
        ASSERT_TRUE(WriteFile(dir_ + "short.mid", MidiNote(38)));        // about 0.2 s
        ASSERT_TRUE(WriteFile(dir_ + "long.mid", MidiNote(960, 67)));    // 5 s
        Bytes broken = MidiNote(38);
        broken[broken.size() - 5] = 0xF4;   // an undefined status byte inside the track
        ASSERT_TRUE(WriteFile(dir_ + "broken.mid", broken));
        ASSERT_TRUE(WriteFile(dir_ + "cut.mid", Truncate(MidiNote(38), 20)));
        elSound::InitMidi();
    }
    void TearDown() override {
        // Stops through the engine and then closes the alias directly. This also covers a device
        // opened by Open() without the engine. Clearing messages keeps a pending notification from
        // reaching the next case.
        elSound::StopMidi();
        pf::MciSendString("close midi", nullptr, 0, nullptr);
        unsetenv("VK_SOUNDFONT");
        std::filesystem::remove_all(dir_);
        pf::ClearMessages();
    }
    std::string Path(const char* file) const { return dir_ + file; }
    // Gives the name relative to the program folder, which is the form PlayMidi takes. The last
    // test writes to GetProgramFolder() plus a name and then plays that name.
    static std::string Name(const char* file) { return std::string(kFolder) + file; }
    // Returns the MCI error code, 0 when the alias midi is open.
    uint32_t Open(const char* file) {
        std::string command = "open \"" + Path(file) + "\" type sequencer alias midi";
        return pf::MciSendString(command.c_str(), nullptr, 0, nullptr);
    }
    static std::string Mode() {
        char reply[32] = "unset";
        // A failed status query, such as when nothing is open under the alias midi, returns
        // "error", so tests can tell no device from a stopped one.
        if (pf::MciSendString("status midi mode", reply, sizeof reply, nullptr) != 0) return "error";
        return reply;
    }
    // Pulls up to `ms` of audio in 10 ms blocks; stops early at a notification.
    // Returns the peak sample seen.
    static int Pull(int ms, bool untilNotify, bool* notified = nullptr) {
        // Holds 441 interleaved stereo frames, which is 10 ms at 44100 Hz.
        static int16_t block[2 * 441];
        int peak = 0;
        for (int t = 0; t < ms; t += 10) {
            // A short pull ends the loop, so the peak only counts full blocks.
            if (pf::headless::PullAudio(block, 441) != 441) break;
            for (int16_t s : block) peak = std::max(peak, std::abs(int(s)));
            // Checks after the block is scanned, so the block in which the piece ended still
            // counts toward the peak.
            if (untilNotify && pf::PendingMessages() > 0) {
                if (notified) *notified = true;
                break;
            }
        }
        return peak;
    }

    std::string dir_;
};

// Every failing command, whether sent with nothing open or with short.mid open, must leave the
// mode as it was. So no error may open, close or start a device as a side effect.
TEST_F(MidiTest, CommandErrorsChangeNothing) {
    struct {
        const char* command;
        uint32_t error;
    } cases[] = {
        {"", pf::MCIERR_MISSING_COMMAND_STRING},
        {"dance midi", pf::MCIERR_UNRECOGNIZED_COMMAND},
        {"play midi notify", pf::MCIERR_INVALID_DEVICE_NAME},
        {"status midi mode", pf::MCIERR_INVALID_DEVICE_NAME},
        {"open \"/no/such/file.mid\" type sequencer alias midi", pf::MCIERR_FILE_NOT_FOUND},
        {"open \"unterminated type sequencer alias midi", pf::MCIERR_NO_CLOSING_QUOTE},
        {"open \"x.mid\" type waveaudio alias midi", pf::MCIERR_INVALID_DEVICE_NAME},
        {"open \"x.mid\" type sequencer alias", pf::MCIERR_MISSING_PARAMETER},
        {"open \"x.mid\" colour blue", pf::MCIERR_UNRECOGNIZED_KEYWORD},
        {"open", pf::MCIERR_MISSING_PARAMETER},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.command);
        EXPECT_EQ(pf::MciSendString(c.command, nullptr, 0, nullptr), c.error);
        // "error" here means the failed command did not open anything under the alias midi.
        EXPECT_EQ(Mode(), "error");
    }
    EXPECT_FALSE(pf::headless::AudioIsOpen());

    ASSERT_EQ(Open("short.mid"), 0u);
    struct {
        const char* command;
        uint32_t error;
    } open[] = {
        {"seek music to start", pf::MCIERR_INVALID_DEVICE_NAME},
        {"seek midi to end", pf::MCIERR_UNRECOGNIZED_KEYWORD},
        {"play midi loudly", pf::MCIERR_UNRECOGNIZED_KEYWORD},
        {"status midi volume", pf::MCIERR_UNRECOGNIZED_KEYWORD},
        {"stop midi now", pf::MCIERR_UNRECOGNIZED_KEYWORD},
        {"open \"x.mid\" type sequencer alias other", pf::MCIERR_DEVICE_OPEN},
    };
    for (const auto& c : open) {
        SCOPED_TRACE(c.command);
        EXPECT_EQ(pf::MciSendString(c.command, nullptr, 0, nullptr), c.error);
        EXPECT_EQ(Mode(), "stopped");
    }
    // Four bytes cannot hold "stopped" and its terminator, so the reply overflows.
    char tiny[4];
    EXPECT_EQ(pf::MciSendString("status midi mode", tiny, sizeof tiny, nullptr), pf::MCIERR_PARAM_OVERFLOW);
    EXPECT_EQ(pf::MciSendString("CLOSE MIDI", nullptr, 0, nullptr), 0u);   // keywords ignore case
    EXPECT_FALSE(pf::headless::AudioIsOpen());
}

TEST_F(MidiTest, BadFilesAndMissingSoundfontFailSilently) {
    // Both malformed files are refused at open, before any soundfont is tried.
    EXPECT_EQ(Open("broken.mid"), pf::MCIERR_INVALID_FILE);
    EXPECT_EQ(Open("cut.mid"), pf::MCIERR_INVALID_FILE);
    setenv("VK_SOUNDFONT", "/no/such/font.sf2", 1);
    // With the soundfont path pointing nowhere, even the valid piece fails and nothing stays open.
    EXPECT_EQ(Open("short.mid"), pf::MCIERR_CANNOT_LOAD_DRIVER);
    EXPECT_EQ(Mode(), "error");
    EXPECT_FALSE(pf::headless::AudioIsOpen());

    // Through the engine: silent, no box, and the stop still sends its commands.
    elSound::PlayMidi(Name("broken.mid").c_str(), 1);
    // The engine still marks the piece open after the failed open. That is why StopMidi below
    // sends its stop and close, while the pulled audio stays at zero.
    EXPECT_EQ(MidiOpen, 1);
    EXPECT_EQ(Pull(100, false), 0);
    uint32_t before = pf::MciCommandCount();
    elSound::StopMidi();
    EXPECT_EQ(pf::MciCommandCount(), before + 2);
    EXPECT_EQ(pf::headless::ErrorBoxCount(), 0);
}

TEST_F(MidiTest, ASoundfontThatWillNotLoadIsNamedOnceOnStderr) {
    Bytes noise(4096);
    uint32_t seed = 12345;
    // Fixed seed and a linear congruential step keep the bytes the same on every run. The top byte
    // of each state fills the file, which is not a soundfont.
    for (uint8_t& b : noise) b = uint8_t((seed = seed * 1103515245u + 12345u) >> 24);
    ASSERT_TRUE(WriteFile(Path("noise.sf2"), noise));
    std::filesystem::create_directories(Path("folder.sf2"));
    const struct {
        const char* font;
        const char* why;
    } cases[] = {
        {"missing.sf2", "no such file"},
        {"noise.sf2", "not a soundfont"},
        {"folder.sf2", "a folder, not a file"},
    };
    // Each case uses a new path, and exactly one stderr line is expected across its three attempts
    // to load the soundfont.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.font);
        setenv("VK_SOUNDFONT", Path(c.font).c_str(), 1);
        // Each piece tries the soundfont again; the line comes with the first only.
        testing::internal::CaptureStderr();
        EXPECT_EQ(Open("short.mid"), pf::MCIERR_CANNOT_LOAD_DRIVER);
        elSound::PlayMidi(Name("long.mid").c_str(), 1);
        elSound::StopMidi();
        EXPECT_EQ(Open("long.mid"), pf::MCIERR_CANNOT_LOAD_DRIVER);
        const std::string said = testing::internal::GetCapturedStderr();
        EXPECT_EQ(said, "music: cannot load the soundfont " + Path(c.font) + ": " + c.why +
                            "; the music stays silent\n");
        EXPECT_EQ(pf::headless::ErrorBoxCount(), 0);
    }

    // The soundfont that loads says nothing.
    unsetenv("VK_SOUNDFONT");
    testing::internal::CaptureStderr();
    // The default soundfont loads quietly, so nothing reaches stderr.
    EXPECT_EQ(Open("short.mid"), 0u);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
}

TEST_F(MidiTest, PieceEndsStopsAndNotifies) {
    ASSERT_EQ(Open("short.mid"), 0u);
    ASSERT_EQ(pf::MciSendString("seek midi to start", nullptr, 0, nullptr), 0u);
    int window = 0;
    // The address of window goes out with play, and the notification must carry it back unchanged.
    ASSERT_EQ(pf::MciSendString("play midi notify", nullptr, 0, &window), 0u);
    EXPECT_EQ(Mode(), "playing");
    bool notified = false;
    // Pulls up to 3 s but stops at the first posted message. The peak above 500 shows the piece
    // was audible before it ended.
    EXPECT_GT(Pull(3000, true, &notified), 500);
    ASSERT_TRUE(notified);
    EXPECT_EQ(Mode(), "stopped");
    pf::Msg msg{};
    // Taking the message off the queue is what lets the final check expect zero pending.
    ASSERT_TRUE(pf::PeekMessage(&msg, true));
    EXPECT_EQ(msg.message, pf::MsgMciNotify);
    EXPECT_EQ(msg.wParam, uintptr_t(pf::MciNotifySuccessful));
    EXPECT_EQ(msg.window, &window);
    // Stopped: the stream is silent and nothing more is posted.
    Pull(300, false);
    EXPECT_EQ(pf::PendingMessages(), 0);
}

// StopMidi clears MidiOpen after its stop and close, so a second call finds nothing open and sends
// no command.
TEST_F(MidiTest, StopMidiTwiceSendsItsCommandsOnce) {
    elSound::PlayMidi(Name("long.mid").c_str(), 1);
    EXPECT_EQ(Mode(), "playing");
    uint32_t before = pf::MciCommandCount();
    elSound::StopMidi();
    EXPECT_EQ(pf::MciCommandCount(), before + 2);
    EXPECT_STREQ(pf::MciLastCommand(), "close midi");
    elSound::StopMidi();
    EXPECT_EQ(pf::MciCommandCount(), before + 2);
    EXPECT_EQ(MidiOpen, 0);
    EXPECT_FALSE(pf::headless::AudioIsOpen());
}

TEST_F(MidiTest, PlayMidiWhileOpenClosesTheFirstPiece) {
    elSound::PlayMidi(Name("short.mid").c_str(), 1);
    uint32_t before = pf::MciCommandCount();
    // Five commands: the first piece is stopped and closed before the second is opened, sought and
    // played.
    elSound::PlayMidi(Name("long.mid").c_str(), 1);
    // stop, close, open, seek, play
    EXPECT_EQ(pf::MciCommandCount(), before + 5);
    // Had the second open failed, the short piece would have been restarted and ended by now.
    bool notified = false;
    // 800 ms is far past the short piece's length, so an audible stream without a notification
    // means the long piece is the one playing.
    EXPECT_GT(Pull(800, true, &notified), 500);
    EXPECT_FALSE(notified);
    EXPECT_EQ(Mode(), "playing");
}

TEST_F(MidiTest, OpenCommandIsSentWhenItFitsItsBufferAndRefusedWhenCut) {
    // This is the open command with an empty file name. Adding a name's length to its size gives
    // the full command length.
    const std::string around = std::string("open \"") + elSystem::GetProgramFolder() + "\" type sequencer alias midi";
    ASSERT_LT(around.size() + kFolderName.size(), size_t(elSystem::LongTextSize - 1)) << "program folder too long";
    struct {
        size_t commandLength;
        bool sent;
    } cases[] = {
        {elSystem::LongTextSize - 1, true},   // the longest that fits with its terminator
        {elSystem::LongTextSize, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.commandLength);
        // The padding makes the command exactly commandLength characters. For example, if around
        // were 70 characters, a commandLength of 255 would give a 185-character name, folder
        // included.
        const std::string name = kFolderName + std::string(c.commandLength - around.size() - kFolderName.size(), 'n');
        ASSERT_TRUE(WriteFile(std::string(elSystem::GetProgramFolder()) + name, MidiNote(960)));
        const uint32_t before = pf::MciCommandCount();
        elSound::PlayMidi(name.c_str(), 1);
        // A cut command is never sent, so only the seek and play go out, and both fail with the
        // mode left at "error".
        EXPECT_EQ(pf::MciCommandCount(), before + (c.sent ? 3 : 2));   // open, seek, play
        EXPECT_EQ(Mode(), c.sent ? "playing" : "error");
        elSound::StopMidi();
    }
}

}  // namespace
