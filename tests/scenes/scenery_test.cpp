// Background strips, the scenery picture and the star field.
#include <cmath>
#include <cstdlib>
#include <vector>

#include "scene_fixture.h"
#include "stages/scenery.h"

namespace {

using SceneryTest = SceneTest;

TEST(BackStripSpeed, FollowsTheDistanceTables) {
    struct Case {
        BackStripId strip;
        float distance;
        float speed;
    };
    const Case cases[] = {
        {BackStripId::Strip1, 100.0f, 130.0f},   {BackStripId::Strip3, 100.0f, 140.0f},
        {BackStripId::Strip8, 100.0f, 150.0f},   {BackStripId::Strip2, 5000.0f, 100.0f},
        // Both ends of a window count, so a boundary adds its two speeds.
        {BackStripId::Strip3, 500.0f, 290.0f},   {BackStripId::Strip3, 500.5f, 150.0f},
        {BackStripId::Strip8, 650.0f, 650.0f},   {BackStripId::Strip8, 700.0f, 250.0f},
        {BackStripId::Strip3, 1150.0f, 450.0f},  {BackStripId::Strip3, 9000.0f, 150.0f},
        {BackStripId::Strip4, 0.0f, 180.0f},     {BackStripId::Strip4, 400.0f, 380.0f},
        {BackStripId::Strip4, 620.0f, 450.0f},   {BackStripId::Strip4, 1149.0f, 360.0f},
        {BackStripId::Strip4, 2000.0f, 240.0f},  {BackStripId::Strip1, 0.0f, 130.0f},
        // Before the stage has begun nothing moves.
        {BackStripId::Strip1, -1.0f, 0.0f},      {BackStripId::Strip8, -0.5f, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "strip " << int(c.strip) << " at " << c.distance);
        EXPECT_EQ(BackStripSpeed(c.strip, c.distance), c.speed);
    }
}

// The back buffer's play field shows only the strip whose tile 0 has its top
// row at `top` (tile 1 directly above it), with the picture's black see-through.
int StripMismatches(int asset, int left, int top) {
    pf::Surface* picture = SceneTest::Picture(asset);
    int mismatches = 0;
    for (int y = 0; y < BuildScreenHeight; ++y) {
        int row = -1;
        if (y >= top && y < top + 480) row = y - top;
        else if (y >= top - 480 && y < top) row = y - (top - 480);
        for (int x = FieldOffsetX; x < FieldOffsetX + 360; ++x) {
            const int col = x - left;
            const uint32_t expected = row >= 0 && col >= 0 && col < 360 ? SceneTest::RawPixel(picture, col, row) : 0;
            mismatches += SceneTest::RawPixel(BackBuffer, x, y) != expected;
        }
    }
    return mismatches;
}

// A tile edge at two distances: tile 0's top row lands where the speed of each
// distance puts it, and the first draw after a new game is at the reset x.
TEST_F(SceneryTest, StripTileEdgeMovesByTheSpeedOfItsDistance) {
    ASSERT_GT(NonBlackPixels(Asset::BBACK3S, 360, 480), 1000) << "the strip picture did not load";
    FrameSeconds = 0.2f;

    StageDistance = 100.0f;   // 140 px/s: 28 px
    elDraw::ClearBackBuffer();
    ScrollBackground(BackStripId::Strip3);
    EXPECT_EQ(StripMismatches(Asset::BBACK3S, FieldOffsetX - 40, BottomShiftY), 0);
    EXPECT_EQ(BackStrip3[0].x, float(FieldOffsetX));
    EXPECT_EQ(BackStrip3[0].y, BottomShiftY + 28.0f);

    StageDistance = 700.0f;   // 650 px/s: 130 px
    elDraw::ClearBackBuffer();
    ScrollBackground(BackStripId::Strip3);
    EXPECT_EQ(StripMismatches(Asset::BBACK3S, FieldOffsetX, BottomShiftY + 28), 0);

    elDraw::ClearBackBuffer();
    ScrollBackground(BackStripId::Strip3);
    EXPECT_EQ(StripMismatches(Asset::BBACK3S, FieldOffsetX, BottomShiftY + 28 + 130), 0);
    EXPECT_EQ(BackStrip3[1].y, BottomShiftY - 480 + 28.0f + 2 * 130.0f);
    EXPECT_EQ(BackStrip3[4999].y, BottomShiftY - 480.0f * 4999 + 28.0f + 2 * 130.0f);
}

// Tiles that show a single row or column on an edge of the field are drawn
// like any other; the thousands off the field draw nothing. The picture is
// painted here tile by tile, in index order, as the strip draws it.
TEST_F(SceneryTest, TilesReachingIntoTheFieldByOneLineAreDrawn) {
    pf::Surface* picture = Picture(Asset::BBACK3S);
    ASSERT_GT(NonBlackPixels(Asset::BBACK3S, 360, 480), 1000) << "the strip picture did not load";
    for (BackgroundTile& tile : BackStrip3) tile = {float(FieldOffsetX), -100000.0f};
    struct Placed {
        int index, x, y;
        bool shows;
    };
    const Placed placed[] = {
        {2, FieldOffsetX - 359, 200, true},                  // its last column at the field's left edge
        {7, FieldOffsetX, BuildScreenHeight - 1, true},      // its first row on the bottom row
        {40, FieldOffsetX + 359, 40, true},                  // its first column at the field's right edge
        {4000, FieldOffsetX, -479, true},                    // its last row on the top row
        {4001, FieldOffsetX, -480, false},                   // one row further up
        {4002, FieldOffsetX - 360, 0, false},                // one column further left
    };
    // Positions between pixels, which the strip truncates towards zero.
    auto between = [](int v) { return float(v) + (v < 0 ? -0.5f : 0.5f); };
    for (const Placed& p : placed) BackStrip3[p.index] = {between(p.x), between(p.y)};
    std::vector<uint32_t> expected(size_t(BuildScreenWidth) * BuildScreenHeight, 0);
    for (const Placed& p : placed) {
        SCOPED_TRACE(p.index);
        int shown = 0;
        for (int row = 0; row < 480; ++row)
            for (int col = 0; col < 360; ++col) {
                const int x = p.x + col, y = p.y + row;
                const uint32_t pixel = RawPixel(picture, col, row);
                if (x < FieldOffsetX || x >= FieldOffsetX + 360 || y < 0 || y >= BuildScreenHeight || pixel == 0)
                    continue;
                expected[size_t(y) * BuildScreenWidth + x] = pixel;
                ++shown;
            }
        // The picture must have something on that line, or the case proves nothing.
        EXPECT_EQ(shown > 0, p.shows);
    }
    FrameSeconds = 0.0f;
    StageDistance = 100.0f;
    elDraw::ClearBackBuffer();
    ScrollBackground(BackStripId::Strip3);
    int mismatches = 0;
    for (int y = 0; y < BuildScreenHeight; ++y)
        for (int x = 0; x < BuildScreenWidth; ++x)
            mismatches += RawPixel(BackBuffer, x, y) != expected[size_t(y) * BuildScreenWidth + x];
    EXPECT_EQ(mismatches, 0);
}

// After all 5000 tiles have passed, the last one starts over at the top of
// the column in the frame it passes the threshold; the threshold differs
// between strips (y > 0 or y >= 0) and strips 1 and 2 also go to x 140.
TEST_F(SceneryTest, LastTileStartsOverOnceItHasPassed) {
    struct Case {
        BackStripId strip;
        BackgroundTile* tiles;
        float landsAt;        // tile 4999's y after this frame's move
        bool restarts;
        float restartX;
    };
    const float field = float(FieldOffsetX);
    const Case cases[] = {
        {BackStripId::Strip1, BackStrip1, 0.0f, false, 0},    {BackStripId::Strip1, BackStrip1, 0.5f, true, 140.0f},
        {BackStripId::Strip2, BackStrip2, 0.0f, false, 0},    {BackStripId::Strip2, BackStrip2, 0.5f, true, 140.0f},
        {BackStripId::Strip3, BackStrip3, 0.0f, false, 0},    {BackStripId::Strip3, BackStrip3, 0.5f, true, field},
        {BackStripId::Strip4, BackStrip4, -0.5f, false, 0},   {BackStripId::Strip4, BackStrip4, 0.0f, true, field},
        {BackStripId::Strip8, BackStrip8, -0.5f, false, 0},   {BackStripId::Strip8, BackStrip8, 0.0f, true, field},
    };
    StageDistance = 5000.0f;
    FrameSeconds = 0.5f;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "strip " << int(c.strip) << " landing at " << c.landsAt);
        const float step = BackStripSpeed(c.strip, StageDistance) * FrameSeconds;
        c.tiles[4999].y = c.landsAt - step;
        c.tiles[4998].y = c.landsAt - step + 480.0f;
        ScrollBackground(c.strip);
        if (c.restarts) {
            EXPECT_EQ(c.tiles[4999].y, -480.0f * 4999);
            EXPECT_EQ(c.tiles[4999].x, c.restartX);
        } else {
            EXPECT_EQ(c.tiles[4999].y, c.landsAt);
        }
        EXPECT_EQ(c.tiles[4998].y, c.landsAt + 480.0f) << "only the last tile starts over";
    }
}

