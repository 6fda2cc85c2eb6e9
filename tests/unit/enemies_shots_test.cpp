// The aim rule and the enemies' aimed shots: single shots and five-shot
// bursts, their flight, their retirement and their hit boxes on the ship.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "build_config.h"
#include "game/aim.h"
#include "support/enemies_fixture.h"

namespace {

constexpr float Pi = std::numbers::pi_v<float>;
constexpr float W = float(BuildScreenWidth), H = float(BuildScreenHeight);

// Offsets of the target from the launch point, an angle offset, and the expected angle.
struct AimCase {
    float dx, dy, offset;
    float angle;
};

// AimAngle takes the arctangent of dy/dx and adds pi when the target is to the left. It treats dx
// = 0 on its own: straight down gives pi/2, while straight up and the launch point itself give
// 3pi/2. The offset is added to the result.
TEST(AimAngle, TrueDirectionWithTheVerticalAndTheSamePointDefined) {
    const AimCase cases[] = {
        {0, 10, 0, Pi / 2},            // straight down
        {0, -10, 0, 3 * Pi / 2},       // straight up
        {0, 0, 0, 3 * Pi / 2},         // on the launch point
        {10, 0, 0, 0},                 // right
        {-10, 0, 0, Pi},               // left
        {10, 10, 0, Pi / 4},
        {10, -10, 0, -Pi / 4},         // lowest value of the range
        {-10, 10, 0, 3 * Pi / 4},      // left: pi plus the arctangent
        {-10, -10, 0, 5 * Pi / 4},
        {0, 10, 0.1f, Pi / 2 + 0.1f},  // an offset turns the whole direction
        {0, -10, 0.1f, 3 * Pi / 2 + 0.1f},
        {-10, 0, 0.1f, Pi + 0.1f},
        {10, 10, -0.2f, Pi / 4 - 0.2f},
    };
    for (const AimCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "dx " << c.dx << " dy " << c.dy << " offset " << c.offset);
        EXPECT_NEAR(AimAngle(100.0f, 200.0f, 100.0f + c.dx, 200.0f + c.dy, c.offset), c.angle, 1e-6);
    }
}

using EnemyShooting = EnemiesTest;

// The shot starts at the enemy corner plus (25, 50), here (325, 150). Its speed is 130 + r % 50
// from the first value after the seed, and its angle is the plain arctangent toward the ship's
// corner plus 15.
TEST_F(EnemyShooting, SingleShotLeavesBelowTheEnemyAimedAtTheShip) {
    PlaceEnemy(3, 300.0f, 100.0f);
    std::srand(21);
    const int r = std::rand();
    std::srand(21);
    LaunchEnemyShot(3);
    const ShotRecord& s = EnemyShots[3];
    EXPECT_EQ(s.active, 1);
    EXPECT_EQ(s.x, 325.0f);
    EXPECT_EQ(s.y, 150.0f);
    EXPECT_EQ(s.speed, float(130 + r % 50));
    EXPECT_FLOAT_EQ(s.angle, std::atan((PlayerY + 15.0f - 150.0f) / (PlayerX + 15.0f - 325.0f)));

    // While it flies, the slot launches nothing more.
    PlaceEnemy(3, 400.0f, 50.0f);
    LaunchEnemyShot(3);
    // The unchanged x shows the second call launched nothing.
    EXPECT_EQ(s.x, 325.0f);
}

TEST_F(EnemyShooting, SingleShotStraightAboveTheShipFallsStraightDown) {
    PlaceEnemy(0, PlayerX - 10.0f, 100.0f);   // launch x == aim x: dx = 0
    LaunchEnemyShot(0);
    ShotRecord& s = EnemyShots[0];
    ASSERT_FLOAT_EQ(s.angle, Pi / 2);
    // 150 per second for 0.1 s moves the shot 15 straight down, from y 150 to 165, with x staying
    // at PlayerX + 15.
    s.speed = 150.0f;
    UpdateEnemyShot(0);
    EXPECT_NEAR(s.x, PlayerX + 15.0f, 1e-3);
    EXPECT_NEAR(s.y, 165.0f, 1e-3);
}

TEST_F(EnemyShooting, ADestroyedEnemysSlotLaunchesFromItsParkedPlace) {
    LaunchEnemyShot(6);   // Enemies[6] parked at (-500, 2550)
    EXPECT_EQ(EnemyShots[6].x, -475.0f);
    EXPECT_EQ(EnemyShots[6].y, 2600.0f);
    // The shot launches off the screen, so its first update parks it at (-500, 2550) and clears
    // active.
    UpdateEnemyShot(6);
    EXPECT_EQ(EnemyShots[6].active, 0);
    EXPECT_EQ(EnemyShots[6].x, -500.0f);
    EXPECT_EQ(EnemyShots[6].y, 2550.0f);
}

