// The player's side of play: the ship (key poll, movement, drawing, mouse
// control, death burst and respawn wait), its weapons (shots, missiles, bombs,
// the beam and the muzzle flashes), the power capsule and the missile sparks.
//
// All of it works on the static pools and variables of game/model.h; nothing
// here allocates. The stage frames, the ending and the collision pass call
// these functions in their fixed order.
#pragma once

#include <cstdint>

#include "game/model.h"

struct BossState;

// ---------------------------------------------------------------------------
// Ship.

// The polled keys, in poll order; InputKeyStates[InputKey::Shift] is Shift's
// key state (0 up, 1 pressed this frame, 3 held, 2 released this frame).
namespace InputKey {
enum : int { Left, Right, Up, Down, C, V, B, N, M, Shift, Ctrl, Count };
}
extern int32_t InputKeyStates[InputKey::Count];

// Play-field bounds of the ship's top-left corner.
constexpr float PlayerMinX = float(FieldOffsetX);
constexpr float PlayerMaxX = float(FieldOffsetX + 300);
constexpr float PlayerMinY = float(100 + BottomShiftY);
constexpr float PlayerMaxY = float(420 + BottomShiftY);
constexpr float PlayerSpeed = 160.0f;   // px/s per axis; diagonals are not normalised

// Frames of the respawn wait, and frames of the death burst.
constexpr int32_t RespawnFrames = 249;
constexpr int32_t DeathDisplayFrames = 50;

// Updates the key states, rebuilds the velocity from held keys and advances
// the cadence of every held fire key (and mouse button). Called by MovePlayer.
void PollPlayerInput();
// Clears the velocity, polls, moves and clamps the ship to the play field.
void MovePlayer();
// Draws the flame and the ship, follows the cursor in mouse control and runs
// the death sequence.
void UpdatePlayerShip();
// The three steps of one frame of the death burst, in this order.
void LaunchExplosionTiles();
void DrawExplosionTiles();
void MoveExplosionTiles();

// ---------------------------------------------------------------------------
// Weapons.

// Cadences: one call per frame per held key.
void FireStraightSequenceA();
void FireStraightSequenceB();
void FireSpreadSequence();
void FireMissileSequence();
void FireBombSequence();

// Spawners: the record of each lane (group) of one set.
void SpawnStraightShotsA(int a, int b, int c);
void SpawnStraightShotsB(int a, int b, int c);
void SpawnSpreadShots(int a, int b, int c, int d, int e, int f);
void SpawnMissiles(int a, int b, int c, int d);
void SpawnBomb(int i);

// One frame of flight of an active record, as the collision pass applies it
// before testing the record: the lane's (group's) step, then retirement to
// (5000, 5000) once the record has left the screen. `record` is the index in
// its pool (StraightShotsA or StraightShotsB for the straight shots).
void MoveStraightShot(IntShotRecord* pool, int record);
void MoveSpreadShot(int record);
void MoveMissile(int record);

void UpdateBombs();
void DrawBombs();
void DrawPlayerShots();
void UpdatePlayerBeam();

// ---------------------------------------------------------------------------
// Power capsule.

void SpawnPowerCapsule();
void MovePowerCapsule();
void DrawPowerCapsule();

// ---------------------------------------------------------------------------
// Missile sparks. Each boss has its own table (MissileSparksOne with BossOne,
// MissileSparksTwo with BossTwo); the floor below which sparks die is measured
// from that boss.

void EmitMissileSparks(SparkBlock* table);
void DrawSparks(const SparkBlock* table);
void UpdateSparks(SparkBlock* table, const BossState& boss);