// Stage one from its first frame: the strips drift apart at their speeds and
// the scenery picture stands until distance 140, then slides out and is parked.
TEST_F(SceneryTest, StageOneScrollsItsStripsAndLetsTheSceneryGo) {
    ASSERT_TRUE(RunFrame());
    ASSERT_TRUE(HoldForFrame(Key::Enter));
    ASSERT_EQ(CurrentScene, Scene::StageOne);
    ASSERT_EQ(ScenerySprite.x, float(FieldOffsetX - 40));
    // The enemies fire from distance 250; a paced build starts with energy 1, and the
    // continue prompt would stop the distance this test waits for.
    Invincible = 1;
    ASSERT_TRUE(RunFrame());
    EXPECT_EQ(ScenerySprite.x, float(FieldOffsetX));
    EXPECT_EQ(BackStrip1[0].x, float(FieldOffsetX));

    float parkedAt = -1.0f;
    bool checkedNear100 = false;
    for (int frame = 0; StageDistance < 420.0f; ++frame) {
        ASSERT_LT(frame, 60 * 60) << "the stage stopped at distance " << StageDistance;
        ASSERT_TRUE(RunFrame());
        const float d = StageDistance;
        const float seconds = d / 20.0f;
        if (d < 140.0f) {
            ASSERT_EQ(ScenerySprite.y, 120.0f + BottomShiftY) << "at " << d;
        }
        if (parkedAt < 0.0f && ScenerySprite.x == -100.0f) parkedAt = d;
        if (!checkedNear100 && d >= 100.0f) {
            checkedNear100 = true;
            EXPECT_NEAR(BackStrip1[0].y, BottomShiftY + 130.0f * seconds, 0.05f);
            EXPECT_NEAR(BackStrip3[0].y, BottomShiftY + 140.0f * seconds, 0.05f);
            EXPECT_NEAR(BackStrip8[0].y, BottomShiftY + 150.0f * seconds, 0.05f);
        }
    }
    const float seconds = StageDistance / 20.0f;
    EXPECT_NEAR(BackStrip1[0].y, BottomShiftY + 130.0f * seconds, 0.1f);
    EXPECT_NEAR(BackStrip3[0].y, BottomShiftY + 140.0f * seconds, 0.1f);
    EXPECT_NEAR(BackStrip8[0].y, BottomShiftY + 150.0f * seconds, 0.1f);
    EXPECT_NEAR(BackStrip1[1].y, BottomShiftY - 480.0f + 130.0f * seconds, 0.1f);

    // From 140 it moves 150 px/s, i.e. 7.5 px per distance unit, until it is past 650.
    EXPECT_NEAR(parkedAt, 140.0f + (650.0f - 120.0f - BottomShiftY) / 7.5f, 0.5f);
    EXPECT_EQ(ScenerySprite.y, 2550.0f);
}

