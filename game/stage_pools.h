// Stage-side data: the bosses' shot kinds, the stage-two boss's arm links, the
// boss blocks and their explosions, and the catalogue of enemy-shot pools.
//
// Every enemy-shot pool is a named static array (PoolA29 is
// `FanShotRecord PoolA29[36]`), so movers and drawers written for one pool
// address it directly. The catalogue EnemyShotPools lists the same pools, one
// row each, so that code which treats a family of like pools alike (the
// stage-pool reset, table-driven movers and drawers) walks the rows instead of
// naming each pool. EnemyShotPools[ShotPoolId::PoolA29] is the row of PoolA29.
#pragma once

#include <cstdint>
#include "game/model.h"

// A shot that falls straight or drifts; the volley timers count per record.
struct SmallShotRecord {
    int32_t frame;             // animation frame; the animated drawers advance it
    int32_t volleyCounter;     // advanced by the pool's volley timer
    float x, y;
    int32_t active;
};

// A shot that flies straight along a fixed heading.
struct FanShotRecord {
    int32_t frame;
    int32_t volleyCounter;
    float x, y;
    float angle;               // set at launch
    float speed;               // set at launch
    int32_t active;
};

// Same layout as a fan shot; a distinct kind because ring pools are reset with
// their own frame range.
struct RingShotRecord {
    int32_t frame;
    int32_t volleyCounter;
    float x, y;
    float angle;
    float speed;
    int32_t active;
};

// One link of an arm of the stage-two boss; an arm is links 0 to 5 and the head
// as link 6.
struct ArmLinkRecord {
    float x, y;
    float driftX, driftY;      // drift applied on top of the heading
    float angle;
    float speed;               // 163, 171, 178, 184, 188, 191, 193 for links 0 to 6
    float turnTimer;           // timer of the turning phase
    int32_t active;
};

constexpr int ArmLinkCount = 7;

struct BossState {
    float x, y;                // position of the boss picture
    float entranceTimer;       // drives the entrance path; 10 per second
    float hitPoints;
    float deathTimer;          // 10 per second once hitPoints <= 0; the stage ends above 70
};

constexpr float BossOneHitPoints = 1020.0f;
constexpr float BossTwoHitPoints = 1000.0f;

struct BossExplosionRecord {
    int32_t frame;
    float x, y;
};

// The warning picture shown before a boss enters.
struct BossWarningPicture {
    float x, y;
    float speed;
};

// ---------------------------------------------------------------------------
// Boss blocks.

extern BossState BossOne, BossTwo;
extern int32_t BossOneTimeline, BossTwoTimeline;     // frame counters of the attack timelines
extern int32_t BossOneFireFrame, BossTwoFireFrame;   // damage fire frame 0 to 9
extern int32_t BossOneVolleyCounters[6];             // shared counters of PoolA29 to PoolA34
extern BossWarningPicture BossOneWarning, BossTwoWarning;
extern BossExplosionRecord BigExplosionsOne[8];      // both bosses' damage bursts, boss one's death
extern BossExplosionRecord SmallExplosionsOne[6];
extern BossExplosionRecord BigExplosionsTwo[8];
extern BossExplosionRecord SmallExplosionsTwo[6];

// ---------------------------------------------------------------------------
// Enemy-shot pool catalogue.

enum class ShotPoolKind : int32_t { Shot, Small, Fan, Ring, ArmLink };

// What activates a pool's records.
enum class ShotPoolLauncher : int32_t {
    AimedVolley,     // FireAimedVolley
    Emitter,         // EmitPoolShot
    Arm,             // LaunchLeftArm, LaunchRightArm
    FallingGroup,    // LaunchFallingShotGroup
};

