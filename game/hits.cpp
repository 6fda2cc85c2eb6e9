// The collision table's targets and the routines that record a hit and pay it.
#include "game/hits.h"

#include "engine/elSystem.h"
#include "game/model.h"
#include "game/stage_pools.h"

// Both bosses use the same top and bottom rows in every box; each missile box reaches 40 pixels
// further right than its shot box, and the second boss's boxes start 30 pixels further left.
const BossTarget BossTargets[BossTargetCount] = {
    {&BossOne, {80, 300, 10, 200}, {80, 340, 10, 200}, MissileSparksOne},
    {&BossTwo, {50, 390, 10, 200}, {50, 430, 10, 200}, MissileSparksTwo},
};

namespace {

// Serves both HitBossesAndRetire overloads; Record needs x, y and active, and once Retire has run,
// its position of 5000 lies in neither boss box.
template <class Record>
void HitBossesAndRetireRecord(Record& record, const BossPoints& points) {
    for (int b = 0; b < BossTargetCount; ++b) {
        const BossTarget& target = BossTargets[b];
        if (!TouchesBoss(record.x, record.y, target, target.shotBox)) continue;
        target.boss->hitPoints -= 100.0f * FrameSeconds;
        Retire(record);
        AddScore(points[b]);
    }
}

}  // namespace

// Example: a target corner at (100.7, 50.2) with ShotOnEnemy's box truncates to (100, 50), so px
// must be 60 to 150 and py -10 to 100.
bool InTargetBox(int px, int py, float targetX, float targetY, const TargetBox& box) {
    const int tx = int(targetX);
    const int ty = int(targetY);
    return px >= tx + box.left && px <= tx + box.right && py >= ty + box.top && py <= ty + box.bottom;
}

void AddScore(int32_t points) {
    Score += points;
    if (Score > ScoreCap) Score = ScoreCap;
    // Clamping first keeps the high score at or below ScoreCap too.
    if (Score > HighScore) HighScore = Score;
}

void MarkEnemyHit(int enemy) { Enemies[enemy].hit = 1; }

void HitEnemies(int x, int y, const EnemyHitRule& rule) {
    const int px = x + rule.pointX;
    const int py = y + rule.pointY;
    // The loop does not stop at a hit, so one object can mark and pay several enemies in one call.
    for (int i = 0; i < EnemySlotCount; ++i) {
        const EnemyRecord& e = Enemies[i];
        if (e.y >= rule.minY && InTargetBox(px, py, e.x, e.y, rule.box)) {
            MarkEnemyHit(i);
            AddScore(rule.points);
        }
    }
}

bool TouchesBoss(int px, int py, const BossTarget& target, const TargetBox& box) {
    const BossState& boss = *target.boss;
    return boss.y >= 0.0f && InTargetBox(px, py, boss.x, boss.y, box);
}

void HitBossesAndRetire(IntShotRecord& shot, const BossPoints& points) { HitBossesAndRetireRecord(shot, points); }

void HitBossesAndRetire(BombRecord& bomb, const BossPoints& points) { HitBossesAndRetireRecord(bomb, points); }
