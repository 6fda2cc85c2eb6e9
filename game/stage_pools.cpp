// Storage of the stage-side pools and boss blocks, and the stage-pool reset.
#include "game/stage_pools.h"

#include <cstddef>
#include <cstdlib>
#include <type_traits>

// Each boss block is put back by ResetStagePools: parked position, zero timers and full hit
// points.
BossState BossOne, BossTwo;
int32_t BossOneTimeline, BossTwoTimeline;
int32_t BossOneFireFrame, BossTwoFireFrame;
int32_t BossOneVolleyCounters[6];
BossWarningPicture BossOneWarning, BossTwoWarning;
BossExplosionRecord BigExplosionsOne[8];
BossExplosionRecord SmallExplosionsOne[6];
BossExplosionRecord BigExplosionsTwo[8];
BossExplosionRecord SmallExplosionsTwo[6];

// Defines every pool as a named array from its catalogue row, so its name, record type and size
// always match the extern declaration built from the same row.
#define VK_DEFINE_SHOT_POOL(name, Record, kind, count, stage, launcher) Record name[count];
VK_ENEMY_SHOT_POOLS(VK_DEFINE_SHOT_POOL)
#undef VK_DEFINE_SHOT_POOL

namespace {

// The row's pointer for Want: the pool itself when its records are of that
// type, otherwise null.
template <typename Want, typename Have> constexpr Want* RecordsAs(Have* records) {
    // With if constexpr the branch not taken is discarded, so a row of another record type yields
    // null instead of failing on a pointer conversion.
    if constexpr (std::is_same_v<Want, Have>)
        return records;
    else
        return nullptr;
}

// Only the specialisations are defined, so a record type without one cannot be used in the
// static_assert below and the build stops there.
template <typename Record> constexpr ShotPoolKind KindOf();
template <> constexpr ShotPoolKind KindOf<ShotRecord>() { return ShotPoolKind::Shot; }
template <> constexpr ShotPoolKind KindOf<SmallShotRecord>() { return ShotPoolKind::Small; }
template <> constexpr ShotPoolKind KindOf<FanShotRecord>() { return ShotPoolKind::Fan; }
template <> constexpr ShotPoolKind KindOf<RingShotRecord>() { return ShotPoolKind::Ring; }
template <> constexpr ShotPoolKind KindOf<ArmLinkRecord>() { return ShotPoolKind::ArmLink; }

// A row whose kind column disagrees with its record type fails to compile, which keeps the switch
// in ResetStagePools handing each pool's set pointer to the parker of that type.
#define VK_CHECK_SHOT_POOL_KIND(name, Record, kind, count, stage, launcher) \
    static_assert(KindOf<Record>() == ShotPoolKind::kind, #name ": kind and record type disagree");
VK_ENEMY_SHOT_POOLS(VK_CHECK_SHOT_POOL_KIND)
#undef VK_CHECK_SHOT_POOL_KIND

}  // namespace

// Each row fills all five pointer fields; RecordsAs leaves only the one of the row's record type
// non-null.
#define VK_SHOT_POOL_ROW(name, Record, kind, count, stage, launcher)                                  \
    EnemyShotPool{#name, ShotPoolKind::kind, count, stage, ShotPoolLauncher::launcher,               \
                  RecordsAs<ShotRecord>(name), RecordsAs<SmallShotRecord>(name),                     \
                  RecordsAs<FanShotRecord>(name), RecordsAs<RingShotRecord>(name),                   \
                  RecordsAs<ArmLinkRecord>(name)},
const EnemyShotPool EnemyShotPools[ShotPoolId::Count] = {VK_ENEMY_SHOT_POOLS(VK_SHOT_POOL_ROW)};
#undef VK_SHOT_POOL_ROW

namespace {

// The starting frame is drawn from 0 to 9 per record, so the records of a pool animate out of
// step.
void ParkPoolRecords(SmallShotRecord* records, int count) {
    for (int i = 0; i < count; ++i) {
        records[i].frame = std::rand() % 10;
        records[i].volleyCounter = 0;
        records[i].x = ParkedX;
        records[i].y = ParkedY;
        records[i].active = 0;
    }
}

// Fan and ring shots share a layout; only the range of their starting frame
// phases differs.
template <typename Record> void ParkHeadedShots(Record* records, int count, int frames) {
    // With frames 7 (fan) a record starts on frame 0 to 6; with 10 (ring) on 0 to 9.
    for (int i = 0; i < count; ++i) {
        records[i].frame = std::rand() % frames;
        records[i].volleyCounter = 0;
        records[i].x = ParkedX;
        records[i].y = ParkedY;
        records[i].angle = ParkedAngle;
        records[i].speed = 0.0f;
        records[i].active = 0;
    }
}

// Arm links have no frame or volley counter, so this overload draws no random number.
void ParkPoolRecords(ArmLinkRecord* records, int count) {
    for (int i = 0; i < count; ++i) {
        records[i].x = ParkedX;
        records[i].y = ParkedY;
        records[i].driftX = 0.0f;
        records[i].driftY = 0.0f;
        records[i].angle = ParkedAngle;
        records[i].speed = 0.0f;
        records[i].turnTimer = 0.0f;
        records[i].active = 0;
    }
}

// N is deduced from the array, so the whole array is parked without a separate count.
template <std::size_t N> void ParkExplosions(BossExplosionRecord (&records)[N]) {
    for (BossExplosionRecord& record : records) {
        record.frame = 0;
        record.x = ParkedX;
        record.y = ParkedY;
    }
}

void ParkWarning(BossWarningPicture& warning) {
    warning.x = ParkedX;
    warning.y = ParkedY;
    warning.speed = 0.0f;
}

void RestoreBoss(BossState& boss, float hitPoints) {
    boss.x = ParkedX;
    boss.y = ParkedY;
    boss.entranceTimer = 0.0f;
    boss.hitPoints = hitPoints;
    boss.deathTimer = 0.0f;
}

}  // namespace

// The rows are walked in catalogue order and the random frames are drawn in that order, so
// reordering rows changes which phases each pool receives.
void ResetStagePools() {
    for (const EnemyShotPool& pool : EnemyShotPools) {
        switch (pool.kind) {
        case ShotPoolKind::Shot: ParkShots(pool.shots, pool.count); break;
        case ShotPoolKind::Small: ParkPoolRecords(pool.smallShots, pool.count); break;
        case ShotPoolKind::Fan: ParkHeadedShots(pool.fanShots, pool.count, 7); break;
        case ShotPoolKind::Ring: ParkHeadedShots(pool.ringShots, pool.count, 10); break;
        case ShotPoolKind::ArmLink: ParkPoolRecords(pool.armLinks, pool.count); break;
        }
    }

    ParkExplosions(BigExplosionsOne);
    ParkExplosions(SmallExplosionsOne);
    ParkExplosions(BigExplosionsTwo);
    ParkExplosions(SmallExplosionsTwo);
    ParkWarning(BossOneWarning);
    ParkWarning(BossTwoWarning);

    // Boss one returns to 1020 hit points, boss two to 1000.
    RestoreBoss(BossOne, BossOneHitPoints);
    RestoreBoss(BossTwo, BossTwoHitPoints);
    BossOneTimeline = 0;
    BossTwoTimeline = 0;
    BossOneFireFrame = 0;
    BossTwoFireFrame = 0;
    // Only boss one has volley counters; they are shared by PoolA29 to PoolA34.
    for (int32_t& counter : BossOneVolleyCounters)
        counter = 0;
}
