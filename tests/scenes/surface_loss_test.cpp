// Every surface lost at once, as when another program takes the display over:
// in the middle of stage one, and during the dissolve from the title into it.
// The frame that meets the loss misses what it drew before the pictures came
// back; the pictures are read again into the slots they had; play goes on; and
// the frames after are the frames an undisturbed game shows.
//
// Each case plays the same game twice from the same seed on the virtual clock:
// once undisturbed, to record what each frame should be, and once with the loss.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <iterator>

#include "scenes/scene_fixture.h"

namespace {

constexpr int RecordedFrames = 48;

uint64_t FrameHash() {
    uint64_t h = 1469598103934665603ull;
    const int w = pf::headless::LastFrameWidth(), ht = pf::headless::LastFrameHeight();
    for (int y = 0; y < ht; ++y)
        for (int x = 0; x < w; ++x) {
            h ^= pf::headless::LastFrameRawPixel(x, y);
            h *= 1099511628211ull;
        }
    return h;
}

uint64_t SurfaceHash(pf::Surface* s) {
    uint64_t h = 1469598103934665603ull;
    for (int y = 0; y < s->Height(); ++y)
        for (int x = 0; x < s->Width(); ++x) {
            h ^= SceneTest::RawPixel(s, x, y);
            h *= 1099511628211ull;
        }
    return h;
}

// What each picture's slot holds: its file name and its pixels.
struct Slots {
    int slot[Asset::Count];
    char name[Asset::Count][sizeof SurfaceEntry::name];
    pf::Surface* surface[Asset::Count];
    uint64_t hash[Asset::Count];
};

// Where the loss comes: some way into stage one, or the tenth of the title's
// 26 dissolve steps.
enum class When { MidStage, Transition };

struct Recording {
    uint64_t frames[RecordedFrames];
    int sceneAfter;
    int scoreAfter;
};

class SurfaceLoss : public SceneTest {
protected:
    static void Capture(Slots* slots) {
        for (int a = 0; a < Asset::Count; ++a) {
            const int slot = AssetSlots[a];
            pf::Surface* s = AssetCatalogue[a].kind == AssetKind::Picture && slot >= 0 && slot < SurfaceTableSize ? SurfaceTable[slot].surface : nullptr;
            slots->slot[a] = slot;
            std::snprintf(slots->name[a], sizeof slots->name[a], "%s", s != nullptr ? SurfaceTable[slot].name : "");
            slots->surface[a] = s;
            slots->hash[a] = s != nullptr && s->IsLost() == pf::DD_OK ? SurfaceHash(s) : 0;
        }
    }

    // Plays from a fresh program and seed to the point of `when`, then records
    // RecordedFrames frames; with `lose`, every surface is marked lost before
    // the first of them.
    void Play(When when, bool lose, Recording* run, Slots* before = nullptr) {
        std::srand(1);   // the start-up scatters the stars
        Restart();
        ASSERT_TRUE(RunFrame());
        ASSERT_TRUE(HoldForFrame(Key::Enter));
        // The new game seeded itself from the wall clock and drew its stars
        // and pool frames with it: every run takes the first run's stars, one
        // seed, and pools drawn again from that seed.
        static StarRecord firstStars[std::size(Stars)];
        static bool haveStars = false;
        if (!haveStars) std::copy(std::begin(Stars), std::end(Stars), firstStars);
        haveStars = true;
        std::copy(std::begin(firstStars), std::end(firstStars), Stars);
        std::srand(20261214);
        ResetStagePools();
        if (when == When::MidStage) {
            RunFrames(TitleToStageSteps + 150);
        } else {
            RunFrames(9);
            ASSERT_GT(TransitionStep, 0);
        }
        ASSERT_EQ(CurrentScene, Scene::StageOne);
        if (before != nullptr) Capture(before);
        if (lose) pf::headless::MarkAllSurfacesLost();
        for (int i = 0; i < RecordedFrames; ++i) {
            ASSERT_TRUE(RunFrame());
            run->frames[i] = FrameHash();
        }
        run->sceneAfter = CurrentScene;
        run->scoreAfter = Score;
    }
};

TEST_F(SurfaceLoss, TheFrameThatMeetsItMissesSpritesThenPlayGoesOnComplete) {
    for (When when : {When::MidStage, When::Transition}) {
        SCOPED_TRACE(when == When::MidStage ? "in the middle of stage one" : "during the dissolve into stage one");
        static Recording reference, again, lost;
        static Slots before, after;
        // A first game leaves traces in the next (what the last game left in
        // its pools), so the game before each recorded one is the same too.
        Play(when, false, &reference);
        Play(when, false, &reference);
        Play(when, false, &again);
        // The comparison means something only if the same seed plays the same game.
        for (int i = 0; i < RecordedFrames; ++i) ASSERT_EQ(again.frames[i], reference.frames[i]) << "frame " << i;

        Play(when, true, &lost, &before);
        Capture(&after);
        EXPECT_EQ(pf::headless::ErrorBoxCount(), 0);
        EXPECT_NE(lost.frames[0], reference.frames[0]) << "the frame that met the loss looks undisturbed";
        for (int a = 0; a < Asset::Count; ++a) {
            if (AssetCatalogue[a].kind != AssetKind::Picture) continue;
            ASSERT_NE(before.surface[a], nullptr) << AssetCatalogue[a].file;
            SCOPED_TRACE(AssetCatalogue[a].file);
            EXPECT_EQ(after.slot[a], before.slot[a]);
            ASSERT_NE(after.surface[a], nullptr) << "not read again";
            EXPECT_STREQ(after.name[a], before.name[a]) << "another picture in its slot";
            EXPECT_EQ(after.surface[a]->IsLost(), pf::DD_OK);
            EXPECT_EQ(after.hash[a], before.hash[a]) << "read back differently";
        }
        EXPECT_EQ(lost.sceneAfter, Scene::StageOne);
        EXPECT_EQ(lost.scoreAfter, reference.scoreAfter);
        // Mid-stage the very next frame is whole again. In the dissolve the
        // title's snapshot went with the loss (a copy of the screen, not a file
        // to read again), so its remaining steps may differ; after them, whole.
        const int firstComplete = when == When::MidStage ? 1 : TitleToStageSteps - 9;
        for (int i = firstComplete; i < RecordedFrames; ++i)
            EXPECT_EQ(lost.frames[i], reference.frames[i]) << "frame " << i << " after the loss";
    }
}

}  // namespace
