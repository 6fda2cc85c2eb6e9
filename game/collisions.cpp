// The collision pass: what the ship collects and what the player's shots and
// missiles hit, the marks a hit leaves, and the points it pays.
//
// Every test asks whether the moving object's top-left corner, truncated to
// whole pixels, lies in a box placed relative to the target's truncated
// corner, both bounds inclusive. Nothing asks whether a target is in play:
// idle targets lie parked far outside every box.
#include <iterator>

#include "engine/elSound.h"
#include "engine/elSystem.h"
#include "game/assets.h"
#include "game/enemies.h"
#include "game/model.h"
#include "game/player.h"
#include "game/stage_pools.h"

namespace {

constexpr int32_t CapsulePoints = 2555;
constexpr int32_t CoinPoints = 558;
constexpr int32_t EnemyPoints = 100;

// Inclusive box [left, right] x [top, bottom] relative to a target's corner.
struct Box {
    int left, right, top, bottom;
};

constexpr Box CapsuleBox{-60, 60, -60, 60};
constexpr Box CoinBox{-60, 60, -60, 40};
constexpr Box EnemyBox{-40, 50, -60, 50};
constexpr Box ShotBoxOne{80, 300, 10, 200};
constexpr Box ShotBoxTwo{50, 390, 10, 200};
constexpr Box MissileBoxOne{80, 340, 10, 200};
constexpr Box MissileBoxTwo{50, 430, 10, 200};

bool Inside(int px, int py, float targetX, float targetY, const Box& box) {
    const int tx = int(targetX);
    const int ty = int(targetY);
    return px >= tx + box.left && px <= tx + box.right && py >= ty + box.top && py <= ty + box.bottom;
}

// What a boss hit by a shot pays, by the shot's kind.
struct BossPoints {
    int32_t one, two;
};

constexpr BossPoints SpreadPoints{100, 250};
constexpr BossPoints StraightAPoints{100, 250};
constexpr BossPoints StraightBPoints{50, 60};

// Each test reads the shot's position afresh, so a shot that the mover or a
// boss hit has just retired is tested at (5000, 5000) and hits nothing more
// in this pass.
void TestEnemies(int32_t x, int32_t y) {
    for (int i = 0; i < EnemySlotCount; ++i) {
        const EnemyRecord& e = Enemies[i];
        if (e.y >= 10.0f && Inside(x, y, e.x, e.y, EnemyBox)) {
            MarkEnemyHit(i);
            AddScore(EnemyPoints);
        }
    }
}

void TestShot(IntShotRecord& shot, const BossPoints& points) {
    TestEnemies(shot.x, shot.y);
    if (BossOne.y >= 0.0f && Inside(shot.x, shot.y, BossOne.x, BossOne.y, ShotBoxOne)) {
        BossOne.hitPoints -= 100.0f * FrameSeconds;
        RetirePlayerShot(shot);
        AddScore(points.one);
    }
    if (BossTwo.y >= 0.0f && Inside(shot.x, shot.y, BossTwo.x, BossTwo.y, ShotBoxTwo)) {
        BossTwo.hitPoints -= 100.0f * FrameSeconds;
        RetirePlayerShot(shot);
        AddScore(points.two);
    }
}

// A missile flies on through what it hits; on a boss it throws sparks first.
void TestMissile(const MissileRecord& missile) {
    TestEnemies(missile.x, missile.y);
    if (BossOne.y >= 0.0f && Inside(missile.x, missile.y, BossOne.x, BossOne.y, MissileBoxOne)) {
        EmitMissileSparks(MissileSparksOne);
        BossOne.hitPoints -= 3.0f * FrameSeconds;
        AddScore(50);
    }
    if (BossTwo.y >= 0.0f && Inside(missile.x, missile.y, BossTwo.x, BossTwo.y, MissileBoxTwo)) {
        EmitMissileSparks(MissileSparksTwo);
        BossTwo.hitPoints -= 3.0f * FrameSeconds;
        AddScore(60);
    }
}

template <size_t N>
void RunStraightShots(IntShotRecord (&pool)[N], const BossPoints& points) {
    for (int k = 0; k < int(N); ++k) {
        if (pool[k].active == 0) continue;
        MoveStraightShot(pool, k);
        TestShot(pool[k], points);
    }
}

}  // namespace

void AddScore(int32_t points) {
    Score += points;
    if (Score > ScoreCap) Score = ScoreCap;
    if (Score > HighScore) HighScore = Score;
}

void MarkEnemyHit(int enemy) { Enemies[enemy].hit = 1; }

// The power-up itself is given when the capsule is next drawn.
void MarkPowerCapsuleCollected() {
    PowerCapsule.taken = 1;
    elSound::Play(AssetSlots[Asset::BOM], -1);
}

void MarkEnemyCoinCollected(int coin) {
    EnemyCoins[coin].collected = 1;
    elSound::Play(AssetSlots[Asset::BOM], -1);
}

void CheckCollisions() {
    const int px = int(PlayerX);
    const int py = int(PlayerY);

    if (PowerCapsule.present == 1 && PowerCapsule.y > 50.0f &&
        Inside(px, py, PowerCapsule.x, PowerCapsule.y, CapsuleBox)) {
        MarkPowerCapsuleCollected();
        AddScore(CapsulePoints);
    }

    // A coin pays on every pass the ship touches it, until its burst ends.
    for (int i = 0; i < EnemySlotCount; ++i) {
        const CoinRecord& c = EnemyCoins[i];
        if (c.y >= -10.0f && Inside(px, py, c.x, c.y, CoinBox)) {
            MarkEnemyCoinCollected(i);
            AddScore(CoinPoints);
        }
    }

    for (int k = 0; k < int(std::size(SpreadShots)); ++k) {
        if (SpreadShots[k].active == 0) continue;
        MoveSpreadShot(k);
        TestShot(SpreadShots[k], SpreadPoints);
    }
    RunStraightShots(StraightShotsA, StraightAPoints);
    RunStraightShots(StraightShotsB, StraightBPoints);

    for (int k = 0; k < int(std::size(Missiles)); ++k) {
        if (Missiles[k].active == 0) continue;
        MoveMissile(k);
        TestMissile(Missiles[k]);
    }
}
