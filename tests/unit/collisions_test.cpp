// The collision pass: the ship's pick-ups, the shots' and missiles' boxes on
// enemies and bosses with what each hit pays, the score cap with the high
// score rising live, and the score panel's digits.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "build_config.h"
#include "game/hits.h"
#include "game/player.h"
#include "support/enemies_fixture.h"

namespace {

using Collisions = EnemiesTest;

enum class Weapon { Spread, StraightA, StraightB, Missile };
enum class Target { Enemy, BossOne, BossTwo };

const char* Name(Weapon w) {
    switch (w) {
        case Weapon::Spread: return "spread";
        case Weapon::StraightA: return "straight A";
        case Weapon::StraightB: return "straight B";
        default: return "missile";
    }
}

// Puts one record of the weapon in flight so that after the pass's flight
// step its corner is at (x, y); returns a view of where it is now.
struct Placed {
    int32_t* x;
    int32_t* y;
    int32_t* active;
};

Placed Launch(Weapon w, int x, int y) {
    if (w == Weapon::Missile) {
        // The path step depends on the age; learn it from a dry run.
        MissileRecord& m = Missiles[0];
        m = MissileRecord{1000, 1000, 0.0f, 1};
        const MissileRecord start = m;
        MoveMissile(0);
        const int dx = m.x - start.x, dy = m.y - start.y;
        m = MissileRecord{x - dx, y - dy, 0.0f, 1};
        return {&m.x, &m.y, &m.active};
    }
    // Record 0 is lane 0, which flies straight up by its step; a step of 0
    // keeps it where it is put.
    IntShotRecord& s = w == Weapon::Spread ? SpreadShots[0] : w == Weapon::StraightA ? StraightShotsA[0] : StraightShotsB[0];
    s = IntShotRecord{x, y, 0, 0, 1};
    return {&s.x, &s.y, &s.active};
}

struct BoxCase {
    Weapon weapon;
    Target target;
    int left, right, top, bottom;   // the box, relative to the target's truncated corner
    int32_t points;
};

const BoxCase BoxCases[] = {
    {Weapon::Spread, Target::Enemy, -40, 50, -60, 50, 100},
    {Weapon::StraightA, Target::Enemy, -40, 50, -60, 50, 100},
    {Weapon::StraightB, Target::Enemy, -40, 50, -60, 50, 100},
    {Weapon::Missile, Target::Enemy, -40, 50, -60, 50, 100},
    {Weapon::Spread, Target::BossOne, 80, 300, 10, 200, 100},
    {Weapon::Spread, Target::BossTwo, 50, 390, 10, 200, 250},
    {Weapon::StraightA, Target::BossOne, 80, 300, 10, 200, 100},
    {Weapon::StraightA, Target::BossTwo, 50, 390, 10, 200, 250},
    {Weapon::StraightB, Target::BossOne, 80, 300, 10, 200, 50},
    {Weapon::StraightB, Target::BossTwo, 50, 390, 10, 200, 60},
    {Weapon::Missile, Target::BossOne, 80, 340, 10, 200, 50},
    {Weapon::Missile, Target::BossTwo, 50, 430, 10, 200, 60},
};

// The target's corner is (250.9, 120.7), truncated to (250, 120).
constexpr float TargetX = 250.9f, TargetY = 120.7f;

TEST_F(Collisions, EachWeaponsBoxOnEachTargetAndWhatAHitPays) {
    for (const BoxCase& c : BoxCases) {
        struct Probe {
            int x, y;
            bool inside;
        };
        const Probe probes[] = {
            {c.left, c.top, true},           {c.right, c.bottom, true},       {c.left, c.bottom, true},
            {c.right, c.top, true},          {c.left - 1, c.top, false},      {c.right + 1, c.bottom, false},
            {c.left, c.top - 1, false},      {c.right, c.bottom + 1, false},
        };
        for (const Probe& p : probes) {
            SCOPED_TRACE(testing::Message() << Name(c.weapon) << " target " << int(c.target) << " at " << p.x << ", "
                                            << p.y);
            ResetStageState();
            ResetStagePools();
            FrameSeconds = 0.1f;
            Score = 0;
            calls.Clear();
            BossState* boss = c.target == Target::BossOne ? &BossOne : c.target == Target::BossTwo ? &BossTwo : nullptr;
            if (boss) {
                boss->x = TargetX;
                boss->y = TargetY;
            } else {
                PlaceEnemy(12, TargetX, TargetY);
            }
            const Placed shot = Launch(c.weapon, 250 + p.x, 120 + p.y);

            CheckCollisions();

            EXPECT_EQ(Score, p.inside ? c.points : 0);
            if (!boss) {
                EXPECT_EQ(Enemies[12].hit, p.inside ? 1 : 0);
                EXPECT_EQ(*shot.active, 1) << "a shot flies on through an enemy";
                continue;
            }
            const float damage = c.weapon == Weapon::Missile ? 0.3f : 10.0f;
            const float full = c.target == Target::BossOne ? BossOneHitPoints : BossTwoHitPoints;
            EXPECT_FLOAT_EQ(boss->hitPoints, p.inside ? full - damage : full);
            if (c.weapon == Weapon::Missile) {
                EXPECT_EQ(*shot.active, 1) << "a missile flies on";
                SparkBlock* sparks = c.target == Target::BossOne ? MissileSparksOne : MissileSparksTwo;
                EXPECT_EQ(sparks[0].sparks[0].active, p.inside ? 1 : 0);
            } else if (p.inside) {
                EXPECT_EQ(*shot.active, 0) << "a boss takes the shot";
                EXPECT_EQ(*shot.x, 5000);
                EXPECT_EQ(*shot.y, 5000);
            }
        }
    }
}

TEST_F(Collisions, TargetsCountOnlyFarEnoughDown) {
    // Enemies from y 10.0, bosses from y 0.0.
    PlaceEnemy(0, 300.0f, 9.9f);
    Launch(Weapon::StraightA, 300, 10);
    CheckCollisions();
    EXPECT_EQ(Enemies[0].hit, 0);
    PlaceEnemy(0, 300.0f, 10.0f);
    CheckCollisions();
    EXPECT_EQ(Enemies[0].hit, 1);

    Enemies[0] = EnemyRecord{};
    Enemies[0].x = -500.0f;
    Enemies[0].y = 2550.0f;
    BossOne.x = 200.0f;
    BossOne.y = -0.5f;
    Launch(Weapon::StraightA, 300, 100);
    CheckCollisions();
    EXPECT_EQ(BossOne.hitPoints, BossOneHitPoints);
    BossOne.y = 0.0f;
    CheckCollisions();
    EXPECT_LT(BossOne.hitPoints, BossOneHitPoints);
}

TEST_F(Collisions, AShotCrossingAnEnemyForThreeFramesScoresThreeTimes) {
    // The box reaches 60 above and 50 below the corner (200): the shot is in
    // it at 250, 210 and 170, not at 130 or 90.
    PlaceEnemy(5, 300.0f, 200.0f);
    StraightShotsA[0] = IntShotRecord{300, 290, 0, 40, 1};
    int marks = 0;
    for (int frame = 0; frame < 5; ++frame) {
        Enemies[5].hit = 0;
        CheckCollisions();
        marks += Enemies[5].hit;
    }
    EXPECT_EQ(marks, 3);
    EXPECT_EQ(Score, 300);
}

// A record retired earlier in the pass is tested for the rest of that pass at
// (5000, 5000), not at the place it had before: it hits nothing more.
TEST_F(Collisions, ARecordRetiredInThePassHitsNothingMoreInIt) {
    // A spread shot of lane 3 flies straight down and leaves below the screen.
    // Where it was (5 pixels below) lies in this enemy's box; where it is does not.
    PlaceEnemy(2, 300.0f, float(BuildScreenHeight - 20));
    IntShotRecord& s = SpreadShots[3 * ShotLaneLength];
    s = IntShotRecord{300, BuildScreenHeight - 5, 0, 10, 1};
    CheckCollisions();
    EXPECT_EQ(s.active, 0);
    EXPECT_EQ(s.x, 5000);
    EXPECT_EQ(Enemies[2].hit, 0);
    EXPECT_EQ(Score, 0);

    // A shot that the first boss takes is not tested against the second at its
    // old place, even where the two boxes overlap.
    BossOne.x = BossTwo.x = 250.0f;
    BossOne.y = BossTwo.y = 100.0f;
    Launch(Weapon::StraightA, 400, 150);
    CheckCollisions();
    EXPECT_LT(BossOne.hitPoints, BossOneHitPoints);
    EXPECT_EQ(BossTwo.hitPoints, BossTwoHitPoints);
    EXPECT_EQ(Score, 100);
}

TEST_F(Collisions, AMissileOnABossScoresEveryFrameItOverlaps) {
    BossTwo.x = 250.0f;
    BossTwo.y = 100.0f;
    const Placed m = Launch(Weapon::Missile, 400, 200);
    CheckCollisions();
    const int32_t x = *m.x, y = *m.y;
    // Hold it in place for a second pass.
    Launch(Weapon::Missile, x, y);
    CheckCollisions();
    EXPECT_EQ(Score, 120);
    EXPECT_FLOAT_EQ(BossTwo.hitPoints, BossTwoHitPoints - 0.6f);
    // Sparks lit at the missile's place, up to three a block.
    int lit = 0;
    for (const SparkRecord& spark : MissileSparksTwo[0].sparks) lit += spark.active;
    EXPECT_EQ(lit, 3);
    EXPECT_EQ(MissileSparksOne[0].sparks[0].active, 0);
}

TEST_F(Collisions, InactiveRecordsAreNeitherMovedNorTested) {
    PlaceEnemy(0, 300.0f, 200.0f);
    StraightShotsA[0] = IntShotRecord{300, 200, 0, 10, 0};
    SpreadShots[0] = IntShotRecord{300, 200, 0, 10, 0};
    Missiles[0] = MissileRecord{300, 200, 0.0f, 0};
    CheckCollisions();
    EXPECT_EQ(Enemies[0].hit, 0);
    EXPECT_EQ(StraightShotsA[0].y, 200);
    EXPECT_EQ(Missiles[0].y, 200);
}

// ---------------------------------------------------------------------------
// The ship's pick-ups.

struct PickupCase {
    int dx, dy;   // ship corner minus target corner
    bool inside;
};

TEST_F(Collisions, TheShipCollectsTheCapsuleWithinSixtyPixels) {
    const PickupCase cases[] = {{-60, -60, true}, {60, 60, true},   {0, 0, true},    {-61, 0, false},
                                {61, 0, false},   {0, -61, false},  {0, 61, false}};
    for (const PickupCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.dx << ", " << c.dy);
        calls.Clear();
        Score = 0;
        PowerCapsule = PowerCapsuleRecord{300.5f, 200.5f, 100.0f, 1, 0};
        PlayerX = 300.0f + c.dx + 0.9f;   // truncated like the capsule
        PlayerY = 200.0f + c.dy + 0.9f;
        CheckCollisions();
        EXPECT_EQ(PowerCapsule.taken, c.inside ? 1 : 0);
        EXPECT_EQ(Score, c.inside ? 2555 : 0);
        EXPECT_EQ(calls.SoundsOf(Slot(Asset::BOM)), c.inside ? 1 : 0);
    }
}

