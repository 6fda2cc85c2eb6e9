// The two bosses and the stage-two boss's arms, with the game's own pictures
// loaded: entrance paths, the hit-point bounds of their looks and bursts, the
// destruction and the change of scene, the arms' flight and hit box.
#include <cmath>
#include <cstdlib>
#include <numbers>
#include <vector>

#include "game/enemies.h"
#include "game/player.h"
#include "scene_fixture.h"
#include "stages/bosses.h"
#include "stages/scenery.h"
#include "stages/shot_pools.h"

namespace {

constexpr float Frame = 1.0f / 60;

class BossTest : public SceneTest {
protected:
    void SetUp() override {
        SceneTest::SetUp();
        ResetGameState();
        ResetStageState();
        ResetStagePools();
        FrameSeconds = Frame;
        SceneChanged = 0;
        Paused = 0;
        StageFrame = 10;
    }
    void TearDown() override {
        TransitionStep = 0;
        SceneTest::TearDown();
    }

    // Pixels of the picture's opaque part, sampled every 3 pixels, that the
    // back buffer does not show at (x, y).
    static int BackMismatches(int asset, int x, int y, int width, int height, int srcLeft = 0) {
        pf::Surface* picture = Picture(asset);
        int mismatches = 0;
        for (int row = 0; row < height; row += 3)
            for (int col = 0; col < width; col += 3) {
                const uint32_t p = RawPixel(picture, srcLeft + col, row);
                if (p != 0 && p != RawPixel(BackBuffer, x + col, y + row)) ++mismatches;
            }
        return mismatches;
    }
    static int OpaqueSamples(int asset, int width, int height, int srcLeft = 0) {
        int n = 0;
        for (int row = 0; row < height; row += 3)
            for (int col = 0; col < width; col += 3) n += RawPixel(Picture(asset), srcLeft + col, row) != 0;
        return n;
    }
    // A player straight shot that stands still where it is put, for the collision pass.
    static void PutShot(int x, int y) {
        StraightShotsA[0] = IntShotRecord{x, y, 0, 0, 1};
    }
};

// ---------------------------------------------------------------------------
// Stage-one boss.

TEST_F(BossTest, BossOneComesDownAndCanBeHitOnlyOnceItStandsInPlace) {
    bool placed = false;
    for (int i = 0; i < 60 * 16; ++i) {
        UpdateBossOneEntrance();
        if (BossOne.x != ParkedX && BossOne.y >= 0) {
            ASSERT_GE(BossOne.entranceTimer, 135.0f) << "frame " << i;
            EXPECT_EQ(BossOne.x, float(FieldOffsetX - 40));
            EXPECT_EQ(BossOne.y, 0.0f);
            placed = true;
        }
        if (BossOne.entranceTimer < 60) {
            EXPECT_EQ(BossOne.x, ParkedX) << "boss shown before 6 s";
        }
    }
    EXPECT_TRUE(placed);
    // Holds its place while the timer cycles.
    EXPECT_GE(BossOne.entranceTimer, 138.0f);
    EXPECT_LT(BossOne.entranceTimer, 160.0f);

    // Through the collision pass: on its way down nothing hurts it; in place it is hit.
    ResetStagePools();
    BossOne.x = float(FieldOffsetX - 40);
    BossOne.y = -50;
    PutShot(int(BossOne.x) + 150, 60);
    CheckCollisions();
    EXPECT_EQ(BossOne.hitPoints, BossOneHitPoints);
    BossOne.y = 0;
    PutShot(int(BossOne.x) + 150, 60);
    CheckCollisions();
    EXPECT_LT(BossOne.hitPoints, BossOneHitPoints);
}

TEST_F(BossTest, AnUndamagedBossOneNeverAttacks) {
    StageDistance = 1500;
    for (int i = 0; i < 60 * 40; ++i) UpdateStageOneScene();
    EXPECT_EQ(BossOne.hitPoints, BossOneHitPoints);
    EXPECT_EQ(BossOneTimeline, 0);
    for (const EnemyShotPool& p : EnemyShotPools) {
        if (p.stage != 1) continue;
        for (int i = 0; i < p.count; ++i) {
            const int active = p.kind == ShotPoolKind::Shot    ? p.shots[i].active
                               : p.kind == ShotPoolKind::Small ? p.smallShots[i].active
                                                               : p.fanShots[i].active;
            ASSERT_EQ(active, 0) << p.name << " record " << i;
        }
    }
}

TEST_F(BossTest, DamageBurstsAndFlamesFollowTheHitPointBounds) {
    struct Case {
        float hp;
        bool bursts;
        int flames;
    } cases[] = {
        {531, false, 0}, {530, true, 0}, {470.5f, true, 0}, {470, false, 0}, {330, true, 0}, {270, false, 0},
        {180, true, 0},  {120, false, 0}, {91, false, 0},  {90, false, 2},  {71, false, 2}, {70, false, 4},
        {1, false, 4},
    };
    for (void (*update)() : {&UpdateBossOne, &UpdateBossTwo}) {
        BossState& boss = update == &UpdateBossOne ? BossOne : BossTwo;
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << (update == &UpdateBossOne ? "one " : "two ") << c.hp);
            ResetStagePools();
            // Every flame place inside the field in every display build.
            boss.x = float(FieldOffsetX - 55);
            boss.y = 0;
            boss.hitPoints = c.hp;
            BossOneFireFrame = BossTwoFireFrame = 0;
            elDraw::ClearBackBuffer();
            update();
            // A burst moves every record next to the boss for its next frame.
            EXPECT_EQ(BigExplosionsOne[0].x != ParkedX, c.bursts);
            // Flames: frame 0 of the fire strip, at the flames' places.
            const bool one = update == &UpdateBossOne;
            const int places[4][2] = {{one ? 140 : 150, one ? 50 : 70}, {one ? 220 : 270, one ? 50 : 70},
                                      {one ? 60 : 90, one ? 100 : 0},   {one ? 300 : 330, one ? 100 : 0}};
            int shown = 0;
            for (const auto& p : places)
                shown += BackMismatches(Asset::ZBAK3B, FieldOffsetX - 55 + p[0], p[1], 80, 80) == 0;
            EXPECT_EQ(shown, c.flames);
        }
    }
}

