// The power capsule's fall, parking and power-up, and the missile sparks.
#include "game/enemies.h"
#include "support/play_fixture.h"

namespace {

using PowerCapsuleTest = PlayTest;

TEST_F(PowerCapsuleTest, SpawnsAtTheTopWithinTheFieldOnlyWhenNoneIsPresent) {
    // Its left edge from 10 px left of the field, over 320 px: the 60-pixel
    // capsule may overhang the 360-pixel field by 10 px on the left, 9 on the right.
    constexpr float Left = float(FieldOffsetX - 10), Right = float(FieldOffsetX - 10 + 319);
    for (int i = 0; i < 200; ++i) {
        PowerCapsule.present = 0;
        SpawnPowerCapsule();
        ASSERT_EQ(PowerCapsule.present, 1);
        EXPECT_EQ(PowerCapsule.y, -60.0f);
        EXPECT_GE(PowerCapsule.x, Left);
        EXPECT_LE(PowerCapsule.x, Right);
        EXPECT_GE(PowerCapsule.fallSpeed, 100.0f);
        EXPECT_LE(PowerCapsule.fallSpeed, 229.0f);
    }
    PowerCapsule.y = 300.0f;
    SpawnPowerCapsule();
    EXPECT_EQ(PowerCapsule.y, 300.0f);
}

TEST_F(PowerCapsuleTest, FallsAndIsParkedPastTheBottomThenANewOneStarts) {
    SpawnPowerCapsule();
    PowerCapsule.fallSpeed = 120.0f;
    MovePowerCapsule();
    EXPECT_NEAR(PowerCapsule.y, -58.0f, 1e-4f);
    PowerCapsule.y = float(BuildScreenHeight - 1);
    MovePowerCapsule();
    EXPECT_EQ(PowerCapsule.present, 0);
    EXPECT_EQ(PowerCapsule.x, ParkedX);
    EXPECT_EQ(PowerCapsule.y, ParkedY);
    SpawnPowerCapsule();
    EXPECT_EQ(PowerCapsule.y, -60.0f);
}

TEST_F(PowerCapsuleTest, TakenCapsuleGivesThePowerUpAtTheNextDrawAndIsParked) {
    SpawnPowerCapsule();
    PowerCapsule.y = 300.0f;
    DrawPowerCapsule();
    EXPECT_EQ(PowerLevel, 0);
    EXPECT_EQ(PowerCapsule.present, 1);
    PowerCapsule.taken = 1;
    DrawPowerCapsule();
    EXPECT_EQ(PowerLevel, 1);
    EXPECT_EQ(PowerCapsule.present, 0);
    EXPECT_EQ(PowerCapsule.taken, 0);
    EXPECT_EQ(PowerCapsule.x, ParkedX);
    EXPECT_EQ(PowerCapsule.y, ParkedY);
    // The extra lanes come with the next launch.
    SpawnStraightShotsA(1, 27, 53);
    EXPECT_EQ(StraightShotsA[27].active, 1);
}

// The collision pass marks the capsule; the next frame's drawer turns the mark
// into the power-up and parks the capsule before the pass could pay again.
TEST_F(PowerCapsuleTest, IsCollectedOnceAcrossTheFrames) {
    SpawnPowerCapsule();
    PowerCapsule.x = 380.0f;
    PowerCapsule.y = 350.0f;
    PlayerX = 370.0f;
    PlayerY = 400.0f;
    CheckCollisions();
    EXPECT_EQ(PowerCapsule.taken, 1);
    EXPECT_EQ(Score, 2555);
    DrawPowerCapsule();
    MovePowerCapsule();
    CheckCollisions();
    EXPECT_EQ(PowerLevel, 1);
    EXPECT_EQ(Score, 2555);
    EXPECT_EQ(PowerCapsule.present, 0);
}

using Sparks = PlayTest;

TEST_F(Sparks, EachHitLightsTheFreeSparksOfEveryMissile) {
    Missiles[7] = {300, 200, 5.0f, 1};
    Missiles[60] = {320, 210, 5.0f, 1};
    EmitMissileSparks(MissileSparksOne);
    EXPECT_EQ(MissileSparksOne[7].sparks[0].x, 323.0f);
    EXPECT_EQ(MissileSparksOne[7].sparks[0].y, 200.0f);
    for (int s = 0; s < 3; ++s) EXPECT_EQ(MissileSparksOne[60].sparks[s].active, 1);
    EXPECT_EQ(MissileSparksOne[60].sparks[3].active, 0) << "only three sparks of a block are used";
    EXPECT_EQ(MissileSparksTwo[60].sparks[0].active, 0);
    // A second hit in the same frame reuses nothing that is still alight.
    Missiles[7].x = 100;
    EmitMissileSparks(MissileSparksOne);
    EXPECT_EQ(MissileSparksOne[7].sparks[0].x, 323.0f);
}

TEST_F(Sparks, SparksWanderSinkAndDieBelowTheBossFloor) {
    BossOne.x = 200.0f;
    BossOne.y = 0.0f;
    Missiles[7] = {300, 200, 5.0f, 1};
    EmitMissileSparks(MissileSparksOne);
    UpdateSparks(MissileSparksOne, BossOne);
    const SparkRecord& spark = MissileSparksOne[7].sparks[0];
    EXPECT_GE(spark.x, 319.0f);
    EXPECT_LE(spark.x, 327.0f);
    EXPECT_GE(spark.y, 189.0f);
    EXPECT_LE(spark.y, 219.0f);
    // Emitted below the floor (320 to 359 below the boss's top): gone at once.
    Missiles[8] = {300, 380, 5.0f, 1};
    EmitMissileSparks(MissileSparksOne);
    UpdateSparks(MissileSparksOne, BossOne);
    for (int s = 0; s < 3; ++s) {
        EXPECT_EQ(MissileSparksOne[8].sparks[s].active, 0);
        EXPECT_EQ(MissileSparksOne[8].sparks[s].x, SparkParkedX);
        EXPECT_EQ(MissileSparksOne[8].sparks[s].y, SparkParkedY);
    }
    // Every spark sinks 4 px a frame on average, so all are gone in time.
    for (int i = 0; i < 400; ++i) UpdateSparks(MissileSparksOne, BossOne);
    for (const SparkBlock& block : MissileSparksOne) {
        for (int s = 0; s < 3; ++s) EXPECT_EQ(block.sparks[s].active, 0);
    }
}

TEST_F(Sparks, BossParkedBelowTheFieldKeepsItsSparksAlight) {
    Missiles[7] = {300, 200, 5.0f, 1};
    EmitMissileSparks(MissileSparksTwo);
    for (int i = 0; i < 100; ++i) UpdateSparks(MissileSparksTwo, BossTwo);
    EXPECT_EQ(MissileSparksTwo[7].sparks[0].active, 1);
}

}  // namespace
