// The sound table over the headless mixer: loading, copies in turn, refusals and bad files.
#include <gtest/gtest.h>
#include <unistd.h>
#include <string>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/elSound.h"
#include "engine/elSystem.h"
#include "platform/dsound.h"
#include "platform/headless/headless.h"
#include "platform/headless/headless_audio.h"
#include "platform/resources.h"
#include "support/headless_fixture.h"
#include "support/sound_fixtures.h"

using namespace fixtures;

namespace {

// One folder per test process: ctest runs the cases as parallel processes.
// Short: a name over 30 characters is refused.
const std::string kFolderName = "snd" + std::to_string(getpid()) + "/";
// Points into kFolderName's buffer; both are defined at namespace scope in this order, so
// kFolderName is built first and lives as long as the process.
const char* const kFolder = kFolderName.c_str();

// Each test starts with a fresh folder under the program folder that holds beep.wav, with audio
// available, the sound system initialised and the table emptied. TearDown undoes this in reverse:
// it releases sound, drops added resources, deletes the folder and leaves audio available for
// whatever runs next.
class SoundTableTest : public HeadlessTest {
protected:
    void SetUp() override {
        HeadlessTest::SetUp();
        // Closes whatever sound state an earlier test left, before Initialize runs, so Initialize
        // starts from this test's state only.
        CloseAllSound();
        pf::headless::SetAudioAvailable(true);
        dir_ = std::string(elSystem::GetProgramFolder()) + kFolder;
        std::filesystem::create_directories(dir_);
        // Every test that loads from disk loads this file through Name("beep.wav").
        Write("beep.wav", SimpleWav(2000));
        elSound::Initialize();
        // Emptied after Initialize, so the first load of every test is expected in slot 0.
        elSound::ResetTable();
    }
    void TearDown() override {
        elSound::Release();
        pf::ClearAddedResources();
        std::filesystem::remove_all(dir_);
        pf::headless::SetAudioAvailable(true);
    }
    void Write(const char* name, const Bytes& bytes) { ASSERT_TRUE(WriteFile(dir_ + name, bytes)); }
    // Gives the folder-relative form "snd<pid>/file" that LoadObject takes; with "beep.wav" it
    // stays under the 30-character limit.
    static std::string Name(const char* file) { return std::string(kFolder) + file; }

    // Peak absolute sample over `frames` pulled frames.
    static int Peak(int frames) {
        // Interleaved stereo, so 4096 frames take 2 * 4096 samples; the block is static and reused
        // across calls.
        static int16_t block[2 * 4096];
        int peak = 0;
        while (frames > 0) {
            int n = frames < 4096 ? frames : 4096;
            // Returns -1 when fewer frames than asked come back, as when the output is closed.
            if (pf::headless::PullAudio(block, n) != n) return -1;
            // Both channels are scanned, so a sound in either one raises the peak.
            for (int i = 0; i < 2 * n; ++i) peak = std::max(peak, std::abs(int(block[i])));
            frames -= n;
        }
        return peak;
    }
    // Text of the most recently shown error box, or an empty string when none has been shown.
    static std::string LastBox() {
        int n = pf::headless::ErrorBoxCount();
        return n ? pf::headless::ErrorBox(n - 1).text : "";
    }

