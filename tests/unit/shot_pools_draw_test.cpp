// What the enemy-shot pool drawers put on the screen: each pool's picture and
// source cell, read back from the back buffer, and the animation steps; and the
// stage frames' boss block launching the pools.
#include <string>
#include <vector>

#include "game/assets.h"
#include "game/model.h"
#include "game/scenes.h"
#include "game/stage_pools.h"
#include "stages/scenery.h"
#include "stages/shot_pools.h"
#include "unit/draw_fixture.h"

namespace {

namespace P = ShotPoolId;

// The pictures the pools draw with. Each is loaded from a picture whose every
// pixel tells which picture and which pixel it is.
const int Pictures[] = {Asset::VALL301, Asset::VALL302, Asset::VAL404, Asset::VAL405,  Asset::VALL20,
                        Asset::VAL20241, Asset::VAL402, Asset::VAL1,   Asset::VAL40L, Asset::VAL40L2};

// red = x mod 256, green = y, blue = 1 + 2 * picture + x / 256 (never black).
uint32_t Coded(int picture, int x, int y) {
    return uint32_t(x & 0xFF) << 16 | uint32_t(y & 0xFF) << 8 | uint32_t(1 + 2 * picture + x / 256);
}

class PoolDrawing : public DrawTest {
protected:
    void SetUp() override {
        DrawTest::SetUp();
        pf::headless::SetDesktopDepth(32);
        Open();
        elDraw::SetClipRect(FieldOffsetX, 0, FieldOffsetX + 360, BuildScreenHeight);
        for (int k = 0; k < int(std::size(Pictures)); ++k) {
            const std::string name = "vkdraw/POOL" + std::to_string(k) + ".BMP";
            WriteFile(name, testbmp::Make(500, 40, [k](int x, int y) { return Coded(k, x, y); }));
            AssetSlots[Pictures[k]] = elDraw::LoadObject(name.c_str(), 2);
            ASSERT_GT(AssetSlots[Pictures[k]], 0);
        }
        ResetStagePools();
    }
    void TearDown() override {
        ResetStagePools();
        DrawTest::TearDown();
    }
};

int PictureIndex(int asset) {
    for (int k = 0; k < int(std::size(Pictures)); ++k)
        if (Pictures[k] == asset) return k;
    return -1;
}

struct DrawCase {
    int pool;
    int record;
    int frame;          // the record's animation frame before the draw
    int asset;
    int left, top, right, bottom;
    int nextFrame;      // after the draw; -1: not animated, left as it was
};

const DrawCase DrawCases[] = {
    // Volleys: the whole 30 by 30 picture.
    {P::PoolA02, 2, 3, Asset::VALL301, 0, 0, 30, 30, -1},
    {P::PoolA10, 0, 3, Asset::VALL301, 0, 0, 30, 30, -1},
    {P::PoolB08, 4, 3, Asset::VALL302, 0, 0, 30, 30, -1},
    {P::PoolB09, 4, 3, Asset::VALL301, 0, 0, 30, 30, -1},
    {P::PoolB14, 1, 3, Asset::VALL302, 0, 0, 30, 30, -1},
    {P::PoolB19, 1, 3, Asset::VALL301, 0, 0, 30, 30, -1},
    // Falling pools.
    {P::PoolA11, 9, 3, Asset::VAL404, 80, 0, 120, 40, -1},
    {P::PoolA12, 4, 3, Asset::VAL405, 80, 0, 120, 40, -1},
    {P::PoolA12, 5, 3, Asset::VAL405, 160, 0, 200, 40, -1},
    {P::PoolB21, 7, 3, Asset::VAL405, 160, 0, 200, 40, -1},
    {P::PoolA13, 5, 3, Asset::VAL405, 120, 0, 160, 40, -1},
    {P::PoolB22, 0, 3, Asset::VAL405, 120, 0, 160, 40, -1},
    {P::PoolA14, 3, 3, Asset::VALL20, 0, 0, 20, 20, -1},
    {P::PoolA15, 3, 3, Asset::VALL20, 0, 0, 20, 20, -1},
    {P::PoolA35, 3, 3, Asset::VALL20, 0, 0, 20, 20, -1},
    {P::PoolA36, 3, 3, Asset::VALL20, 0, 0, 20, 20, -1},
    {P::PoolB20, 3, 5, Asset::VAL20241, 100, 0, 120, 20, 6},
    {P::PoolB27, 3, 23, Asset::VAL20241, 460, 0, 480, 20, 0},
    {P::PoolB28, 3, 0, Asset::VAL20241, 0, 0, 20, 20, 1},
    {P::PoolB23, 7, 3, Asset::VAL402, 80, 0, 120, 40, -1},
    {P::PoolB26, 14, 3, Asset::VAL402, 160, 0, 200, 40, -1},
    {P::PoolB57, 1, 5, Asset::VAL1, 80, 0, 96, 16, 6},
    {P::PoolB65, 3, 15, Asset::VAL1, 240, 0, 256, 16, 0},
    // Fan and ring pools.
    {P::PoolA19, 3, 3, Asset::VALL20, 0, 0, 20, 20, -1},
    {P::PoolA20, 3, 5, Asset::VAL20241, 100, 0, 120, 20, 6},
    {P::PoolA21, 3, 23, Asset::VAL20241, 460, 0, 480, 20, 0},
    {P::PoolA22, 3, 3, Asset::VAL40L, 0, 0, 39, 39, -1},
    {P::PoolA29, 3, 5, Asset::VAL20241, 100, 0, 120, 20, 6},
    {P::PoolA34, 3, 5, Asset::VAL20241, 100, 0, 120, 20, 6},
    {P::PoolB40, 3, 3, Asset::VAL40L2, 0, 0, 39, 39, -1},
    {P::PoolB46, 3, 3, Asset::VAL40L2, 0, 0, 39, 39, -1},
    {P::PoolB48, 13, 5, Asset::VAL20241, 100, 0, 120, 20, 6},
    {P::PoolB49, 13, 5, Asset::VAL20241, 100, 0, 120, 20, 6},
};

// Puts one record of a pool at (x, y) with an animation frame; the rest stay parked.
void Place(int pool, int i, float x, float y, int frame) {
    const EnemyShotPool& p = EnemyShotPools[pool];
    switch (p.kind) {
    case ShotPoolKind::Shot: p.shots[i].x = x, p.shots[i].y = y, p.shots[i].frame = frame; break;
    case ShotPoolKind::Small: p.smallShots[i].x = x, p.smallShots[i].y = y, p.smallShots[i].frame = frame; break;
    case ShotPoolKind::Fan: p.fanShots[i].x = x, p.fanShots[i].y = y, p.fanShots[i].frame = frame; break;
    case ShotPoolKind::Ring: p.ringShots[i].x = x, p.ringShots[i].y = y, p.ringShots[i].frame = frame; break;
    default: break;
    }
}

int FrameOf(int pool, int i) {
    const EnemyShotPool& p = EnemyShotPools[pool];
    switch (p.kind) {
    case ShotPoolKind::Shot: return p.shots[i].frame;
    case ShotPoolKind::Small: return p.smallShots[i].frame;
    case ShotPoolKind::Fan: return p.fanShots[i].frame;
    case ShotPoolKind::Ring: return p.ringShots[i].frame;
    default: return -1;
    }
}

TEST_F(PoolDrawing, EachPoolDrawsItsPictureAndCellWhereTheRecordIs) {
    const int x = FieldOffsetX + 100, y = 200;
    for (const DrawCase& c : DrawCases) {
        SCOPED_TRACE(std::string(EnemyShotPools[c.pool].name) + " record " + std::to_string(c.record));
        ResetStagePools();
        elDraw::ClearBackBuffer();
        // The drawer truncates toward zero and does not look at the active flag.
        Place(c.pool, c.record, x + 0.75f, y + 0.5f, c.frame);
        DrawShotPool(c.pool);
        const int k = PictureIndex(c.asset);
        const int w = c.right - c.left, h = c.bottom - c.top;
        EXPECT_EQ(Back(x, y), AsShown(Coded(k, c.left, c.top)));
        EXPECT_EQ(Back(x + w - 1, y + h - 1), AsShown(Coded(k, c.right - 1, c.bottom - 1)));
        EXPECT_EQ(Back(x + w, y), 0u);
        EXPECT_EQ(Back(x, y + h), 0u);
        EXPECT_EQ(Back(x - 1, y), 0u);
        EXPECT_EQ(FrameOf(c.pool, c.record), c.nextFrame < 0 ? c.frame : c.nextFrame);
    }
}

TEST_F(PoolDrawing, AfterTheResetNothingOfAnyPoolIsDrawn) {
    elDraw::ClearBackBuffer();
    UpdateStageOneShotPools();
    UpdateStageTwoShotPools();
    for (int yy = 0; yy < BuildScreenHeight; yy += 3)
        for (int xx = 0; xx < BuildScreenWidth; xx += 3) ASSERT_EQ(Back(xx, yy), 0u) << xx << ", " << yy;
}

TEST_F(PoolDrawing, EveryAnimatedRecordStepsOncePerDrawLaunchedOrNot) {
    const int pool = P::PoolA30;
    std::vector<int> before;
    for (int i = 0; i < EnemyShotPools[pool].count; ++i) before.push_back(FrameOf(pool, i));
    DrawShotPool(pool);
    for (int i = 0; i < EnemyShotPools[pool].count; ++i) EXPECT_EQ(FrameOf(pool, i), (before[i] + 1) % 24) << i;
}

// ---------------------------------------------------------------------------
// The boss block of the stage frames.

class BossBlock : public PoolDrawing {
protected:
    void SetUp() override {
        PoolDrawing::SetUp();
        ResetGameState();
        ResetStageState();
        ResetStagePools();
        SceneChanged = 0;
        Paused = 0;
        StageFrame = 10;   // past the frame that starts the music
    }
};

TEST_F(BossBlock, TheFrameRunsCount4300AndThenWrapsTheStageOneClock) {
    StageDistance = 2000;
    FrameSeconds = 1.0f / 60;
    BossOne.hitPoints = 500;
    BossOneTimeline = 4299;
    UpdateStageOneScene();
    EXPECT_EQ(BossOneTimeline, 0);
    EXPECT_EQ(BossOneVolleyCounters[0], 1);   // window 8
    EXPECT_EQ(BossOneVolleyCounters[4], 1);   // window 9
    UpdateStageOneScene();
    EXPECT_EQ(BossOneTimeline, 1);
    EXPECT_EQ(BossOneVolleyCounters[2], 1);   // window 7 from count 1
}

TEST_F(BossBlock, TheStageTwoFrameLaunchesTheFallingGroupsAndMovesThem) {
    StageDistance = 1000;
    FrameSeconds = 1.0f / 60;
    BossTwo.x = 100;
    BossTwo.y = 0;
    BossTwo.hitPoints = 900;
    UpdateStageTwoScene();
    EXPECT_EQ(BossTwoTimeline, 1);
    // Launched in the boss block, then one step of the mover before the draw.
    const SmallShotRecord& s = PoolB57[0];
    EXPECT_EQ(s.active, 1);
    EXPECT_NEAR(s.y, 200 + 140.0f / 60, 1e-3);
    EXPECT_NEAR(s.x, 342 - 30.0f / 60, 1e-3);
}

}  // namespace
