// Movers and drawers of every enemy-shot pool, reached through the family of
// the pool's record kind, and the order in which each stage frame runs them.
#include "stages/shot_pools.h"

#include "stages/shot_pools_common.h"

namespace P = ShotPoolId;

// Hands the pool's records to its family's mover, chosen by record kind. The falling and flight
// movers index their tables by the pool without checking for a missing row; the RowsMatchCatalogue
// checks in their files guarantee that every Small, Fan and Ring pool has one. A Shot pool passes
// only its record array, because MoveVolley takes no pool index or count.
void UpdateShotPool(int pool) {
    const EnemyShotPool& p = EnemyShotPools[pool];
    switch (p.kind) {
    case ShotPoolKind::Shot: Pools::MoveVolley(p.shots); break;
    case ShotPoolKind::Small: Pools::MoveFalling(pool, p.smallShots, p.count); break;
    case ShotPoolKind::Fan: Pools::MoveFlight(pool, p.fanShots, p.count); break;
    case ShotPoolKind::Ring: Pools::MoveFlight(pool, p.ringShots, p.count); break;
    case ShotPoolKind::ArmLink: break;   // the stage-two boss moves and draws its arms itself
    }
}

// Mirrors UpdateShotPool kind for kind, so a pool drawn here has been moved by the matching
// family, and the same table row gives its look.
void DrawShotPool(int pool) {
    const EnemyShotPool& p = EnemyShotPools[pool];
    switch (p.kind) {
    case ShotPoolKind::Shot: Pools::DrawVolley(pool, p.shots); break;
    case ShotPoolKind::Small: Pools::DrawFalling(pool, p.smallShots, p.count); break;
    case ShotPoolKind::Fan: Pools::DrawFlight(pool, p.fanShots, p.count); break;
    case ShotPoolKind::Ring: Pools::DrawFlight(pool, p.ringShots, p.count); break;
    case ShotPoolKind::ArmLink: break;
    }
}

// Each stage frame visits these pools in this sequence. The array sizes must equal the extern
// declarations in the header. A pool listed later is drawn after, and so over, the pools before
// it.
const int StageOneShotPoolOrder[25] = {
    P::PoolA03, P::PoolA04, P::PoolA05, P::PoolA06, P::PoolA07, P::PoolA08, P::PoolA02, P::PoolA10, P::PoolA21,
    P::PoolA22, P::PoolA19, P::PoolA14, P::PoolA15, P::PoolA13, P::PoolA12, P::PoolA35, P::PoolA36, P::PoolA11,
    P::PoolA20, P::PoolA29, P::PoolA30, P::PoolA31, P::PoolA32, P::PoolA33, P::PoolA34,
};

const int StageTwoShotPoolOrder[39] = {
    P::PoolB11, P::PoolB12, P::PoolB13, P::PoolB14, P::PoolB15, P::PoolB16, P::PoolB17, P::PoolB18, P::PoolB19, P::PoolB08,
    P::PoolB09, P::PoolB10, P::PoolB48, P::PoolB49, P::PoolB25, P::PoolB26, P::PoolB27, P::PoolB28, P::PoolB23, P::PoolB24,
    P::PoolB20, P::PoolB22, P::PoolB21, P::PoolB57, P::PoolB58, P::PoolB59, P::PoolB60, P::PoolB61, P::PoolB62, P::PoolB63,
    P::PoolB64, P::PoolB65, P::PoolB43, P::PoolB44, P::PoolB45, P::PoolB46, P::PoolB40, P::PoolB41, P::PoolB42,
};

// Each pool is moved and then drawn before the next pool is touched. Every record is therefore
// drawn at this frame's position, and an animated record steps its cell once per frame.
void UpdateStageOneShotPools() {
    for (int pool : StageOneShotPoolOrder) {
        UpdateShotPool(pool);
        DrawShotPool(pool);
    }
}

void UpdateStageTwoShotPools() {
    for (int pool : StageTwoShotPoolOrder) {
        UpdateShotPool(pool);
        DrawShotPool(pool);
    }
}
