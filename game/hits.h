// The collision table: where the player's ship, shots, missiles, bombs and
// beam touch their targets, what each touch pays, and the routines that record
// a hit. The collision pass, the bombs and the beam all test through here, so
// a box or a price is written once.
//
// Every test asks whether a point, the moving object's top-left corner
// truncated to whole pixels (for the beam a point off it), lies in a box
// placed relative to the target's truncated corner, both bounds inclusive.
// Nothing asks whether a target is in play: idle targets lie parked far
// outside every box.
#pragma once

#include <cstdint>

#include "game/model.h"

struct BossState;

// Inclusive box [left, right] x [top, bottom] relative to a target's corner.
struct TargetBox {
    int left, right, top, bottom;
};

bool InTargetBox(int px, int py, float targetX, float targetY, const TargetBox& box);

// ---------------------------------------------------------------------------
// What a hit pays and marks.

constexpr int32_t ScoreCap = 999999999;

// Adds points, holds the score at ScoreCap and raises the high score with it.
void AddScore(int32_t points);
// Starts the enemy's explosion.
void MarkEnemyHit(int enemy);

// ---------------------------------------------------------------------------
// The ship's pick-ups.

constexpr TargetBox CapsuleBox{-60, 60, -60, 60};
constexpr TargetBox CoinBox{-60, 60, -60, 40};
constexpr int32_t CapsulePoints = 2555;
constexpr int32_t CoinPoints = 558;

// ---------------------------------------------------------------------------
// Enemies. An enemy counts only from a depth on; a hit marks it and pays, and
// whatever hit it flies on.

struct EnemyHitRule {
    int pointX, pointY;  // the tested point, from the moving object's corner
    float minY;          // the enemy's y must be at least this
    TargetBox box;
    int32_t points;
};

// Straight and spread shots, missiles and bombs.
constexpr EnemyHitRule ShotOnEnemy{0, 0, 10.0f, {-40, 50, -60, 50}, 100};
// A beam segment.
constexpr EnemyHitRule BeamOnEnemy{120, 4, -10.0f, {0, 80, 0, 80}, 500};

// Tests the object at (x, y) against enemies 0..20 in order.
void HitEnemies(int x, int y, const EnemyHitRule& rule);

// ---------------------------------------------------------------------------
// Bosses. A boss counts from y 0.0 down. Index 0 is BossOne, 1 BossTwo.

struct BossTarget {
    BossState* boss;
    TargetBox shotBox;     // straight and spread shots, bombs
    TargetBox missileBox;
    SparkBlock* sparks;    // thrown at the missiles that touch this boss
};

constexpr int BossTargetCount = 2;
extern const BossTarget BossTargets[BossTargetCount];

// What a boss hit pays, by boss index.
using BossPoints = int32_t[BossTargetCount];
constexpr BossPoints SpreadOnBoss = {100, 250};
constexpr BossPoints StraightAOnBoss = {100, 250};
constexpr BossPoints StraightBOnBoss = {50, 60};
constexpr BossPoints BombOnBoss = {100, 250};
constexpr BossPoints MissileOnBoss = {50, 60};

bool TouchesBoss(int px, int py, const BossTarget& target, const TargetBox& box);

// A shot or a bomb that a boss takes: the boss loses 100 hit points a second,
// the record is retired, the points are paid. The first boss is tested, then
// the second, each at the record's position as it is by then, so a record the
// first takes is not tested at its old place against the second.
void HitBossesAndRetire(IntShotRecord& shot, const BossPoints& points);
void HitBossesAndRetire(BombRecord& bomb, const BossPoints& points);

// ---------------------------------------------------------------------------
// Where a hit, or a shot or missile leaving the screen, puts a record: out of
// play at a point that lies in no box.

constexpr int32_t RetiredPosition = 5000;

template <class Record>
void Retire(Record& record) {
    record.active = 0;
    record.x = RetiredPosition;
    record.y = RetiredPosition;
}
