// The ending: its stretches of the distance clock, the ranking table as drawn
// digits, the closing lines, and the return to the title.
#include "game/ending.h"
#include "scene_fixture.h"

namespace {

class EndingTest : public SceneTest {
protected:
    void SetUp() override {
        SceneTest::SetUp();
        ResetGameState();
        ResetStageState();
        ResetStagePools();
        CurrentScene = Scene::Ending;
        SceneChanged = 0;
        FrameSeconds = 1.0f / 60;
        LastKey = 0;
        // No dissolve left over from an earlier scene change over the frames read back.
        TransitionStep = 0;
    }

    // Which digit of the digit strip the back buffer shows at (x, y); -1 for none.
    static int DigitAt(int x, int y) {
        pf::Surface* strip = Picture(Asset::SUJI09_2);
        for (int d = 0; d <= 9; ++d) {
            bool same = true;
            for (int row = 0; row < 25 && same; ++row)
                for (int col = 0; col < 20 && same; ++col) {
                    const uint32_t p = RawPixel(strip, 20 * d + col, row);
                    if (p != 0 && p != RawPixel(BackBuffer, x + col, y + row)) same = false;
                }
            if (same) return d;
        }
        return -1;
    }
    static int64_t RowShown(int row) {
        const int y = 165 + CentreShiftY + 40 * row;
        int64_t value = 0;
        for (int k = 0; k < 9; ++k) {
            const int d = DigitAt(FieldOffsetX + 90 + 20 * k, y);
            if (d < 0) return -1;
            value = value * 10 + d;
        }
        return value;
    }
    // Opaque pixels of a picture that the last present does not show, sampled.
    static int Shown(int asset, int x, int y, int srcLeft, int width, int height) {
        int total = 0, missing = 0;
        for (int row = 0; row < height; row += 4)
            for (int col = 0; col < width; col += 4) {
                const uint32_t p = RawPixel(Picture(asset), srcLeft + col, row);
                if (p == 0) continue;
                ++total;
                missing += p != pf::headless::LastFrameRawPixel(x + col, y + row);
            }
        return total > 0 && missing * 50 < total;   // stars may shine through a few
    }
};

TEST_F(EndingTest, TheHighScoreTakesTheFirstRowItReaches) {
    const int32_t fixed[] = {100000000, 70000000, 30000000, 20000000, 1000000, 700000, 50000};
    const struct {
        int32_t high;
        int row;   // replaced row, -1: none
    } cases[] = {{50000, 6}, {25000000, 3}, {123456789, 0}, {49999, -1}, {700000, 5}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.high);
        HighScore = c.high;
        Score = 0;
        elDraw::ClearBackBuffer();
        DrawRanking();
        for (int row = 0; row < RankingRows; ++row) {
            EXPECT_EQ(DigitAt(FieldOffsetX + 10, 165 + CentreShiftY + 40 * row), row + 1);
            EXPECT_EQ(RowShown(row), row == c.row ? c.high : fixed[row]) << "row " << row + 1;
        }
    }
}

TEST_F(EndingTest, EachStretchOfTheClockShowsItsPart) {
    HighScore = 60000;
    const struct {
        float d;
        int banner, ranking, lines, first, second;
    } cases[] = {
        {100, 1, 0, 0, 0, 0}, {299, 1, 0, 0, 0, 0}, {400, 0, 1, 0, 0, 0}, {600, 0, 0, 1, 0, 0},
        {800, 0, 0, 0, 1, 0}, {1000, 0, 0, 0, 0, 1}, {300.1f, 0, 0, 0, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.d);
        StageDistance = c.d;
        UpdateEndingScene();
        EXPECT_EQ(CurrentScene, Scene::Ending);
        EXPECT_EQ(Shown(Asset::MYGOODN, FieldOffsetX + 30, 100, 0, 300, 100), c.banner);
        EXPECT_EQ(Shown(Asset::RANKING1, FieldOffsetX, 40 + CentreShiftY, 20, 360, 100), c.ranking);
        EXPECT_EQ(Shown(Asset::TVXR1, FieldOffsetX, BottomShiftY, 0, 360, 480), c.first);
        EXPECT_EQ(Shown(Asset::TVXR2, FieldOffsetX, BottomShiftY, 0, 360, 480), c.second);
        // Each closing line stands as white letters on its dark-blue band.
        int white = 0, blue = 0;
        for (int y = 180; y < 180 + 20 * EndingLineCount; ++y)
            for (int x = FieldOffsetX + 60; x < FieldOffsetX + 300; ++x) {
                const uint32_t p = pf::headless::LastFramePixel(x, y);
                white += p == 0xFFFFFF;
                blue += p == 0x000080 || p == 0x000084;
            }
        EXPECT_EQ(white > 300 && blue > 1000, c.lines == 1) << white << " " << blue;
    }
}

TEST_F(EndingTest, EveryClosingLineRendersOnItsOwnBand) {
    StageDistance = 600;
    UpdateEndingScene();
    for (int i = 0; i < EndingLineCount; ++i) {
        SCOPED_TRACE(i);
        int white = 0;
        for (int y = 180 + 20 * i; y < 180 + 20 * i + 14; ++y)
            for (int x = FieldOffsetX + 60; x < FieldOffsetX + 360; ++x)
                white += pf::headless::LastFramePixel(x, y) == 0xFFFFFF;
        EXPECT_GT(white, 40);
    }
}

TEST_F(EndingTest, TheEndingReturnsToTheTitleAtItsEndOrOnSpace) {
    for (int space = 0; space <= 1; ++space) {
        SCOPED_TRACE(space);
        ResetStageState();
        CurrentScene = Scene::Ending;
        HighScore = 70000;
        Score = 70000;
        StageDistance = space ? 150 : 1100.9f;
        LastKey = space ? Key::Space : 0;
        UpdateEndingScene();
        EXPECT_EQ(CurrentScene, Scene::Title);
        EXPECT_EQ(PreviousScene, 0);
        EXPECT_EQ(TransitionBands, EndingSteps);
        EXPECT_EQ(TransitionStep, EndingSteps);
        EXPECT_EQ(Score, 0);
        EXPECT_EQ(HighScore, 70000);
        TransitionStep = 0;
    }
}

TEST_F(EndingTest, PlayedFromItsFirstFrameTheEndingLastsAboutAMinute) {
    // Enter the ending the way the stage-two boss leaves: scene 4 from the next frame on.
    ASSERT_TRUE(RunFrame());
    CurrentScene = Scene::Ending;
    PreviousScene = 0;
    StageFrame = 0;
    int frames = 0;
    double seconds = 0;
    while (CurrentScene == Scene::Ending && frames < 5000) {
        ASSERT_TRUE(RunFrame());
        seconds += FrameSeconds;
        ++frames;
    }
    // Game time, not frames: the paced builds sleep after each ending frame.
    EXPECT_NEAR(seconds, 1101 / 18.0, 0.2);
    EXPECT_EQ(CurrentScene, Scene::Title);
    EXPECT_EQ(MidiOpen, 1);
}

}  // namespace
