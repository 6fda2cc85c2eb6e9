// The collision pass: what the ship collects, and the flight and hits of the
// player's straight shots, spread shots and missiles, in the pass's fixed
// order. The boxes and prices are those of the collision table (game/hits.h).
#include <iterator>

#include "engine/elSound.h"
#include "engine/elSystem.h"
#include "game/assets.h"
#include "game/enemies.h"
#include "game/hits.h"
#include "game/model.h"
#include "game/player.h"
#include "game/stage_pools.h"

namespace {

// Each test reads the shot's position afresh, so a shot that the mover or a
// boss hit has just retired is tested at (5000, 5000) and hits nothing more
// in this pass.
void TestShot(IntShotRecord& shot, const BossPoints& points) {
    HitEnemies(shot.x, shot.y, ShotOnEnemy);
    HitBossesAndRetire(shot, points);
}

// A missile flies on through what it hits; on a boss it throws sparks first.
void TestMissile(const MissileRecord& missile) {
    HitEnemies(missile.x, missile.y, ShotOnEnemy);
    for (int b = 0; b < BossTargetCount; ++b) {
        const BossTarget& target = BossTargets[b];
        if (!TouchesBoss(missile.x, missile.y, target, target.missileBox)) continue;
        EmitMissileSparks(target.sparks);
        target.boss->hitPoints -= 3.0f * FrameSeconds;
        AddScore(MissileOnBoss[b]);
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
        InTargetBox(px, py, PowerCapsule.x, PowerCapsule.y, CapsuleBox)) {
        MarkPowerCapsuleCollected();
        AddScore(CapsulePoints);
    }

    // A coin pays on every pass the ship touches it, until its burst ends.
    for (int i = 0; i < EnemySlotCount; ++i) {
        const CoinRecord& c = EnemyCoins[i];
        if (c.y >= -10.0f && InTargetBox(px, py, c.x, c.y, CoinBox)) {
            MarkEnemyCoinCollected(i);
            AddScore(CoinPoints);
        }
    }

    for (int k = 0; k < int(std::size(SpreadShots)); ++k) {
        if (SpreadShots[k].active == 0) continue;
        MoveSpreadShot(k);
        TestShot(SpreadShots[k], SpreadOnBoss);
    }
    RunStraightShots(StraightShotsA, StraightAOnBoss);
    RunStraightShots(StraightShotsB, StraightBOnBoss);

    for (int k = 0; k < int(std::size(Missiles)); ++k) {
        if (Missiles[k].active == 0) continue;
        MoveMissile(k);
        TestMissile(Missiles[k]);
    }
}