TEST_F(Collisions, TheCapsuleCountsOnlyWhilePresentAndBelowFifty) {
    PlayerX = 300.0f;
    PlayerY = 60.0f;
    PowerCapsule = PowerCapsuleRecord{300.0f, 50.0f, 100.0f, 1, 0};
    CheckCollisions();
    EXPECT_EQ(PowerCapsule.taken, 0);
    PowerCapsule.y = 50.5f;
    CheckCollisions();
    EXPECT_EQ(PowerCapsule.taken, 1);
    PowerCapsule = PowerCapsuleRecord{300.0f, 60.0f, 100.0f, 0, 0};
    CheckCollisions();
    EXPECT_EQ(PowerCapsule.taken, 0);
    EXPECT_EQ(Score, 2555);
}

TEST_F(Collisions, TheShipCollectsCoinsInTheirBoxOnEveryPass) {
    const PickupCase cases[] = {{-60, -60, true}, {60, 40, true}, {-61, 0, false}, {61, 0, false},
                                {0, -61, false},  {0, 41, false}};
    for (const PickupCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.dx << ", " << c.dy);
        calls.Clear();
        Score = 0;
        EnemyCoins[20] = CoinRecord{300.0f, 200.0f, 100.0f, 1, 0, 0, 0};
        PlayerX = 300.0f + c.dx;
        PlayerY = 200.0f + c.dy;
        CheckCollisions();
        CheckCollisions();
        EXPECT_EQ(EnemyCoins[20].collected, c.inside ? 1 : 0);
        EXPECT_EQ(Score, c.inside ? 2 * 558 : 0);
        EXPECT_EQ(calls.SoundsOf(Slot(Asset::BOM)), c.inside ? 2 : 0);
    }
    // Coins count from y -10.0 down.
    Score = 0;
    PlayerX = 300.0f;
    PlayerY = -10.0f;
    EnemyCoins[20] = CoinRecord{300.0f, -10.5f, 100.0f, 1, 0, 0, 0};
    CheckCollisions();
    EXPECT_EQ(Score, 0);
    EnemyCoins[20].y = -10.0f;
    CheckCollisions();
    EXPECT_EQ(Score, 558);
}