struct EdgeCase {
    float x, y;
    bool stays;
};

// A shot stays while -30 <= x <= W and -30 <= y <= H. Speed 0 keeps the position fixed during the
// update, so only the bounds decide.
TEST_F(EnemyShooting, SingleShotIsParkedOnceOffTheScreen) {
    const EdgeCase cases[] = {
        {-30, 300, true}, {-30.5f, 300, false}, {W, 300, true}, {W + 0.5f, 300, false},
        {300, -30, true}, {300, -30.5f, false}, {300, H, true},  {300, H + 0.5f, false},
    };
    for (const EdgeCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.x << ", " << c.y);
        ShotRecord& s = EnemyShots[1];
        s = ShotRecord{0, c.x, c.y, 0.0f, 0.0f, 1};
        UpdateEnemyShot(1);
        EXPECT_EQ(s.active, c.stays ? 1 : 0);
        if (!c.stays) {
            EXPECT_EQ(s.y, 2550.0f);
        }
    }
}

// Offsets of the shot from the ship's corner, both bounds inclusive.
struct HitCase {
    float dx, dy;
    bool single, burst;
};

// A single shot hits for dx 10..30 and dy 20..30, and a burst record for dx 10..30 and dy 10..30.
// So (20, 19.9) and (20, 10) hit only as burst records.
const HitCase HitCases[] = {
    {10, 20, true, true},      {30, 30, true, true},     {20, 25, true, true},     {9.9f, 25, false, false},
    {30.1f, 25, false, false}, {20, 19.9f, false, true}, {20, 10, false, true},    {20, 9.9f, false, false},
    {20, 30.1f, false, false},
};

TEST_F(EnemyShooting, HitBoxesOfSingleShotsAndBurstRecords) {
    for (const HitCase& c : HitCases) {
        SCOPED_TRACE(testing::Message() << c.dx << ", " << c.dy);
        // A resting shot at the offset; the test runs whether or not it flies.
        PlayerAlive = 1;
        EnemyShots[2] = ShotRecord{0, PlayerX + c.dx, PlayerY + c.dy, 0.0f, 0.0f, 1};
        UpdateEnemyShot(2);
        EXPECT_EQ(PlayerAlive, c.single ? 0 : 1);
        if (c.single) {
            EXPECT_EQ(EnemyShots[2].active, 1) << "a hit does not retire the shot";
        }

        PlayerAlive = 1;
        // Slot 2 owns burst records EnemyBursts[10..14]. Only record 3 is placed on the ship and
        // the others rest at (300, 300), so a record other than the first must be tested.
        ShotRecord* burst = &EnemyBursts[5 * 2];
        for (int k = 0; k < 5; ++k) burst[k] = ShotRecord{0, 300.0f, 300.0f, 0.0f, 0.0f, 1};
        burst[3].x = PlayerX + c.dx;
        burst[3].y = PlayerY + c.dy;
        UpdateEnemyBurst(2);
        EXPECT_EQ(PlayerAlive, c.burst ? 0 : 1);
    }
}

// Look 0 cuts the 16-pixel frame at 16 x frame from VAL16241, then advances frame and wraps after
// 23 (23 cuts 368..384). Look 1 draws the 30-pixel VALL302 at minus 5 and leaves frame alone. Look
// 2 draws nothing.
TEST_F(EnemyShooting, DrawnOnlyWhileActiveInEitherLook) {
    ShotRecord& s = EnemyShots[4];
    s = ShotRecord{23, 300.6f, 200.6f, 0.0f, 0.0f, 1};
    DrawEnemyShot(4, 0);
    EXPECT_EQ(calls.sprites.back(), (SpriteCall{300, 200, Slot(Asset::VAL16241), 368, 0, 384, 16}));
    EXPECT_EQ(s.frame, 0) << "wraps from 23 to 0";
    DrawEnemyShot(4, 0);
    EXPECT_EQ(calls.sprites.back().left, 0);
    EXPECT_EQ(s.frame, 1);
    DrawEnemyShot(4, 1);
    EXPECT_EQ(calls.sprites.back(), (SpriteCall{295, 195, Slot(Asset::VALL302), 0, 0, 30, 30}));
    EXPECT_EQ(s.frame, 1);
    calls.Clear();
    DrawEnemyShot(4, 2);
    s.active = 0;
    DrawEnemyShot(4, 0);
    DrawEnemyShot(4, 1);
    EXPECT_TRUE(calls.sprites.empty());
}