TEST_F(BossTest, ExplosionsOfEachBossLandWithinItsSpreads) {
    // One frame of bursts or of the death, then the same random draws replayed
    // with the spreads: bursts from 100 left of and 100 above the boss's
    // corner, big death explosions from 100 left of it, small ones from 40
    // left of it, each record taking its x draw before its y draw.
    constexpr unsigned Seed = 20261214;
    const struct {
        const char* name;
        void (*update)();
        BossState* boss;
        float hitPoints;
        BossExplosionRecord* big;     // eight records
        BossExplosionRecord* small;   // six records, or none for the bursts
        int spreadX, spreadY;
    } cases[] = {
        {"boss one's bursts", &UpdateBossOne, &BossOne, 500, BigExplosionsOne, nullptr, 440, 360},
        {"boss one's death", &UpdateBossOne, &BossOne, 0, BigExplosionsOne, SmallExplosionsOne, 440, 360},
        {"boss two's bursts", &UpdateBossTwo, &BossTwo, 500, BigExplosionsOne, nullptr, 440, 360},
        {"boss two's death", &UpdateBossTwo, &BossTwo, 0, BigExplosionsTwo, SmallExplosionsTwo, 500, 350},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ResetStagePools();
        c.boss->x = 173;
        c.boss->y = 12;
        c.boss->hitPoints = c.hitPoints;
        std::srand(Seed);
        c.update();

        std::srand(Seed);
        const bool bursts = c.small == nullptr;
        for (int i = 0; i < 8; ++i) {
            const float x = 173 + float(std::rand() % c.spreadX) - 100;
            const float y = 12 + float(std::rand() % c.spreadY) - (bursts ? 100 : 0);
            EXPECT_EQ(c.big[i].x, x) << "big " << i;
            EXPECT_EQ(c.big[i].y, y) << "big " << i;
        }
        for (int i = 0; !bursts && i < 6; ++i) {
            const float x = 173 + float(std::rand() % c.spreadX) - 40;
            const float y = 12 + float(std::rand() % c.spreadY);
            EXPECT_EQ(c.small[i].x, x) << "small " << i;
            EXPECT_EQ(c.small[i].y, y) << "small " << i;
        }
    }
}