TEST_F(SceneryTest, SceneryStandsOutsideItsDistanceWindow) {
    struct Case {
        float distance;
        float moved;
    };
    const Case cases[] = {{0.0f, 0.0f}, {139.9f, 0.0f}, {140.0f, 15.0f}, {1000.0f, 15.0f}, {1000.1f, 0.0f}};
    FrameSeconds = 0.1f;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.distance);
        ScenerySprite = {180.0f, 240.0f};
        StageDistance = c.distance;
        UpdateScenerySprite();
        EXPECT_EQ(ScenerySprite.y, 240.0f + c.moved);
        EXPECT_EQ(ScenerySprite.x, float(FieldOffsetX));
    }
    // Once parked it stays parked.
    ScenerySprite = {220.0f, 649.0f};
    StageDistance = 500.0f;
    UpdateScenerySprite();
    EXPECT_EQ(ScenerySprite.x, -100.0f);
    for (int i = 0; i < 5; ++i) UpdateScenerySprite();
    EXPECT_EQ(ScenerySprite.x, -100.0f);
    EXPECT_EQ(ScenerySprite.y, 2550.0f);
}

TEST_F(SceneryTest, StarsRestartAboveTheTopInTheirRanges) {
    struct Case {
        int range, base;
    };
    const Case cases[] = {{80, 80}, {130, 130}};
    FrameSeconds = 1.0f / 60.0f;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.base);
        bool lookSeen[7] = {};
        float minVy = 1e9f, maxVy = -1e9f, minX = 1e9f, maxX = -1e9f, minY = 1e9f, maxY = -1e9f;
        for (int round = 0; round < 40; ++round) {
            for (StarRecord& star : Stars) {
                star.y = BuildScreenHeight - 0.5f;
                star.vy = 60.0f;
            }
            UpdateStarField(c.range, c.base);
            for (const StarRecord& star : Stars) {
                ASSERT_GE(star.look, 0);
                ASSERT_LE(star.look, 6);
                lookSeen[star.look] = true;
                ASSERT_EQ(star.x, std::floor(star.x));
                ASSERT_EQ(star.y, std::floor(star.y));
                minVy = std::fmin(minVy, star.vy), maxVy = std::fmax(maxVy, star.vy);
                minX = std::fmin(minX, star.x), maxX = std::fmax(maxX, star.x);
                minY = std::fmin(minY, star.y), maxY = std::fmax(maxY, star.y);
            }
        }
        for (bool seen : lookSeen) EXPECT_TRUE(seen);
        EXPECT_GE(minVy, float(c.base));
        EXPECT_LE(maxVy, float(c.base + c.range - 1));
        EXPECT_LT(minVy, c.base + 5.0f);
        EXPECT_GT(maxVy, c.base + c.range - 6.0f);
        EXPECT_GE(minX, 0.0f);
        EXPECT_LE(maxX, 639.0f);
        EXPECT_GE(minY, -49.0f);
        EXPECT_LE(maxY, 0.0f);
    }
}

// A star is drawn where it was before it moves, so one that leaves the screen
// this frame is still seen there.
TEST_F(SceneryTest, StarIsDrawnBeforeItMoves) {
    for (StarRecord& star : Stars) star = {0, -500.0f, -500.0f, 0.0f};
    const int top = BuildScreenHeight - 8;
    Stars[7] = {2, FieldOffsetX + 80.0f, float(top), 600.0f};
    FrameSeconds = 1.0f / 60.0f;
    elDraw::ClearBackBuffer();
    UpdateStarField(80, 80);
    EXPECT_LE(Stars[7].y, 0.0f) << "the star restarted";
    pf::Surface* sheet = Picture(Asset::MYMY);
    int mismatches = 0;
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 3; ++x)
            mismatches += RawPixel(BackBuffer, FieldOffsetX + 80 + x, top + y) != RawPixel(sheet, 145 + x, 70 + y);
    EXPECT_EQ(mismatches, 0);
}

}  // namespace