// One row per pool, in catalogue order: X(name, record type, kind, records, stage, launcher).
#define VK_ENEMY_SHOT_POOLS(X) \
    X(PoolA02, ShotRecord, Shot, 5, 1, AimedVolley) \
    X(PoolA03, ShotRecord, Shot, 5, 1, AimedVolley) \
    X(PoolA04, ShotRecord, Shot, 5, 1, AimedVolley) \
    X(PoolA05, ShotRecord, Shot, 5, 1, AimedVolley) \
    X(PoolA06, ShotRecord, Shot, 5, 1, AimedVolley) \
    X(PoolA07, ShotRecord, Shot, 5, 1, AimedVolley) \
    X(PoolA08, ShotRecord, Shot, 5, 1, AimedVolley) \
    X(PoolA10, ShotRecord, Shot, 5, 1, AimedVolley) \
    X(PoolA11, SmallShotRecord, Small, 35, 1, Emitter) \
    X(PoolA12, SmallShotRecord, Small, 20, 1, Emitter) \
    X(PoolA13, SmallShotRecord, Small, 20, 1, Emitter) \
    X(PoolA14, SmallShotRecord, Small, 20, 1, Emitter) \
    X(PoolA15, SmallShotRecord, Small, 20, 1, Emitter) \
    X(PoolA19, FanShotRecord, Fan, 35, 1, Emitter) \
    X(PoolA20, FanShotRecord, Fan, 35, 1, Emitter) \
    X(PoolA21, FanShotRecord, Fan, 25, 1, Emitter) \
    X(PoolA22, FanShotRecord, Fan, 25, 1, Emitter) \
    X(PoolA29, FanShotRecord, Fan, 36, 1, Emitter) \
    X(PoolA30, FanShotRecord, Fan, 36, 1, Emitter) \
    X(PoolA31, FanShotRecord, Fan, 36, 1, Emitter) \
    X(PoolA32, FanShotRecord, Fan, 36, 1, Emitter) \
    X(PoolA33, FanShotRecord, Fan, 36, 1, Emitter) \
    X(PoolA34, FanShotRecord, Fan, 36, 1, Emitter) \
    X(PoolA35, SmallShotRecord, Small, 30, 1, Emitter) \
    X(PoolA36, SmallShotRecord, Small, 30, 1, Emitter) \
    X(PoolB08, ShotRecord, Shot, 5, 2, AimedVolley) \
    X(PoolB09, ShotRecord, Shot, 5, 2, AimedVolley) \
    X(PoolB10, ShotRecord, Shot, 5, 2, AimedVolley) \
    X(PoolB11, ShotRecord, Shot, 5, 2, AimedVolley) \
    X(PoolB12, ShotRecord, Shot, 5, 2, AimedVolley) \
    X(PoolB13, ShotRecord, Shot, 5, 2, AimedVolley) \
    X(PoolB14, ShotRecord, Shot, 5, 2, AimedVolley) \
    X(PoolB15, ShotRecord, Shot, 5, 2, AimedVolley) \
    X(PoolB16, ShotRecord, Shot, 5, 2, AimedVolley) \
    X(PoolB17, ShotRecord, Shot, 5, 2, AimedVolley) \
    X(PoolB18, ShotRecord, Shot, 5, 2, AimedVolley) \
    X(PoolB19, ShotRecord, Shot, 5, 2, AimedVolley) \
    X(PoolB20, SmallShotRecord, Small, 50, 2, Emitter) \
    X(PoolB21, SmallShotRecord, Small, 20, 2, Emitter) \
    X(PoolB22, SmallShotRecord, Small, 20, 2, Emitter) \
    X(PoolB23, SmallShotRecord, Small, 50, 2, Emitter) \
    X(PoolB24, SmallShotRecord, Small, 50, 2, Emitter) \
    X(PoolB25, SmallShotRecord, Small, 50, 2, Emitter) \
    X(PoolB26, SmallShotRecord, Small, 50, 2, Emitter) \
    X(PoolB27, SmallShotRecord, Small, 50, 2, Emitter) \
    X(PoolB28, SmallShotRecord, Small, 50, 2, Emitter) \
    X(PoolB29, ArmLinkRecord, ArmLink, 7, 2, Arm) \
    X(PoolB30, ArmLinkRecord, ArmLink, 7, 2, Arm) \
    X(PoolB40, FanShotRecord, Fan, 55, 2, Emitter) \
    X(PoolB41, FanShotRecord, Fan, 55, 2, Emitter) \
    X(PoolB42, FanShotRecord, Fan, 55, 2, Emitter) \
    X(PoolB43, FanShotRecord, Fan, 15, 2, Emitter) \
    X(PoolB44, FanShotRecord, Fan, 15, 2, Emitter) \
    X(PoolB45, FanShotRecord, Fan, 35, 2, Emitter) \
    X(PoolB46, FanShotRecord, Fan, 35, 2, Emitter) \
    X(PoolB48, RingShotRecord, Ring, 72, 2, Emitter) \
    X(PoolB49, RingShotRecord, Ring, 72, 2, Emitter) \
    X(PoolB57, SmallShotRecord, Small, 2, 2, FallingGroup) \
    X(PoolB58, SmallShotRecord, Small, 2, 2, FallingGroup) \
    X(PoolB59, SmallShotRecord, Small, 2, 2, FallingGroup) \
    X(PoolB60, SmallShotRecord, Small, 3, 2, FallingGroup) \
    X(PoolB61, SmallShotRecord, Small, 3, 2, FallingGroup) \
    X(PoolB62, SmallShotRecord, Small, 3, 2, FallingGroup) \
    X(PoolB63, SmallShotRecord, Small, 3, 2, FallingGroup) \
    X(PoolB64, SmallShotRecord, Small, 3, 2, FallingGroup) \
    X(PoolB65, SmallShotRecord, Small, 4, 2, FallingGroup)

// The pools themselves, addressed by name: PoolA29[i].
#define VK_DECLARE_SHOT_POOL(name, Record, kind, count, stage, launcher) extern Record name[count];
VK_ENEMY_SHOT_POOLS(VK_DECLARE_SHOT_POOL)
#undef VK_DECLARE_SHOT_POOL

// Catalogue indexes: EnemyShotPools[ShotPoolId::PoolA29] is the row of PoolA29.
namespace ShotPoolId {
enum : int {
#define VK_SHOT_POOL_ID(name, Record, kind, count, stage, launcher) name,
    VK_ENEMY_SHOT_POOLS(VK_SHOT_POOL_ID)
#undef VK_SHOT_POOL_ID
    Count
};
}  // namespace ShotPoolId

// One catalogue row. Exactly one of the record pointers is set, the one that
// matches kind; typed access needs no cast.
struct EnemyShotPool {
    const char* name;
    ShotPoolKind kind;
    int32_t count;             // records in the pool
    int32_t stage;             // 1 or 2: the scene that moves and draws it
    ShotPoolLauncher launcher;
    ShotRecord* shots;
    SmallShotRecord* smallShots;
    FanShotRecord* fanShots;
    RingShotRecord* ringShots;
    ArmLinkRecord* armLinks;
};

extern const EnemyShotPool EnemyShotPools[ShotPoolId::Count];

// Frees and parks every enemy-shot pool and boss block of both stages and puts
// both bosses back to their full hit points. Draws random numbers from the
// sequence ResetStageState seeds, so it always runs right after it.
void ResetStagePools();