TEST_F(BossTest, BossOneExplodesJustOverSevenSecondsThenStageTwoDissolvesIn) {
    CurrentScene = Scene::StageOne;
    BossOne.x = 180;
    BossOne.y = 0;
    BossOne.hitPoints = 0;
    int frames = 0;
    while (CurrentScene == Scene::StageOne && frames < 1000) {
        FinishBossOne();
        ++frames;
    }
    // 70 tenths at 1/6 per frame: the 421st frame passes 70.
    EXPECT_GE(frames, 420);
    EXPECT_LE(frames, 422);
    EXPECT_EQ(CurrentScene, Scene::StageTwo);
    EXPECT_EQ(PreviousScene, 0);
    EXPECT_EQ(TransitionStyle, 3);
    EXPECT_EQ(TransitionBands, StageToStageSteps);
    EXPECT_EQ(TransitionStep, StageToStageSteps);
    EXPECT_EQ(TransitionDirection, -1);
    EXPECT_EQ(BossOne.hitPoints, BossOneHitPoints);
    EXPECT_EQ(BossOne.deathTimer, 0.0f);
    EXPECT_EQ(StageDistance, 0.0f);
}

TEST_F(BossTest, ADeathTimerOfExactlySeventyWaitsOneMoreFrame) {
    CurrentScene = Scene::StageOne;
    BossOne.hitPoints = 0;
    BossOne.deathTimer = 70;
    FrameSeconds = 0;
    FinishBossOne();
    EXPECT_EQ(CurrentScene, Scene::StageOne);
    FrameSeconds = Frame;
    FinishBossOne();
    EXPECT_EQ(CurrentScene, Scene::StageTwo);
}

TEST_F(BossTest, BossOneDestroyedInPlayLeadsThroughTheThirtyStepDissolveIntoStageTwo) {
    StartGame();
    StageDistance = 3000;
    BossOne.x = 180;
    BossOne.y = 0;
    BossOne.entranceTimer = 140;
    BossOne.hitPoints = 0;
    int frames = 0;
    while (CurrentScene == Scene::StageOne && frames < 1000) {
        ASSERT_TRUE(RunFrame());
        ++frames;
    }
    EXPECT_GT(frames, 415);
    EXPECT_LT(frames, 425);
    ASSERT_EQ(CurrentScene, Scene::StageTwo);
    // The frame that ended the stage has already presented the first step.
    for (int step = StageToStageSteps - 1; step > 0; --step) {
        EXPECT_EQ(TransitionStep, step);
        ASSERT_TRUE(RunFrame());
    }
    EXPECT_EQ(TransitionStep, 0);
    EXPECT_EQ(CurrentScene, Scene::StageTwo);
    EXPECT_GT(StageDistance, 0.0f);
}

TEST_F(BossTest, AStalledFrameOverTheForcedEndBandStillEndsEachStage) {
    // One frame of 6 s carries the distance past the whole band; the boss must
    // still be finished by the frames that follow.
    const struct {
        void (*frame)();
        float before;
        int scene, next;
        const BossState* boss;
    } cases[] = {{UpdateStageOneScene, 9990, Scene::StageOne, Scene::StageTwo, &BossOne},
                 {UpdateStageTwoScene, 10990, Scene::StageTwo, Scene::Ending, &BossTwo}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.scene);
        ResetStageState();
        ResetStagePools();
        CurrentScene = c.scene;
        StageFrame = 10;
        StageDistance = c.before;
        FrameSeconds = 6;
        c.frame();
        ASSERT_GT(StageDistance, c.before + 100);
        EXPECT_EQ(c.boss->hitPoints, 0.0f);   // forced out in that very frame
        FrameSeconds = Frame;
        int frames = 0;
        while (CurrentScene == c.scene && frames < 1000) {
            c.frame();
            ++frames;
        }
        EXPECT_EQ(CurrentScene, c.next);
        EXPECT_LT(frames, 60 * 4);   // the death runs at twice its speed in the band
    }
}

