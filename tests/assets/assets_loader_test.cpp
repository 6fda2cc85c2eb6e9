// The generated assets through the program's own loaders: the start-up load fills every
// slot without an error box, the pictures are as large as their drawers need and keyed
// black, the two effects play, and both music pieces play through the sequencer.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "engine/elSound.h"
#include "game/assets.h"
#include "game/model.h"
#include "game/scenes.h"
#include "platform/headless/headless_audio.h"
#include "platform/mci.h"
#include "platform/messages.h"
#include "assets/assets_uses.h"
#include "unit/draw_fixture.h"

using namespace assetuses;

namespace {

// Adds headless audio on top of the drawing fixture. TearDown undoes what the tests change.
class AssetLoadTest : public DrawTest {
protected:
    void SetUp() override {
        DrawTest::SetUp();
        pf::headless::SetAudioAvailable(true);
    }
    void TearDown() override {
        // This runs even when an ASSERT ends a music test early, so the midi alias never stays
        // open into the next test.
        pf::MciSendString("close midi", nullptr, 0, nullptr);
        pf::ClearMessages();
        elSound::Release();
        // The music test lowers the rate, so it is restored here.
        pf::headless::SetAudioRate(44100);
        DrawTest::TearDown();
    }
    // Exact string match on the catalogue file. -100 for an unknown name makes the callers' slot
    // >= 4 checks fail.
    static int SlotOf(const std::string& file) {
        for (int i = 0; i < Asset::Count; ++i)
            if (file == AssetCatalogue[i].file) return AssetSlots[i];
        return -100;
    }
    // Peak absolute sample over `seconds` of the mixed stream at `rate` frames a second.
    static int Peak(double seconds, int rate = 44100) {
        // Holds a tenth of a second of stereo at rates up to 44100. At 11025, frames is 1102.
        static int16_t block[2 * 4410];
        const int frames = rate / 10;
        int peak = 0;
        // One block per tenth of a second: 5.0 seconds pulls 50 blocks. A short pull returns -1.
        for (int n = int(seconds * 10); n > 0; --n) {
            if (pf::headless::PullAudio(block, frames) != frames) return -1;
            for (int i = 0; i < 2 * frames; ++i) peak = std::max(peak, std::abs(int(block[i])));
        }
        return peak;
    }
};

// Pictures take slots from 4 upward in catalogue order, 238 of them. SHOT and BOM take slots 0 and
// 1. Every rectangle a use draws must fit inside its surface.
TEST_F(AssetLoadTest, EveryFileLoadsIntoItsSlotWithoutAnErrorBox) {
    LoadAssets();
    ASSERT_EQ(pf::headless::ErrorBoxCount(), 0) << BoxText(0);
    int picture = 0;
    for (int i = 0; i < Asset::Count; ++i) {
        if (AssetCatalogue[i].kind == AssetKind::Picture) {
            EXPECT_EQ(AssetSlots[i], 4 + picture++) << AssetCatalogue[i].file;
        }
    }
    EXPECT_EQ(picture, 238);
    EXPECT_EQ(AssetSlots[Asset::SHOT], 0);
    EXPECT_EQ(AssetSlots[Asset::BOM], 1);
    for (const Use& u : kUses) {
        int slot = SlotOf(std::string("IMAGE/") + u.name + ".BMP");
        // This also rejects a name that resolves to a sound slot.
        ASSERT_GE(slot, 4) << u.name;
        for (const Rect& r : rects(u)) {
            EXPECT_GE(SurfaceTable[slot].width, r.r) << u.name;
            EXPECT_GE(SurfaceTable[slot].height, r.b) << u.name;
        }
    }
}

TEST_F(AssetLoadTest, SpritesDrawnOverTheFieldLeaveItShowingAroundTheirShapes) {
    LoadAssets();
    struct Case {
        const char* file;
        Rect src;
        int inX, inY;  // a point of the shape, relative to the rectangle
    } const cases[] = {
        {"IMAGE/MYME1.BMP", {180, 0, 240, 70}, 30, 35},
        {"IMAGE/ZAKU/SZAK2.BMP", {0, 0, 70, 80}, 35, 40},
        {"IMAGE/BOSS/BOSS71_2.BMP", {0, 0, 500, 400}, 250, 200},
        {"IMAGE/VALL301.BMP", {0, 0, 30, 30}, 15, 15},
        {"IMAGE/SPOWER1.BMP", {0, 0, 60, 60}, 30, 30},
    };
    for (const Case& c : cases) {
        FillBack(0x203040);
        const int x = FieldOffsetX + 10, y = 20;  // inside the field in every display variant
        // The pixel is read back rather than compared with the fill colour, because 16-bit builds
        // round it.
        const uint32_t field = Back(x, y);        // as the display holds it (16-bit builds round it)
        elDraw::DrawSprite(x, y, SlotOf(c.file), c.src.l, c.src.t, c.src.r, c.src.b);
        // An unchanged corner shows the black key colour was skipped. A changed inner point shows
        // the shape was drawn.
        EXPECT_EQ(Back(x, y), field) << c.file << ": the corner covers the field";
        EXPECT_NE(Back(x + c.inX, y + c.inY), field) << c.file << ": the shape is keyed out";
    }
}

TEST_F(AssetLoadTest, TheTitleSceneShowsTheGeneratedTitlePicture) {
    LoadAssets();
    SceneChanged = 1;
    UpdateTitleScene();
    // The picture fills the field from (FieldOffsetX, CentreShiftY); compare a grid of
    // its pixels with the file, allowing for a 16-bit display's rounding.
    std::vector<uint8_t> bytes;
    {
        std::FILE* f = std::fopen((std::string(elSystem::GetProgramFolder()) + "IMAGE/TITLEC.BMP").c_str(), "rb");
        ASSERT_NE(f, nullptr);
        int c;
        while ((c = std::fgetc(f)) != EOF) bytes.push_back(uint8_t(c));
        std::fclose(f);
    }
    // A 54-byte header plus 360 by 480 pixels of three bytes each.
    ASSERT_GE(bytes.size(), 54u + 360u * 480u * 3u);
    // The BMP pixel-data offset, from header bytes 10 and 11, little-endian.
    const size_t off = bytes[10] | bytes[11] << 8;
    int matched = 0, checked = 0, lit = 0;
    // A 21 by 21 grid, 441 points in all.
    for (int y = 4; y < 480; y += 23)
        for (int x = 3; x < 360; x += 17) {
            // BMP rows run bottom-up, 1080 bytes each (360 times 3, no padding). Bytes are blue,
            // green, red, so p[2] becomes the red byte.
            const uint8_t* p = &bytes[off + size_t(479 - y) * 1080 + size_t(x) * 3];
            uint32_t want = uint32_t(p[2]) << 16 | p[1] << 8 | p[0];
            uint32_t got = Back(FieldOffsetX + x, CentreShiftY + y);
            bool close = true;
            // Each channel must be within 8 of the file.
            for (int k = 0; k < 24; k += 8) close = close && std::abs(int((want >> k) & 255) - int((got >> k) & 255)) <= 8;
            matched += close;
            lit += got != 0;
            ++checked;
        }
    EXPECT_EQ(matched, checked);
    EXPECT_EQ(lit, checked) << "the title picture leaves holes in the field";
}

TEST_F(AssetLoadTest, BothEffectsPlayFromTheirSlots) {
    LoadAssets();
    for (int slot : {0, 1}) {
        EXPECT_EQ(SoundTable[slot].used, 1) << slot;
        // Drains whatever is already in the stream before the effect starts.
        Peak(0.2);
        elSound::Play(slot, -1);
        EXPECT_GT(Peak(0.1), 3000) << "sound slot " << slot;
        Peak(1.0);
        // After a second, the effect must have died away.
        EXPECT_LT(Peak(0.1), 50) << "sound slot " << slot << " is still sounding";
    }
}

TEST_F(AssetLoadTest, BothMusicPiecesPlayForMoreThanThirtySecondsAndEnd) {
    struct Case {
        const char* file;
        double minSeconds, maxSeconds;
    } const cases[] = {{"MIDI/VNKT1.MID", 60, 110}, {"MIDI/VNKTEND.MID", 45, 80}};
    // Two minutes of music are rendered: a low device rate keeps that quick.
    const int rate = 11025;
    pf::headless::SetAudioRate(rate);
    for (const Case& c : cases) {
        std::string open = std::string("open \"") + elSystem::GetProgramFolder() + c.file + "\" type sequencer alias midi";
        ASSERT_EQ(pf::MciSendString(open.c_str(), nullptr, 0, nullptr), 0u) << c.file;
        // The notify flag makes the end of the piece post a message. The loop below stops on it.
        ASSERT_EQ(pf::MciSendString("play midi notify", nullptr, 0, nullptr), 0u) << c.file;
        double played = 0;
        int quietStretches = 0;
        // Music is pulled in 5-second chunks, capped at 200 seconds. played counts whole chunks,
        // so it can exceed the true length by up to 5, which is why the upper check adds 5.
        while (pf::PendingMessages() == 0 && played < 200) {
            int peak = Peak(5.0, rate);
            ASSERT_GE(peak, 0) << c.file;
            played += 5.0;
            // The chunk in which the piece ends is not counted as quiet, because its message is
            // already pending.
            if (pf::PendingMessages() == 0 && peak < 300) ++quietStretches;
        }
        EXPECT_GT(played, 30.0) << c.file;
        // Writes the seconds played into the test report, keyed by file.
        RecordProperty(c.file, int(played));
        EXPECT_GE(played, c.minSeconds) << c.file;
        EXPECT_LE(played, c.maxSeconds + 5) << c.file << " never ended";
        EXPECT_EQ(quietStretches, 0) << c.file << " falls silent while playing";
        EXPECT_EQ(pf::MciSendString("close midi", nullptr, 0, nullptr), 0u);
        pf::ClearMessages();
    }
}

}  // namespace
