// The enemy side of the stage timelines: the rosters, the enemy windows and
// the power-capsule windows of both stages, and the per-slot loops of the
// stage frames over the enemies, their coins, shots and bursts.
#pragma once

// Moves and draws every roster slot of the stage, each slot's MoveEnemy right
// before its DrawEnemy.
void MoveAndDrawStageOneEnemies();
void MoveAndDrawStageTwoEnemies();
// The stage's enemy windows that hold the current StageDistance.
void RunStageOneEnemyWindows();
void RunStageTwoEnemyWindows();
// The stage's power-capsule windows.
void RunStageOneCapsuleWindows();
void RunStageTwoCapsuleWindows();
// Coins of the stage's slots, each drawn and then moved.
void DrawAndMoveStageOneCoins();
void DrawAndMoveStageTwoCoins();
// Single shots and bursts of the slots each stage updates and draws.
void UpdateAndDrawEnemyShots();     // slots 0 to 8, the same in both stages
void UpdateAndDrawStageOneEnemyBursts();
void UpdateAndDrawStageTwoEnemyBursts();