TEST_F(BossTest, EachStagesBossBlockOpensCountsWrapsAndForcesTheEndOnItsOwnBounds) {
    const struct {
        const char* name;
        void (*frame)();
        BossState* boss;
        int32_t* timeline;
        int32_t* fireFrame;   // advances on every frame the block runs
        float from, forcedEnd, timelineHitPoints;
        int32_t timelineLength;
    } stages[] = {
        {"one", UpdateStageOneScene, &BossOne, &BossOneTimeline, &BossOneFireFrame, 1460, 10000, 1010, 4300},
        {"two", UpdateStageTwoScene, &BossTwo, &BossTwoTimeline, &BossTwoFireFrame, 350, 11000, 980, 2300},
    };
    // A still frame: neither the distance nor the boss's timers move.
    FrameSeconds = 0;
    for (const auto& s : stages) {
        SCOPED_TRACE(s.name);
        // One frame from the given state; what the boss block did in it.
        struct After {
            bool ran;
            int32_t timeline;
            float hitPoints;
        };
        auto frame = [&](float distance, float hitPoints, int32_t timeline) {
            ResetStagePools();
            StageDistance = distance;
            s.boss->hitPoints = hitPoints;
            *s.timeline = timeline;
            *s.fireFrame = 0;
            s.frame();
            return After{*s.fireFrame == 1, *s.timeline, s.boss->hitPoints};
        };
        const float inside = s.from + 100;
        const float hurt = s.timelineHitPoints - 10;

        EXPECT_FALSE(frame(s.from, hurt, 7).ran);
        const After opened = frame(std::nextafter(s.from, 1e9f), hurt, 7);
        EXPECT_TRUE(opened.ran);
        EXPECT_EQ(opened.timeline, 8);

        EXPECT_EQ(frame(inside, s.timelineHitPoints, 7).timeline, 7);
        EXPECT_EQ(frame(inside, std::nextafter(s.timelineHitPoints, 0.0f), 7).timeline, 8);
        EXPECT_EQ(frame(inside, 0, 7).timeline, 7);

        EXPECT_EQ(frame(inside, hurt, s.timelineLength - 2).timeline, s.timelineLength - 1);
        EXPECT_EQ(frame(inside, hurt, s.timelineLength - 1).timeline, 0);

        EXPECT_EQ(frame(std::nextafter(s.forcedEnd, 0.0f), hurt, 7).hitPoints, hurt);
        EXPECT_EQ(frame(s.forcedEnd, hurt, 7).hitPoints, 0.0f);
    }
}

TEST_F(BossTest, EachBossSwaysThroughItsTimerWindowsBothBoundsIncluded) {
    struct Window {
        float from, to;
        float vx, vy;   // pixels per second
        bool home;      // back to (home, 0) instead
    };
    // Boss one's windows act only on a frame that carries its timer past 160.
    const std::vector<Window> one = {
        {162, 171, 80, 0, false},     {172, 190, -80, 0, false},    {191, 200, 80, 0, false},
        {201, 210, 100, 50, false},   {211, 220, -100, -50, false}, {221, 230, -100, 50, false},
        {231, 240, 100, -50, false},
    };
    const std::vector<Window> two = {
        {162, 171, 80, 0, false},   {172, 190, -80, 0, false},  {191, 200, 80, 0, false},
        {201, 210, 100, 0, false},  {211, 220, -100, 0, false}, {221, 230, -100, 0, false},
        {231, 240, 100, 0, false},  {241, 250, 0, 0, true},     {251, 270, 100, 0, false},
        {271, 290, -100, 0, false}, {291, 310, -100, 0, false}, {311, 330, 100, 0, false},
    };
    const struct {
        const char* name;
        void (*entrance)();
        BossState* boss;
        float home;
        const std::vector<Window>* windows;
    } bosses[] = {{"one", UpdateBossOneEntrance, &BossOne, float(FieldOffsetX - 40), &one},
                  {"two", UpdateBossTwoEntrance, &BossTwo, float(FieldOffsetX - 70), &two}};
    // Half a second: the timer moves by exactly 5, so it lands on each bound.
    FrameSeconds = 0.5f;
    for (const auto& b : bosses) {
        for (const Window& w : *b.windows) {
            for (float t : {w.from, w.to, w.to + 0.5f}) {
                SCOPED_TRACE(testing::Message() << b.name << " at " << t);
                // Off home, so that a window that puts it home shows.
                b.boss->x = b.home + 7;
                b.boss->y = 3;
                b.boss->entranceTimer = t - 5;
                b.entrance();
                const bool inside = t <= w.to;
                // Up to 162 the boss is first put home by the end of its descent.
                const float x0 = t <= 162 ? b.home : b.home + 7, y0 = t <= 162 ? 0 : 3;
                if (inside && w.home) {
                    EXPECT_EQ(b.boss->x, b.home);
                    EXPECT_EQ(b.boss->y, 0.0f);
                } else {
                    EXPECT_EQ(b.boss->x, x0 + (inside ? w.vx / 2 : 0));
                    EXPECT_EQ(b.boss->y, y0 + (inside ? w.vy / 2 : 0));
                }
            }
        }
    }
}

