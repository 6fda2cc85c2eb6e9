// Enemy spawning, the movement patterns and the bounds that retire an enemy.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <numbers>

#include "build_config.h"
#include "support/enemies_fixture.h"

namespace {

constexpr float Pi = std::numbers::pi_v<float>;
// One degree in radians, the step the circling patterns add to or take from angle each frame.
constexpr float Degree = Pi / 180.0f;

using EnemyMotion = EnemiesTest;

// r1..r4 are drawn in the same order SpawnEnemy draws them after the same seed. That gives x =
// FieldOffsetX + r1 % 290, explosionKind = r2 % 4, vy = 70 + r3 % 70 and vx = 20 + r4 % 20. y is
// minus the margin argument, so 80 gives -80.
TEST_F(EnemyMotion, SpawnDrawsFourNumbersInOrderAndSetsAFreshEnemy) {
    EnemyRecord& e = Enemies[4];
    e.explosionLoops = 7;    // not touched by a spawn
    e.speed = 33.0f;         // nor is the circling speed
    // These fields hold stale values so the test can show that a spawn resets them.
    e.hit = 1;
    e.phase = 9.0f;
    e.angle = 2.0f;
    e.animFrame = 5;
    e.explosionFrame = 6;
    std::srand(99);
    const int r1 = std::rand(), r2 = std::rand(), r3 = std::rand(), r4 = std::rand();
    std::srand(99);
    SpawnEnemy(4, 80);
    EXPECT_EQ(e.x, float(FieldOffsetX + r1 % 290));
    EXPECT_EQ(e.y, -80.0f);
    EXPECT_EQ(e.explosionKind, r2 % 4);
    EXPECT_EQ(e.vy, float(70 + r3 % 70));
    EXPECT_EQ(e.vx, float(20 + r4 % 20));
    EXPECT_EQ(e.active, 1);
    EXPECT_EQ(e.hit, 0);
    EXPECT_EQ(e.explosionFrame, 0);
    EXPECT_EQ(e.animFrame, 0);
    EXPECT_EQ(e.phase, 0.0f);
    EXPECT_EQ(e.angle, 0.0f);
    EXPECT_EQ(e.explosionLoops, 7);
    EXPECT_EQ(e.speed, 33.0f);
}

// 4000 spawns must reach both ends of every range and every explosion kind, which pins each
// modulus: x spans FieldOffsetX..FieldOffsetX + 289, vy 70..139 and vx 20..39.
TEST_F(EnemyMotion, SpawnRangesOverManyDraws) {
    float minX = 1e9f, maxX = -1e9f, minVy = 1e9f, maxVy = -1e9f, minVx = 1e9f, maxVx = -1e9f;
    int kinds[4] = {};
    for (int i = 0; i < 4000; ++i) {
        // A spawn needs an idle slot, so active is cleared before every call.
        Enemies[0].active = 0;
        SpawnEnemy(0, 300);
        const EnemyRecord& e = Enemies[0];
        ASSERT_EQ(e.y, -300.0f);
        minX = std::min(minX, e.x), maxX = std::max(maxX, e.x);
        minVy = std::min(minVy, e.vy), maxVy = std::max(maxVy, e.vy);
        minVx = std::min(minVx, e.vx), maxVx = std::max(maxVx, e.vx);
        ASSERT_GE(e.explosionKind, 0);
        ASSERT_LE(e.explosionKind, 3);
        ++kinds[e.explosionKind];
    }
    EXPECT_EQ(minX, float(FieldOffsetX));
    EXPECT_EQ(maxX, float(FieldOffsetX + 289));
    EXPECT_EQ(minVy, 70.0f);
    EXPECT_EQ(maxVy, 139.0f);
    EXPECT_EQ(minVx, 20.0f);
    EXPECT_EQ(maxVx, 39.0f);
    for (int k : kinds) EXPECT_GT(k, 0);
}

// A spawn on an active slot must leave every byte of the record unchanged and draw no random
// number. This is checked by comparing the next rand() with the first value that seed 5 gives.
TEST_F(EnemyMotion, SpawnDoesNothingWhileTheSlotIsInPlay) {
    PlaceEnemy(2, 300.0f, 100.0f, 30.0f, 90.0f);
    const EnemyRecord before = Enemies[2];
    // The comma operator seeds with 5 and keeps the first value drawn.
    const int next = (std::srand(5), std::rand());
    std::srand(5);
    SpawnEnemy(2, 80);
    EXPECT_EQ(std::memcmp(&before, &Enemies[2], sizeof before), 0);
    EXPECT_EQ(std::rand(), next) << "no number drawn";
}

// One MoveEnemy call at 0.1 s per frame from a given state. The ship is at x 330.
struct MotionCase {
    // Each case gives the starting state and then the expected state after one move.
    const char* name;
    int pattern;
    float x, y, vx, vy, phase, angle, speed;
    float ex, ey, evx, evy, ephase, eangle, espeed;
};

// x moves by the old vx times 0.1 before the pattern rewrites vx. Homing compares the new x with
// the ship: 300 moves to 303, which is left of 330, so vx becomes 50. Starting at 327 lands
// exactly on 330 and keeps vx. Circling moves 0.1 x the stored speed along the angle before
// storing 170: 300 - 17 x cos 0 = 283.
const MotionCase MotionCases[] = {
    {"straight", 0, 300, 100, 30, 100, 0, 0, 0, /**/ 300, 110, 30, 100, 0, 0, 0},
    {"homing left of the ship turns right", 1, 300, 100, 30, 100, 0, 0, 0, /**/ 303, 110, 50, 100, 0, 0, 0},
    {"homing right of the ship turns left", 1, 340, 100, 30, 100, 0, 0, 0, /**/ 343, 110, -50, 100, 0, 0, 0},
    {"homing ending on the ship keeps vx", 1, 327, 100, 30, 100, 0, 0, 0, /**/ 330, 110, 30, 100, 0, 0, 0},
    {"zigzag out", 2, 300, 100, 30, 100, 5, 0, 0, /**/ 303, 110, 30, 100, 6, 0, 0},
    {"zigzag back", 2, 300, 100, 30, 100, 25, 0, 0, /**/ 297, 110, 30, 100, 26, 0, 0},
    {"zigzag at exactly 20 both ways", 2, 300, 100, 30, 100, 19, 0, 0, /**/ 300, 110, 30, 100, 20, 0, 0},
    {"zigzag between 40 and 41 only sinks", 2, 300, 100, 30, 100, 39.5, 0, 0, /**/ 300, 110, 30, 100, 40.5, 0, 0},
    {"zigzag wraps at 41", 2, 300, 100, 30, 100, 40.5, 0, 0, /**/ 300, 110, 30, 100, 0, 0, 0},
    {"drift sinks at 120 whatever vy", 3, 300, 100, 50, 999, 15, 0, 0, /**/ 305, 112, 10, 999, 16, 0, 0},
    {"drift next row", 3, 300, 100, 50, 0, 20, 0, 0, /**/ 305, 112, 15, 0, 21, 0, 0},
    {"drift between rows keeps vx", 3, 300, 100, 50, 0, 19.5, 0, 0, /**/ 305, 112, 50, 0, 20.5, 0, 0},
    {"drift last row", 3, 300, 100, 50, 0, 300, 0, 0, /**/ 305, 112, 180, 0, 301, 0, 0},
    {"drift wraps at 381", 3, 300, 100, 50, 0, 380.5, 0, 0, /**/ 305, 112, 50, 0, 0, 0, 0},
    {"drift the other way", 4, 300, 100, 50, 0, 40, 0, 0, /**/ 295, 112, 20, 0, 41, 0, 0},
    {"dive first row", 5, 300, 100, 50, 100, 0, 0, 0, /**/ 305, 110, 0, 220, 4, 0, 0},
    {"dive turns", 5, 300, 100, 50, 100, 60, 0, 0, /**/ 305, 110, 310, 220, 64, 0, 0},
    {"dive levels out", 5, 300, 100, 50, 100, 88, 0, 0, /**/ 305, 110, 90, 0, 92, 0, 0},
    {"dive wraps at 201", 5, 300, 100, 50, 100, 198, 0, 0, /**/ 305, 110, 50, 100, 0, 0, 0},
    {"dive the other way", 6, 300, 100, 50, 100, 10, 0, 0, /**/ 295, 110, 40, 220, 14, 0, 0},
    {"swoop first row", 7, 300, 100, 50, 100, 0, 0, 0, /**/ 305, 110, 0, 320, 8, 0, 0},
    {"swoop climbs", 7, 300, 100, 50, 100, 100, 0, 0, /**/ 305, 110, 0, -90, 108, 0, 0},
    {"swoop last row", 7, 300, 100, 50, 100, 200, 0, 0, /**/ 305, 110, -240, -220, 208, 0, 0},
    {"swoop wraps at 261", 7, 300, 100, 50, 100, 255, 0, 0, /**/ 305, 110, 50, 100, 0, 0, 0},
    {"swoop the other way", 8, 300, 100, -240, -220, 150, 0, 0, /**/ 324, 78, -240, -220, 158, 0, 0},
    {"circle starts left", 9, 300, 100, 0, 0, 0, 0, 170, /**/ 283, 100, 0, 0, 0, Degree, 170},
    {"circle moves at the speed stored before", 9, 300, 100, 0, 0, 0, 0, 0, /**/ 300, 100, 0, 0, 0, Degree, 170},
    {"circle a quarter round sinks", 9, 300, 100, 0, 0, 0, Pi / 2, 170, /**/ 300, 117, 0, 0, 0, Pi / 2 + Degree, 170},
    {"circle wraps past a full turn", 9, 300, 100, 0, 0, 0, 2 * Pi - Degree / 2, 0, /**/ 300, 100, 0, 0, 0, Degree, 170},
    {"circle the other way starts right", 10, 300, 100, 0, 0, 0, 0, 170, /**/ 317, 100, 0, 0, 0, -Degree, 170},
    {"circle the other way a quarter round", 10, 300, 100, 0, 0, 0, -Pi / 2, 170, /**/ 300, 117, 0, 0, 0, -Pi / 2 - Degree, 170},
    {"circle the other way wraps", 10, 300, 100, 0, 0, 0, -2 * Pi + Degree / 2, 0, /**/ 300, 100, 0, 0, 0, -Degree, 170},
    {"unknown pattern moves nothing", 11, 300, 100, 50, 100, 7, 1, 2, /**/ 300, 100, 50, 100, 7, 1, 2},
};

// Positions, phase and angle allow small tolerances for float error; velocities and speed must
// match exactly.
TEST_F(EnemyMotion, EachPatternMovesOneFrame) {
    for (const MotionCase& c : MotionCases) {
        SCOPED_TRACE(c.name);
        EnemyRecord& e = PlaceEnemy(0, c.x, c.y, c.vx, c.vy);
        e.phase = c.phase;
        e.angle = c.angle;
        e.speed = c.speed;
        // Margins of 80 keep every starting position inside the bounds, so only the pattern acts.
        MoveEnemy(0, c.pattern, 80, 80);
        EXPECT_NEAR(e.x, c.ex, 1e-3);
        EXPECT_NEAR(e.y, c.ey, 1e-3);
        EXPECT_EQ(e.vx, c.evx);
        EXPECT_EQ(e.vy, c.evy);
        EXPECT_NEAR(e.phase, c.ephase, 1e-4);
        EXPECT_NEAR(e.angle, c.eangle, 1e-5);
        EXPECT_EQ(e.speed, c.espeed);
        EXPECT_EQ(e.active, 1);
    }
}

// An idle slot is not moved: y stays at 100 despite vy 100.
TEST_F(EnemyMotion, AnIdleSlotDoesNotMove) {
    EnemyRecord& e = PlaceEnemy(0, 300.0f, 100.0f, 30.0f, 100.0f);
    e.active = 0;
    MoveEnemy(0, 0, 80, 80);
    EXPECT_EQ(e.y, 100.0f);
}

// The bounds test runs on every call, whatever the pattern or state; the
// margins widen the left, top and bottom edges.
struct BoundsCase {
    float x, y;
    int marginX, marginY;
    bool stays;
};

constexpr float W = float(BuildScreenWidth), H = float(BuildScreenHeight);

// With margins mx and my an enemy stays while -mx <= x <= W and -my <= y <= H + my. With margin
// 80, x -80 stays and -80.5 leaves, while the right edge at W takes no margin.
const BoundsCase BoundsCases[] = {
    {-80.0f, 300.0f, 80, 80, true},        {-80.5f, 300.0f, 80, 80, false},      {W, 300.0f, 80, 80, true},
    {W + 0.5f, 300.0f, 80, 80, false},     {300.0f, -80.0f, 80, 80, true},       {300.0f, -80.5f, 80, 80, false},
    {300.0f, H + 80, 80, 80, true},        {300.0f, H + 80.5f, 80, 80, false},   {-240.0f, -450.0f, 240, 450, true},
    {300.0f, H + 450, 240, 450, true},     {300.0f, H + 450.5f, 240, 450, false}, {300.0f, H + 660, 240, 660, true},
    {300.0f, -660.5f, 240, 660, false},
};

TEST_F(EnemyMotion, BoundsRetireToTheParkedPosition) {
    for (const BoundsCase& c : BoundsCases) {
        SCOPED_TRACE(testing::Message() << c.x << ", " << c.y << " margins " << c.marginX << ", " << c.marginY);
        EnemyRecord& e = PlaceEnemy(0, c.x, c.y);
        e.hit = 1;
        // Pattern 11 moves nothing, so only the bounds test acts on the placed position.
        MoveEnemy(0, 11, c.marginX, c.marginY);
        if (c.stays) {
            EXPECT_EQ(e.active, 1);
            EXPECT_EQ(e.x, c.x);
        } else {
            EXPECT_EQ(e.active, 0);
            EXPECT_EQ(e.x, -500.0f);
            EXPECT_EQ(e.y, 2550.0f);
            EXPECT_EQ(e.hit, 1) << "an explosion runs on off the field";
        }
    }
}

TEST_F(EnemyMotion, AnEnemyLeavingTheBoundsCanBeSpawnedAgainAtOnce) {
    // From y = H + 79, vy 100 adds 10 in one frame and passes the bottom bound H + 80.
    PlaceEnemy(6, 300.0f, float(BuildScreenHeight + 79), 0.0f, 100.0f);
    MoveEnemy(6, 0, 80, 80);
    ASSERT_EQ(Enemies[6].active, 0);
    // A retirement clears active, so SpawnEnemy acts on the very next call.
    SpawnEnemy(6, 80);
    EXPECT_EQ(Enemies[6].active, 1);
    EXPECT_EQ(Enemies[6].y, -80.0f);
}

// An exploding enemy's velocities are zeroed after every move, so the second
// explosion frame shows what each pattern does with zero velocities.
struct ExplodingCase {
    int pattern;
    float dx, dy;   // movement in the second frame of the explosion
};

TEST_F(EnemyMotion, ExplodingEnemiesSinkCircleOrStandStill) {
    // Patterns 3 and 4 still sink 12 per frame (120 x 0.1) with zero velocities. Circles 9 and 10
    // still turn at speed 170: at angle one degree they move 17 x cos 1° ≈ 16.997 across and 17 x
    // sin 1° ≈ 0.297 down.
    const ExplodingCase cases[] = {
        {0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {3, 0, 12}, {4, 0, 12}, {5, 0, 0},
        {6, 0, 0}, {7, 0, 0}, {8, 0, 0}, {9, -16.99741f, 0.29669f}, {10, 16.99741f, 0.29669f},
    };
    for (const ExplodingCase& c : cases) {
        SCOPED_TRACE(c.pattern);
        EnemyRecord& e = PlaceEnemy(3, 300.0f, 200.0f, 60.0f, 120.0f);
        e.phase = 30.0f;
        e.speed = 170.0f;
        e.hit = 1;
        MoveEnemy(3, c.pattern, 80, 80);
        // Drawing an exploding enemy zeroes its vx and vy, so the second move starts from zero
        // velocities.
        DrawEnemy(3, 0);
        const float x = e.x, y = e.y;
        MoveEnemy(3, c.pattern, 80, 80);
        DrawEnemy(3, 0);
        EXPECT_NEAR(e.x - x, c.dx, 1e-3);
        EXPECT_NEAR(e.y - y, c.dy, 1e-3);
        EXPECT_EQ(e.vx, 0.0f);
        EXPECT_EQ(e.vy, 0.0f);
    }
}

}  // namespace