// ---------------------------------------------------------------------------
// Bursts.

TEST_F(EnemyShooting, BurstLeavesTogetherAlongOneLineAndSpreadsOut) {
    PlaceEnemy(7, 300.0f, 100.0f);
    LaunchEnemyBurst(7);
    ShotRecord* burst = &EnemyBursts[35];
    const float angle = AimAngle(325.0f, 125.0f, PlayerX + 15.0f, PlayerY + 15.0f);
    for (int k = 0; k < 5; ++k) {
        SCOPED_TRACE(k);
        EXPECT_EQ(burst[k].active, 1);
        EXPECT_EQ(burst[k].x, 325.0f);
        EXPECT_EQ(burst[k].y, 125.0f);
        EXPECT_EQ(burst[k].angle, angle);
        EXPECT_EQ(burst[k].speed, 260.0f + 20.0f * k);
    }
    // A second call while they fly launches nothing.
    PlaceEnemy(7, 200.0f, 50.0f);
    LaunchEnemyBurst(7);
    EXPECT_EQ(burst[0].x, 325.0f);

    UpdateEnemyBurst(7);
    for (int k = 0; k < 5; ++k) {
        const float travelled = std::hypot(burst[k].x - 325.0f, burst[k].y - 125.0f);
        // After one update each record has travelled its speed times 0.1 s, for example 26 pixels
        // for the first.
        EXPECT_NEAR(travelled, (260.0f + 20.0f * k) * 0.1f, 1e-3);
    }
    // Neighbouring slots are untouched.
    EXPECT_EQ(EnemyBursts[34].active, 0);
    EXPECT_EQ(EnemyBursts[40].active, 0);
}

// Slot 1 owns records EnemyBursts[5..9]. The first record, at H - 5 moving down at 260, passes H
// on this update. All five are then cleared but left where they moved, below H and not at the
// parked 2550.
TEST_F(EnemyShooting, BurstEndsWholeWhenItsFirstRecordLeavesAndRestsWhereItIs) {
    ShotRecord* burst = &EnemyBursts[5];
    for (int k = 0; k < 5; ++k) burst[k] = ShotRecord{0, 300.0f, H - 5.0f + 3.0f * k, Pi / 2, 260.0f + 20.0f * k, 1};
    UpdateEnemyBurst(1);
    for (int k = 0; k < 5; ++k) {
        SCOPED_TRACE(k);
        EXPECT_EQ(burst[k].active, 0);
        EXPECT_GT(burst[k].y, H);
        EXPECT_LT(burst[k].y, H + 100.0f) << "not parked";
    }
    // The next launch sends all five again.
    PlaceEnemy(1, 300.0f, 100.0f);
    LaunchEnemyBurst(1);
    for (int k = 0; k < 5; ++k) EXPECT_EQ(burst[k].y, 125.0f);
}

// Slot 3 owns records 15..19, and record 2 is inactive and skipped. Look 0 draws at the position
// plus 2 from the 16-pixel strip at 16 x frame, then advances frame (4 becomes 5). Look 1 draws
// VALL301 at minus 5, and look 5 draws nothing.
TEST_F(EnemyShooting, BurstDrawsEachActiveRecord) {
    ShotRecord* burst = &EnemyBursts[15];
    for (int k = 0; k < 5; ++k) burst[k] = ShotRecord{k, 300.0f + 10 * k, 200.0f, 0.0f, 0.0f, k != 2};
    DrawEnemyBurst(3, 0);
    ASSERT_EQ(calls.sprites.size(), 4u);
    EXPECT_EQ(calls.sprites[0], (SpriteCall{302, 202, Slot(Asset::VAL16241), 0, 0, 16, 16}));
    EXPECT_EQ(calls.sprites[3], (SpriteCall{342, 202, Slot(Asset::VAL16241), 64, 0, 80, 16}));
    EXPECT_EQ(burst[4].frame, 5);
    EXPECT_EQ(burst[2].frame, 2);
    calls.Clear();
    DrawEnemyBurst(3, 1);
    ASSERT_EQ(calls.sprites.size(), 4u);
    EXPECT_EQ(calls.sprites[1], (SpriteCall{305, 195, Slot(Asset::VALL301), 0, 0, 30, 30}));
    calls.Clear();
    DrawEnemyBurst(3, 5);
    EXPECT_TRUE(calls.sprites.empty());
}

}  // namespace