// ---------------------------------------------------------------------------
// Stage-two boss.

TEST_F(BossTest, BossTwoSwaysThroughItsCycleAndReturnsHome) {
    const float home = float(FieldOffsetX - 70);
    BossTwo.x = home;
    BossTwo.y = 0;
    BossTwo.entranceTimer = 145;
    // Extremes of each swing: the table's windows hold the boss for 0.9 or 1.9 s.
    float minX = home, maxX = home;
    float maxFirst = home, minFirst = home;
    for (int i = 0; i < int(18.6f * 60) - 2; ++i) {
        UpdateBossTwoEntrance();
        EXPECT_EQ(BossTwo.y, 0.0f);
        const float t = BossTwo.entranceTimer;
        if (t < 201) maxFirst = std::max(maxFirst, BossTwo.x), minFirst = std::min(minFirst, BossTwo.x);
        if (t >= 251) maxX = std::max(maxX, BossTwo.x), minX = std::min(minX, BossTwo.x);
    }
    EXPECT_NEAR(maxFirst - home, 72, 3);
    EXPECT_NEAR(home - minFirst, 72, 3);
    EXPECT_NEAR(maxX - home, 190, 3);
    EXPECT_NEAR(home - minX, 190, 3);
    EXPECT_NEAR(BossTwo.x, home, 4);
    // One more frame wraps the cycle back to 145.
    for (int i = 0; i < 4 && BossTwo.entranceTimer > 200; ++i) UpdateBossTwoEntrance();
    EXPECT_LT(BossTwo.entranceTimer, 150.0f);
}

TEST_F(BossTest, BossTwoComesDownAndCanBeHitOnlyOnceItsYReachesZero) {
    for (int i = 0; i < 60 * 16; ++i) {
        UpdateBossTwoEntrance();
        if (BossTwo.x != ParkedX && BossTwo.y >= 0) {
            ASSERT_GE(BossTwo.entranceTimer, 134.0f) << "frame " << i;
        }
    }
    ResetStagePools();
    BossTwo.x = float(FieldOffsetX - 70);
    BossTwo.y = -0.5f;
    PutShot(int(BossTwo.x) + 150, 60);
    CheckCollisions();
    EXPECT_EQ(BossTwo.hitPoints, BossTwoHitPoints);
    BossTwo.y = 0;
    PutShot(int(BossTwo.x) + 150, 60);
    CheckCollisions();
    EXPECT_LT(BossTwo.hitPoints, BossTwoHitPoints);
}

TEST_F(BossTest, BossTwoLooksByHitPoints) {
    struct Case {
        float hp;
        int look;   // -1: nothing
    } cases[] = {
        {1000, Asset::BOSS71},   {500.5f, Asset::BOSS71}, {500, Asset::BOSS71_1}, {300.5f, Asset::BOSS71_1},
        {300, Asset::BOSS71_2},  {150, Asset::BOSS71_3},  {0, Asset::BOSS71_3},   {-99, Asset::BOSS71_3},
        {-100, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.hp);
        ResetStagePools();
        CurrentScene = Scene::StageTwo;
        BossTwo.x = float(FieldOffsetX - 70);
        BossTwo.y = 0;
        BossTwo.hitPoints = c.hp;
        elDraw::ClearBackBuffer();
        UpdateBossTwo();
        const int looks[] = {Asset::BOSS71, Asset::BOSS71_1, Asset::BOSS71_2, Asset::BOSS71_3};
        for (int look : looks) {
            // The field shows the middle 360 columns of the 500-wide picture.
            const int mismatches = BackMismatches(look, FieldOffsetX, 0, 360, 400, 70);
            if (look == c.look)
                EXPECT_EQ(mismatches, 0);
            else
                EXPECT_GT(mismatches, OpaqueSamples(look, 360, 400, 70) / 20) << look;
        }
    }
}

