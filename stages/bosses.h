// The two bosses: their entrances, looks by hit points, damage bursts and
// flames, their destruction and the change of scene that follows it, and the
// stage-two boss's arms.
//
// All of it works on the boss blocks and pools of game/stage_pools.h. The
// stage frames call these once per frame in their boss blocks; the collision
// pass and the bombs lower the hit points elsewhere.
#pragma once

// Stage one: warning picture, then the boss comes down to (FieldOffsetX - 40, 0)
// and holds there.
void UpdateBossOneEntrance();
// Bursts, the boss picture and its flames; ends with FinishBossOne.
void UpdateBossOne();
// Nothing while the boss has hit points left; otherwise one frame of its death
// explosions, and after seven seconds of them the change to stage two.
void FinishBossOne();

// Stage two: warning picture, the descent to (FieldOffsetX - 70, 0) and the sway.
void UpdateBossTwoEntrance();
// Bursts, the boss in the look its hit points give, its flames; ends with
// FinishBossTwo.
void UpdateBossTwo();
// As FinishBossOne, leading to the ending.
void FinishBossTwo();

// The arms (PoolB29 left, PoolB30 right). The stage-two attack timeline
// launches them; the stage frame moves and draws them on every frame.
void LaunchLeftArm();
void LaunchRightArm();
void UpdateLeftArm();
void DrawLeftArm();
void UpdateRightArm();
void DrawRightArm();
