// Enemies with their coins and their aimed shots, the collision pass, the
// score panel, and the stage timelines that spawn the enemies and the power
// capsule.
//
// Every operation works on the static pools of game/model.h. An enemy slot i
// owns record i of EnemyCoins and EnemyShots and records 5i to 5i + 4 of
// EnemyBursts; the enemy operations take the slot first and touch that slot's
// records only.
#pragma once

#include <cstdint>

// ---------------------------------------------------------------------------
// Enemies.

// Movement patterns of MoveEnemy.
namespace EnemyPattern {
enum : int {
    Straight = 0,
    Homing = 1,
    Zigzag = 2,
    DriftRight = 3,      // accelerating drift; 4 drifts the other way
    DriftLeft = 4,
    DiveRight = 5,       // dive and turn; 6 turns the other way
    DiveLeft = 6,
    SwoopRight = 7,      // swoop and climb; 8 the other way
    SwoopLeft = 8,
    CircleLeft = 9,      // starts moving left, turns counter-clockwise
    CircleRight = 10,    // starts moving right, turns clockwise
};
}

// Spawns the slot's enemy `depth` pixels above the screen at a random column,
// unless the slot's enemy is still in play.
void SpawnEnemy(int slot, int depth);
// Moves an active enemy by its pattern; then, whatever its state, retires the
// slot once it lies outside the screen widened by the margins.
void MoveEnemy(int slot, int pattern, int marginX, int marginY);
// Draws the slot's look (0 to 10), or one step of its explosion once it is hit.
void DrawEnemy(int slot, int look);

// The slot's coin: dropped by the explosion, falls, and plays its pick-up
// burst once the ship has collected it.
void SpawnEnemyCoin(int slot);
void MoveEnemyCoin(int slot);
void DrawEnemyCoin(int slot);

// The slot's single aimed shot. Looks: 0 the animated small shot, 1 the round one.
void LaunchEnemyShot(int slot);
void UpdateEnemyShot(int slot);
void DrawEnemyShot(int slot, int look);

// The slot's five-shot burst, launched together along one aimed line.
void LaunchEnemyBurst(int slot);
void UpdateEnemyBurst(int slot);
void DrawEnemyBurst(int slot, int look);

// ---------------------------------------------------------------------------
// Collision pass and scoring.

// Once per frame after the drawing: the ship collects the capsule and the
// coins; the player's straight shots, spread shots and missiles are moved and
// tested against the enemies and both bosses. What a hit pays and marks is in
// game/hits.h.
void CheckCollisions();
void MarkEnemyCoinCollected(int coin);
void MarkPowerCapsuleCollected();

// Score, high score and energy over the top of the play field.
void DrawScorePanel();