TEST_F(BossTest, BossTwoDestroyedLeadsToTheEndingWithTheSixtyStepDissolve) {
    CurrentScene = Scene::StageTwo;
    BossTwo.hitPoints = 0;
    int frames = 0;
    while (CurrentScene == Scene::StageTwo && frames < 1000) {
        FinishBossTwo();
        ++frames;
    }
    EXPECT_GE(frames, 420);
    EXPECT_LE(frames, 422);
    EXPECT_EQ(CurrentScene, Scene::Ending);
    EXPECT_EQ(TransitionBands, EndingSteps);
    EXPECT_EQ(TransitionStep, EndingSteps);
    EXPECT_EQ(BossTwo.hitPoints, BossTwoHitPoints);
}

// ---------------------------------------------------------------------------
// Arms.

TEST_F(BossTest, ArmsLaunchOnlyInTheirWindowsOfTheTimeline) {
    const struct {
        int k;
        bool launches;
    } cases[] = {{299, false}, {300, true}, {500, true}, {501, false}, {699, false},
                 {700, true},  {900, true}, {901, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.k);
        ResetStagePools();
        BossTwo.x = float(FieldOffsetX - 70);
        BossTwo.y = 0;
        BossTwoTimeline = c.k;
        RunBossTwoAttackWindows();
        // Every link of both chains, the head included.
        for (int link = 0; link < ArmLinkCount; ++link) {
            EXPECT_EQ(PoolB29[link].active, c.launches ? 1 : 0) << link;
            EXPECT_EQ(PoolB30[link].active, c.launches ? 1 : 0) << link;
        }
    }
}

TEST_F(BossTest, ArmsStartAtTheBossHeadOutwardsAndTurnDown) {
    // Home position: both chains start inside the screen in every display build.
    const float bx = float(FieldOffsetX - 70);
    BossTwo.x = bx;
    BossTwo.y = 0;
    PlayerX = 0, PlayerY = 0;   // out of the way
    LaunchLeftArm();
    LaunchRightArm();
    const float speeds[] = {163, 171, 178, 184, 188, 191, 193};
    for (int k = 0; k < ArmLinkCount; ++k) {
        EXPECT_EQ(PoolB29[k].x, bx + 185);
        EXPECT_EQ(PoolB30[k].x, bx + 285);
        EXPECT_EQ(PoolB29[k].y, 30.0f);
        EXPECT_FLOAT_EQ(PoolB29[k].angle, float(-std::numbers::pi / 5));
        EXPECT_FLOAT_EQ(PoolB30[k].angle, float(std::numbers::pi / 5));
        EXPECT_EQ(PoolB29[k].speed, speeds[k]);
    }
    // First frame: along the launch heading, down and outwards, no drift yet.
    UpdateLeftArm();
    UpdateRightArm();
    const float c = std::cos(float(std::numbers::pi / 5)), s = std::sin(float(std::numbers::pi / 5));
    EXPECT_NEAR(PoolB29[0].x, bx + 185 - c * 163 * Frame, 1e-3);
    EXPECT_NEAR(PoolB29[0].y, 30 + s * 163 * Frame, 1e-3);
    EXPECT_NEAR(PoolB30[6].x, bx + 285 + c * 193 * Frame, 1e-3);
    EXPECT_NEAR(PoolB30[6].y, 30 + s * 193 * Frame, 1e-3);
    EXPECT_FLOAT_EQ(PoolB29[0].angle, float(-std::numbers::pi / 5 - std::numbers::pi / 140));
    EXPECT_EQ(PoolB29[3].driftX, -5.0f);

    // The turning stops after 0.85 s, about 51 steps at 60 frames per second.
    for (int i = 0; i < 60; ++i) UpdateLeftArm(), UpdateRightArm();
    const float turned = float(std::numbers::pi / 5) + 51 * float(std::numbers::pi / 140);
    EXPECT_NEAR(PoolB29[0].angle, -turned, 0.03f);
    EXPECT_NEAR(PoolB30[0].angle, turned, 0.03f);
    EXPECT_EQ(PoolB29[0].turnTimer, 18.0f);
    const float settled = PoolB29[0].angle;
    UpdateLeftArm();
    EXPECT_EQ(PoolB29[0].angle, settled);
    // Links further on are faster: the head leads.
    EXPECT_GT(PoolB29[6].y, PoolB29[0].y);

    // A launch while the chain flies leaves it alone.
    const float y0 = PoolB29[0].y;
    LaunchLeftArm();
    EXPECT_EQ(PoolB29[0].y, y0);
}