// ---------------------------------------------------------------------------
// Scoring.

TEST_F(Collisions, AddScoreCapsTheScoreAndRaisesTheHighScoreWithIt) {
    struct Case {
        int32_t score, high, points;
        int32_t expectScore, expectHigh;
    };
    const Case cases[] = {
        {0, 500, 100, 100, 500},
        {450, 500, 100, 550, 550},
        {999999999 - 557, 500, 558, 999999999, 999999999},
        {999999999 - 558, 999999999, 558, 999999999, 999999999},
        {999999999, 999999999, 2555, 999999999, 999999999},
        {999999000, 999999999, 500, 999999500, 999999999},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.score);
        Score = c.score;
        HighScore = c.high;
        AddScore(c.points);
        EXPECT_EQ(Score, c.expectScore);
        EXPECT_EQ(HighScore, c.expectHigh);
    }
}

TEST_F(Collisions, TheHighScoreRisesDuringThePassHitByHit) {
    Score = 450;
    HighScore = 500;
    PlaceEnemy(0, 300.0f, 200.0f);
    PlaceEnemy(1, 300.0f, 200.0f);
    Launch(Weapon::StraightA, 300, 200);
    CheckCollisions();
    EXPECT_EQ(Score, 650);
    EXPECT_EQ(HighScore, 650);
}

