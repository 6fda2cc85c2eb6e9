// The start-up load on the headless backend: pictures and sounds supplied as
// resources, so the test needs no files beside the program.
#include <string>
#include <vector>

#include "engine/elSound.h"
#include "game/assets.h"
#include "game/model.h"
#include "platform/headless/headless_audio.h"
#include "support/catalogue_transcription.h"
#include "support/sound_fixtures.h"
#include "unit/draw_fixture.h"

namespace {

class LoadAssetsTest : public DrawTest {
protected:
    void SetUp() override {
        DrawTest::SetUp();
        pf::headless::SetAudioAvailable(true);
        picture_ = Solid(2, 2, 0x000000);
        sound_ = fixtures::SimpleWav(200);
    }
    void TearDown() override {
        elSound::Release();
        DrawTest::TearDown();
    }
    // Every catalogue file but `missing`, as a resource under its full path so
    // that it wins over any file of that name beside the program.
    void Supply(int missing = -1) {
        for (int i = 0; i < Asset::Count; ++i) {
            if (i == missing) continue;
            const AssetEntry& entry = AssetCatalogue[i];
            if (entry.kind == AssetKind::Picture)
                pf::AddResource(Path(entry.file).c_str(), "BITMAP", picture_.data(), picture_.size());
            else
                pf::AddResource(entry.file, "WAVE", sound_.data(), sound_.size());
        }
    }

    std::vector<uint8_t> picture_;
    fixtures::Bytes sound_;
};

TEST_F(LoadAssetsTest, EveryFileTakesItsSlotInCatalogueOrder) {
    HighScore = 123456;
    CurrentScene = 3;
    PreviousScene = 3;
    Paused = 7;
    Supply();

    LoadAssets();

    EXPECT_EQ(pf::headless::ErrorBoxCount(), 0);
    // What was loaded, in what order, held against the transcribed catalogue
    // rather than the program's own table: pictures take surface entries 4,
    // 5, 6 ... and the two sounds sound slots 0 and 1, in catalogue order.
    const CatalogueTranscription transcription = ReadCatalogueTranscription();
    ASSERT_EQ(transcription.error, "");
    ASSERT_EQ(int(transcription.entries.size()), Asset::Count);
    int entry = 4, sound = 0;
    for (int i = 0; i < Asset::Count; ++i) {
        const TranscribedAsset& file = transcription.entries[i];
        SCOPED_TRACE(testing::Message() << "load " << i << ": " << file.file);
        if (file.kind == AssetKind::Sound) {
            ASSERT_EQ(AssetSlots[i], sound++);
            continue;
        }
        ASSERT_EQ(AssetSlots[i], entry++);
        ASSERT_STREQ(SurfaceTable[AssetSlots[i]].name, file.file.c_str());
    }
    EXPECT_EQ(entry, 242);
    EXPECT_EQ(sound, 2);
    EXPECT_NE(AssetSlots[Asset::VAL402], AssetSlots[Asset::VAL402Again]);

    EXPECT_EQ(ClipRect[0], FieldOffsetX);
    EXPECT_EQ(ClipRect[1], 0);
    EXPECT_EQ(ClipRect[2], FieldOffsetX + 360);
    EXPECT_EQ(ClipRect[3], BuildScreenHeight);

    EXPECT_EQ(HighScore, 500);
    EXPECT_EQ(PlayerEnergy, StartEnergy);
    EXPECT_EQ(PlayerX, float(150 + FieldOffsetX));
    EXPECT_EQ(Paused, 7);   // a new game's reset only; the stage state waits for Enter
    EXPECT_EQ(CurrentScene, 1);
    EXPECT_EQ(PreviousScene, 0);
}

TEST_F(LoadAssetsTest, AMissingFileGivesOneBoxAndLoadingGoesOn) {
    struct Case { int missing; int failedSlot; };
    for (const Case& c : {Case{Asset::TITLEC, 0}, Case{Asset::SHOT, -1}}) {
        SCOPED_TRACE(AssetCatalogue[c.missing].file);
        pf::ClearAddedResources();
        pf::headless::ClearErrorBoxes();
        elSound::Release();
        elDraw::Release();
        Supply(c.missing);

        LoadAssets();

        ASSERT_EQ(pf::headless::ErrorBoxCount(), 1);
        const char* loader = c.failedSlot == 0 ? "elDraw::LoadObject : " : "elSound::LoadObject : ";
        EXPECT_EQ(BoxText(0).rfind(loader, 0), 0u) << BoxText(0);
        EXPECT_EQ(AssetSlots[c.missing], c.failedSlot);
        // The files after it still load.
        EXPECT_GT(AssetSlots[Asset::CONTINU1], 0);
        EXPECT_GE(AssetSlots[Asset::BOM], 0);
        EXPECT_EQ(HighScore, 500);
        EXPECT_EQ(CurrentScene, 1);
    }
}

}  // namespace
