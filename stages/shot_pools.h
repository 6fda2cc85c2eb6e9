// The bosses' enemy-shot pools: their launchers, movers and drawers, and the
// attack timelines that launch them.
//
// Every operation takes a pool's catalogue index (ShotPoolId::PoolA29 ...) and
// works from that pool's row of constants, so one routine serves a whole family
// of like pools; each family has its own file beside stages/shot_pools_common.h.
// The arm pools PoolB29 and PoolB30 belong to the stage-two boss and are not
// handled here.
#pragma once

#include <cstdint>
#include "game/stage_pools.h"

// Movers and drawers, for every pool but the arms. A mover advances its pool
// by one frame, retires records at its pool's edges and tests the flying ones
// against the player; a drawer draws every record of its pool.
void UpdateShotPool(int pool);
void DrawShotPool(int pool);

// Aimed five-shot volleys (PoolA02 to PoolA10, PoolB08 to PoolB19): launches
// every idle record of the pool from its muzzle towards the ship.
void FireAimedVolley(int pool);

// Volley timers of the 35 pools that the emitters launch: one count per call,
// and the pool's emitter for each record of a group whose trigger has come.
void RunVolleyTimer(int pool);

// Emitters: launch record i (first record of its group f) of the pool, if idle.
void EmitPoolShot(int pool, int i, int f);

// Falling groups PoolB57 to PoolB65: launches every idle record of the pool at
// the pool's point below the stage-two boss.
void LaunchFallingShotGroup(int pool);

// The order in which each stage frame moves and then draws its pools.
extern const int StageOneShotPoolOrder[25];
extern const int StageTwoShotPoolOrder[39];

// Moves and draws the pools of one stage, each pool's mover right before its
// drawer, in the stage's order.
void UpdateStageOneShotPools();
void UpdateStageTwoShotPools();

// ---------------------------------------------------------------------------
// Boss attack windows: every call of each window that holds the boss clock's
// count (BossOneTimeline, BossTwoTimeline), which the stage frame has just
// advanced.

void RunBossOneAttackWindows();
void RunBossTwoAttackWindows();