TEST_F(BossTest, AChainRetiresWhenItsHindmostLinkLeavesTheScreen) {
    BossTwo.x = float(FieldOffsetX - 70);
    BossTwo.y = 0;
    PlayerX = 0, PlayerY = 0;
    LaunchLeftArm();
    // The head leaves the screen first; the chain flies on until link 0 leaves too.
    bool headOutWhileActive = false;
    int frames = 0;
    while (PoolB29[0].active == 1 && frames < 2000) {
        UpdateLeftArm();
        ++frames;
        if (PoolB29[6].active && PoolB29[6].y > BuildScreenHeight) headOutWhileActive = true;
        if (PoolB29[0].active) {
            ASSERT_LE(PoolB29[0].y, float(BuildScreenHeight));
        }
    }
    EXPECT_TRUE(headOutWhileActive);
    EXPECT_GT(PoolB29[0].y, float(BuildScreenHeight));
    for (int k = 0; k < ArmLinkCount; ++k) {
        EXPECT_EQ(PoolB29[k].active, 0) << k;
        EXPECT_FLOAT_EQ(PoolB29[k].angle, float(-std::numbers::pi / 5));
        EXPECT_EQ(PoolB29[k].turnTimer, 0.0f);
    }
    // The next launch starts a fresh sweep from the boss.
    LaunchLeftArm();
    EXPECT_EQ(PoolB29[0].y, 30.0f);
}

TEST_F(BossTest, ALinkHitsTheShipInsideItsInclusiveBox) {
    const struct {
        float dx, dy;
        bool hit;
    } cases[] = {{0, 10, true},     {30, 30, true},   {15, 20, true}, {-0.1f, 20, false},
                 {30.1f, 20, false}, {15, 9.9f, false}, {15, 30.1f, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.dx << ", " << c.dy);
        ResetStagePools();
        PlayerX = 300, PlayerY = 300;
        PlayerAlive = 1;
        // An inactive link is tested where it lies.
        PoolB30[4].x = PlayerX + c.dx;
        PoolB30[4].y = PlayerY + c.dy;
        UpdateRightArm();
        EXPECT_EQ(PlayerAlive == 0, c.hit);
    }
}

TEST_F(BossTest, OnlyActiveLinksAreDrawnTheHeadWithItsOwnPicture) {
    BossTwo.x = 150;
    BossTwo.y = 100;
    LaunchRightArm();
    PoolB30[2].active = 0;
    PoolB30[2].y = 200;
    for (int k = 0; k < ArmLinkCount; ++k) PoolB30[k].x = float(FieldOffsetX + 10 + 40 * k);
    elDraw::ClearBackBuffer();
    DrawRightArm();
    for (int k = 0; k < ArmLinkCount; ++k) {
        SCOPED_TRACE(k);
        const int x = int(PoolB30[k].x), y = int(PoolB30[k].y);
        if (k == 2)
            EXPECT_GT(BackMismatches(Asset::VAL3018A, x, y, 30, 30), 0);
        else
            EXPECT_EQ(BackMismatches(k == 6 ? Asset::VAL3016A : Asset::VAL3018A, x, y, 30, 30), 0);
    }
}

}  // namespace