// ---------------------------------------------------------------------------
// Score panel.

std::vector<int> Digits(const std::vector<SpriteCall>& sprites, int width) {
    std::vector<int> out;
    for (const SpriteCall& s : sprites) out.push_back((s.left - (width == 20 ? 0 : 8)) / width);
    return out;
}

TEST_F(Collisions, PanelShowsScoreHighScoreAndEnergyDigits) {
    Score = 123456789;
    HighScore = 987654321;
    PlayerEnergy = 7;
    DrawScorePanel();
    const std::vector<SpriteCall> large = calls.SpritesOf(Slot(Asset::SUJI09_2));
    ASSERT_EQ(large.size(), 9u);
    EXPECT_EQ(Digits(large, 20), (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9}));
    for (int i = 0; i < 9; ++i) {
        EXPECT_EQ(large[i].x, FieldOffsetX - 20 + 20 * i);
        EXPECT_EQ(large[i].y, 0);
        EXPECT_EQ(large[i].right - large[i].left, 20);
        EXPECT_EQ(large[i].bottom, 25);
    }
    // The first digit lies wholly left of the play field and is clipped away,
    // so 123456789 shows as 23456789.
    EXPECT_LE(large[0].x + 20, FieldOffsetX);
    EXPECT_GE(large[1].x, FieldOffsetX);

    const std::vector<SpriteCall> small = calls.SpritesOf(Slot(Asset::MYMY));
    ASSERT_EQ(small.size(), 9u + 3u + 1u);
    std::vector<SpriteCall> high(small.begin(), small.begin() + 9);
    EXPECT_EQ(Digits(high, 7), (std::vector<int>{9, 8, 7, 6, 5, 4, 3, 2, 1}));
    for (int i = 0; i < 9; ++i) {
        EXPECT_EQ(high[i].x, FieldOffsetX + 160 + 10 * i);
        EXPECT_EQ(high[i].y, 6);
        EXPECT_EQ(high[i].top, 70);
        EXPECT_EQ(high[i].right - high[i].left, 7);
    }
    std::vector<SpriteCall> energy(small.begin() + 9, small.begin() + 12);
    EXPECT_EQ(Digits(energy, 7), (std::vector<int>{0, 0, 7}));
    for (int i = 0; i < 3; ++i) EXPECT_EQ(energy[i].x, FieldOffsetX + 280 + 10 * i);
    EXPECT_EQ(small.back(), (SpriteCall{FieldOffsetX + 255, 6, Slot(Asset::MYMY), 200, 70, 224, 80}));
}

TEST_F(Collisions, PanelLeavesANegativeEnergyOut) {
    struct Case {
        int32_t energy;
        size_t smallSprites;   // high score, energy digits, label
    };
    for (const Case& c : {Case{-6, 10}, Case{-1, 10}, Case{0, 13}, Case{999, 13}}) {
        SCOPED_TRACE(c.energy);
        calls.Clear();
        PlayerEnergy = c.energy;
        DrawScorePanel();
        EXPECT_EQ(calls.SpritesOf(Slot(Asset::MYMY)).size(), c.smallSprites);
    }
}

TEST_F(Collisions, PanelPadsSmallScoresWithZeros) {
    Score = 558;
    DrawScorePanel();
    EXPECT_EQ(Digits(calls.SpritesOf(Slot(Asset::SUJI09_2)), 20), (std::vector<int>{0, 0, 0, 0, 0, 0, 5, 5, 8}));
}

}  // namespace