    std::string dir_;
};

TEST_F(SoundTableTest, LoadsIntoSlotsInOrderAndMixesOnlyAfterPlay) {
    // Initialize with audio available leaves SoundReady at 1.
    EXPECT_EQ(SoundReady, 1);
    EXPECT_EQ(elSound::LoadObject(Name("beep.wav").c_str(), 1), 0);
    EXPECT_EQ(elSound::LoadObject(Name("beep.wav").c_str(), 1), 1);
    // Loading alone puts nothing into the mix: 1000 pulled frames stay silent until a Play.
    EXPECT_EQ(Peak(1000), 0);
    elSound::Play(-1, -1);       // a failed load's slot plays nothing
    elSound::Play(5, -1);        // nor does an empty slot
    EXPECT_EQ(Peak(1000), 0);
    elSound::Play(0, -1);
    EXPECT_GT(Peak(500), 1000);
    EXPECT_EQ(pf::headless::ErrorBoxCount(), 0);
}

TEST_F(SoundTableTest, CopyCountTenAcceptedElevenRefused) {
    EXPECT_EQ(elSound::LoadObject(Name("beep.wav").c_str(), 10), 0);
    // A count of 10 is kept and fills copies[0] through copies[9].
    EXPECT_EQ(SoundTable[0].copyCount, 10);
    EXPECT_NE(SoundTable[0].copies[9], nullptr);
    EXPECT_EQ(elSound::LoadObject(Name("beep.wav").c_str(), 11), -1);
    EXPECT_EQ(LastBox(), "elSound::LoadObject : ミックス数が多過ぎます");
    // The refused load of 11 copies does not claim slot 1, the next free one.
    EXPECT_EQ(SoundTable[1].used, 0);
}

TEST_F(SoundTableTest, SeventyFirstLoadFindsNoSlot) {
    // Each load takes the next slot and returns its index, until every slot is filled.
    for (int i = 0; i < SoundTableSize; ++i) ASSERT_EQ(elSound::LoadObject(Name("beep.wav").c_str(), 1), i);
    EXPECT_EQ(pf::headless::ErrorBoxCount(), 0);
    EXPECT_EQ(elSound::LoadObject(Name("beep.wav").c_str(), 1), -1);
    EXPECT_EQ(LastBox(), "elSound::LoadObject : オブジェクト数が多過ぎます");
}

// Three copies of one slot: each Play starts the next copy in turn, wrapping back to copy 0, and
// copies started earlier keep playing on.
TEST_F(SoundTableTest, CopiesPlayInTurn) {
    ASSERT_EQ(elSound::LoadObject(Name("beep.wav").c_str(), 3), 0);
    pf::SoundBuffer** copies = SoundTable[0].copies;
    auto position = [&](int k) {
        uint32_t play = 0;
        copies[k]->GetCurrentPosition(&play, nullptr);
        return play;
    };
    auto playing = [&](int k) {
        uint32_t status = 0;
        copies[k]->GetStatus(&status);
        return (status & pf::DSBSTATUS_PLAYING) != 0;
    };
    // Each play starts the next copy; the fourth restarts copy 0 from its beginning.
    const int expected[] = {0, 1, 2, 0};
    for (int round = 0; round < 4; ++round) {
        elSound::Play(0, -1);
        const int k = expected[round];
        EXPECT_TRUE(playing(k)) << round;
        EXPECT_EQ(position(k), 0u) << round;
        for (int other = 0; other < 3; ++other)
            if (other != k && round >= other && !(round == 3 && other == 0)) {
                EXPECT_GT(position(other), 0u) << round;
            }
        // Pulling 200 frames runs the mixer, which moves every playing copy past position 0 before
        // the next round.
        Peak(200);
    }
    // After plays of copies 0, 1, 2 and 0, the next copy in turn is 1.
    EXPECT_EQ(SoundTable[0].currentCopy, 1);
}

TEST_F(SoundTableTest, BadFilesGiveTheBoxAndLoadingGoesOn) {
    Write("trunc.wav", Truncate(SimpleWav(2000), 60));
    Write("adpcm.wav", Riff({Chunk("fmt ", AdpcmFormat(2)), Chunk("data", Bytes(256, 3))}));
    Write("empty.wav", Riff({Chunk("fmt ", PcmFormat(1, 22050, 16)), Chunk("data", Bytes{})}));
    struct {
        const char* file;
        const char* box;
    } cases[] = {
        {"trunc.wav", "elSound::LoadObject : WAVEリソースが見つかりません"},
        {"missing.wav", "elSound::LoadObject : WAVEリソースが見つかりません"},
        {"adpcm.wav", "elSound::LoadObject : サウンドバッファが生成できません"},
        {"empty.wav", "elSound::LoadObject : サウンドバッファが生成できません"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        EXPECT_EQ(elSound::LoadObject(Name(c.file).c_str(), 2), -1);
        EXPECT_EQ(LastBox(), c.box);
        // A failed load leaves slot 0 free, so the failures use up no slot.
        EXPECT_EQ(SoundTable[0].used, 0);
    }
    EXPECT_EQ(pf::LiveSoundBuffers(), 0);   // nothing made for a failed load stays behind
    // After four failures the first good load still gets slot 0.
    EXPECT_EQ(elSound::LoadObject(Name("beep.wav").c_str(), 1), 0);
}

TEST_F(SoundTableTest, FailureOnALaterCopyGivesBackTheCopiesBeforeIt) {
    // Take every buffer the device has, then give one back: a load of two
    // copies makes its first and fails on its second.
    const Bytes wav = SimpleWav(100);
    // In the canonical layout the format bytes start at offset 20: the 12-byte RIFF header plus
    // the 8-byte "fmt " chunk header.
    const pf::WaveFormat* format = reinterpret_cast<const pf::WaveFormat*>(wav.data() + 20);
    // 200 bytes hold the 100 frames of SimpleWav(100), which the WAV tests read back as 200 data
    // bytes.
    pf::SoundBufferDesc desc{36, pf::DSBCAPS_STATIC, 200, 0, format};
    std::vector<pf::SoundBuffer*> taken;
    // A buffer is pushed only after a successful create, because push_back sits in the loop's
    // step; the 100000 cap ends the loop if creation never fails.
    for (pf::SoundBuffer* buffer = nullptr; taken.size() < 100000; taken.push_back(buffer))
        if (SoundDevice->CreateSoundBuffer(&desc, &buffer, nullptr) != pf::DS_OK) break;
    ASSERT_FALSE(taken.empty());
    // Giving back exactly one buffer lets the load make its first copy and fail on its second.
    taken.back()->Release();
    taken.pop_back();
    const int live = pf::LiveSoundBuffers();

    EXPECT_EQ(elSound::LoadObject(Name("beep.wav").c_str(), 2), -1);
    EXPECT_EQ(LastBox(), "elSound::LoadObject : サウンドバッファが生成できません");
    // The live count matches the count before the load, so the first copy, made and then given
    // back, does not stay alive.
    EXPECT_EQ(pf::LiveSoundBuffers(), live);
    EXPECT_EQ(SoundTable[0].used, 0);
    // The slot keeps no pointer to the copy that was given back.
    EXPECT_EQ(SoundTable[0].copies[0], nullptr);
    for (pf::SoundBuffer* buffer : taken) buffer->Release();
    // With every buffer returned, the same two-copy load succeeds in slot 0.
    EXPECT_EQ(elSound::LoadObject(Name("beep.wav").c_str(), 2), 0);
}

// Names with no folder are found as embedded resources; both the WAVE type and the RCDATA type
// load.
TEST_F(SoundTableTest, ResourceFallBack) {
    const Bytes wav = SimpleWav(500);
    pf::AddResource("ONLYWAVE", "WAVE", wav.data(), wav.size());
    pf::AddResource("ONLYDATA", "RCDATA", wav.data(), wav.size());
    Bytes lying = wav;
    // In the canonical layout the data chunk's id sits at offsets 36 to 39 and its little-endian
    // size at 40 to 43. For 500 frames (1000 bytes, 0x3E8) this makes the size 0xFFFF, or 65535.
    lying[40] = 0xFF;   // the data size claims more than the resource holds
    lying[41] = 0xFF;
    pf::AddResource("LYING", "WAVE", lying.data(), lying.size());
    // Thirty bytes end inside the format chunk, whose fields start at offset 20 and need at least
    // 16 bytes.
    pf::AddResource("SHORT", "WAVE", wav.data(), 30);

    EXPECT_EQ(elSound::LoadObject("ONLYWAVE", 1), 0);
    EXPECT_EQ(elSound::LoadObject("ONLYDATA", 1), 1);
    EXPECT_EQ(pf::headless::ErrorBoxCount(), 0);
    elSound::Play(1, -1);
    EXPECT_GT(Peak(300), 1000);
    EXPECT_EQ(elSound::LoadObject("LYING", 1), -1);
    EXPECT_EQ(elSound::LoadObject("SHORT", 1), -1);
    // One box for each failed load; the two loads that succeeded showed none.
    EXPECT_EQ(pf::headless::ErrorBoxCount(), 2);
    EXPECT_EQ(LastBox(), "elSound::LoadObject : WAVEリソースが見つかりません");
}

TEST_F(SoundTableTest, OverlongNameKeepsTheSlotButReturnsFailure) {
    const Bytes wav = SimpleWav(100);
    const char* name = "A_RESOURCE_NAME_OF_THIRTYONE_CH";   // 31 characters
    pf::AddResource(name, "WAVE", wav.data(), wav.size());
    EXPECT_EQ(elSound::LoadObject(name, 1), -1);
    EXPECT_EQ(LastBox(), "elSound::LoadObject : ファイル名またはリソース名が長すぎます");
    // The overlong name is refused with a box, yet slot 0 is still marked used, so the next load
    // goes to slot 1.
    EXPECT_EQ(SoundTable[0].used, 1);
    EXPECT_EQ(elSound::LoadObject(Name("beep.wav").c_str(), 1), 1);
}

TEST_F(SoundTableTest, ReleaseGivesBackEveryBuffer) {
    elSound::LoadObject(Name("beep.wav").c_str(), 4);
    elSound::LoadObject(Name("beep.wav").c_str(), 2);
    // Four copies plus two copies make six live buffers.
    EXPECT_EQ(pf::LiveSoundBuffers(), 6);
    elSound::Release();
    EXPECT_EQ(pf::LiveSoundBuffers(), 0);
    // Release also closes the output and clears the copy pointers.
    EXPECT_FALSE(pf::headless::AudioIsOpen());
    EXPECT_EQ(SoundTable[0].copies[0], nullptr);
    // Nothing is left to play or load into.
    EXPECT_EQ(elSound::Play(0, -1), 0);
    // After Release, a play returns 0 and a load returns -1, and neither shows a box.
    EXPECT_EQ(elSound::LoadObject(Name("beep.wav").c_str(), 1), -1);
    EXPECT_EQ(pf::headless::ErrorBoxCount(), 0);
}

// A plain test with no fixture: it picks the headless backend and resets it itself, turns audio
// off, and at the end turns audio back on for later tests.
TEST(SoundWithoutDevice, RunsSilentlyWithoutAMessage) {
    pf::SelectBackend(pf::HeadlessBackend());
    pf::headless::Reset();
    CloseAllSound();
    pf::headless::SetAudioAvailable(false);
    // With no device, Initialize returns 0 and leaves SoundReady at 0. Loading, playing and
    // releasing then do nothing and show no message.
    EXPECT_EQ(elSound::Initialize(), 0);
    EXPECT_EQ(SoundReady, 0);
    elSound::ResetTable();
    EXPECT_EQ(elSound::LoadObject("SOUND/SHOT.WAV", 1), -1);
    elSound::Play(0, -1);
    elSound::Release();
    EXPECT_EQ(pf::headless::ErrorBoxCount(), 0);
    pf::headless::SetAudioAvailable(true);
}

}  // namespace
