// The shared-play data model: the player block, the game variables, the record
// kinds and pools of the shared play, and the game and stage resets.
//
// Everything here is static and fixed in size: it exists for the whole run,
// holds zero bytes at program start, and is never allocated or freed. Spawners
// take records whose active flag is 0, movers and hits retire them, the resets
// park them. Positions are back-buffer pixels (x right, y down), angles radians,
// speeds pixels per second unless a field says pixels per frame. Flags are int32
// holding 0 or 1.
#pragma once

#include <cstdint>
#include <numbers>
#include "build_config.h"

// A new game's energy. The paced builds start with 1 so that the continue
// prompt can be reached at once; a continue always gives 111.
constexpr int32_t StartEnergy = FramePacing ? 1 : 999;
constexpr int32_t ContinueEnergy = 111;

// Where idle records lie: well outside the play field, so drawers that draw
// every record of a pool draw nothing for them.
constexpr float ParkedX = -500.0f;         // records with float positions
constexpr float ParkedY = 2550.0f;
constexpr int32_t ParkedIntX = -500;       // records with integer positions
constexpr int32_t ParkedIntY = 500;
constexpr float SparkParkedX = 1000.0f;    // missile sparks
constexpr float SparkParkedY = 5000.0f;
constexpr float ParkedAngle = float(-std::numbers::pi / 60.0);   // -0.0523599

// ---------------------------------------------------------------------------
// Player block and game variables.

extern float PlayerX, PlayerY;       // top-left corner of the ship sprite
extern float PlayerVX, PlayerVY;     // ship velocity, rebuilt from the keys every frame
extern int32_t Score;                // capped at 999,999,999 by AddScore
extern int32_t HighScore;            // best score of this run; survives every reset
extern int32_t PlayerEnergy;         // at 0 or below the continue prompt comes
extern float StageDistance;          // progress of the running stage or the ending
extern int32_t StageFrame;           // frame counter of stage one and of the ending
extern int32_t PlayerAlive;          // 1 while the ship is unhurt
extern int32_t PlayerDying;          // the death sequence is running
extern int32_t RespawnCounter;       // frames of the respawn wait, 0 to 249
extern int32_t Paused;               // S key or continue prompt
extern int32_t ContinuePrompt;       // the continue prompt is up
extern int32_t FlameFrame;           // exhaust flame frame 0 to 2
extern int32_t BeamFrame;            // beam animation counter 0 to 80
extern int32_t BombCycle;            // 48-frame counter of FireBombSequence
extern int32_t StraightACadence;     // frame counters of the weapon sequences
extern int32_t StraightBCadence;
extern int32_t SpreadCadence;
extern int32_t MissileCadence;
extern int32_t MuzzleFlashA;         // a muzzle flash is due
extern int32_t MuzzleFlashB;
extern int32_t MuzzleFlashSpread;
extern int32_t PowerLevel;           // 1 once a power capsule has been taken

// Mode variables, chosen at the title and held through a game.
extern int32_t MouseControl;
extern int32_t KeyboardControl;
extern int32_t Invincible;

// ---------------------------------------------------------------------------
// Record kinds of the shared play (fields in their fixed order).

// Player straight and spread shots; whole pixels per frame, not scaled by time.
struct IntShotRecord {
    int32_t x, y;
    int32_t stepX, stepY;      // pixels added per frame, set by the spawner
    int32_t active;
};

struct MissileRecord {
    int32_t x, y;
    float age;                 // grows by 20 * FrameSeconds; selects the path window
    int32_t active;
};

// Key-M bombs.
struct BombRecord {
    int32_t x, y;
    int32_t speed;             // pixels per frame along angle
    int32_t active;
    float angle;
};

// One animation step of one beam column.
struct BeamSegment {
    int32_t x, y;
    int32_t armed;             // belongs to the running beam
};

// One tile of the player's death burst.
struct ExplosionTile {
    float x, y;
    float angle;
    float speed;
    int32_t active;
    int32_t column, row, tick;
    int32_t launchTimer;       // frames since the death began; picks the tile's ring
};

struct EnemyRecord {
    int32_t explosionLoops;    // completed explosion passes; ends when above 1
    int32_t explosionFrame;    // 0 to 9
    int32_t animFrame;         // engine flame 0 to 19
    int32_t explosionKind;     // explosion look 0 to 3
    float x, y;                // reference point of the enemy's pictures
    float vx, vy;
    float phase;               // movement pattern accumulator
    float angle;               // heading of the circling patterns
    float speed;               // circling speed; only MoveEnemy writes it
    int32_t active;
    int32_t hit;               // set by MarkEnemyHit; starts the explosion
};

// Aimed shots: enemy single shots and bursts, and the boss volleys.
struct ShotRecord {
    int32_t frame;             // animation frame
    float x, y;
    float angle;               // fixed at launch
    float speed;               // fixed at launch
    int32_t active;
};

// Coin left by an enemy.
struct CoinRecord {
    float x, y;
    float fallSpeed;
    int32_t falling;           // the coin is in play
    int32_t collected;         // set by MarkEnemyCoinCollected; starts the pick-up burst
    int32_t burstLoops;
    int32_t burstFrame;
};

struct StarRecord {
    int32_t look;              // 0 to 6
    float x, y;
    float vy;
};

// One 360 by 480 tile of a background strip.
struct BackgroundTile {
    float x, y;
};

struct SparkRecord {
    float x, y;
    int32_t active;
};

constexpr int SparksPerBlock = 30;

// The sparks of one missile.
struct SparkBlock {
    SparkRecord sparks[SparksPerBlock];
};

struct PowerCapsuleRecord {
    float x, y;
    float fallSpeed;
    int32_t present;           // the capsule is on the field
    int32_t taken;             // set by MarkPowerCapsuleCollected
};

// The scenery picture of stage one.
struct ScenerySpriteRecord {
    float x, y;
};

// ---------------------------------------------------------------------------
// Pools of the shared play.

constexpr int ShotLaneLength = 26;
constexpr int EnemySlotCount = 21;
constexpr int EnemyBurstLength = 5;
constexpr int BombsLaunched = 40;         // records 40 to 79 of Bombs stay parked
constexpr int BeamColumnLength = 16;      // 0..15 left of the ship, 16..31 right of it
constexpr int BackStripTiles = 5000;
constexpr int SparkBlockCount = 200;

extern IntShotRecord StraightShotsA[3 * ShotLaneLength];    // 3 lanes of 26
extern IntShotRecord StraightShotsB[3 * ShotLaneLength];    // 3 lanes of 26
extern IntShotRecord SpreadShots[6 * ShotLaneLength];       // lane j, step k is record 26j + k
extern MissileRecord Missiles[200];                         // 4 path groups of 50
extern BombRecord Bombs[80];
extern BeamSegment BeamColumns[2 * BeamColumnLength];
extern ExplosionTile ExplosionTiles[80];                    // 5 rings of 16
extern EnemyRecord Enemies[EnemySlotCount];
extern CoinRecord EnemyCoins[EnemySlotCount];               // coin of enemy slot i
extern ShotRecord EnemyShots[EnemySlotCount];               // single shot of enemy slot i
extern ShotRecord EnemyBursts[EnemySlotCount * EnemyBurstLength];   // records 5i..5i+4
extern StarRecord Stars[100];
extern BackgroundTile BackStrip1[BackStripTiles];
extern BackgroundTile BackStrip2[BackStripTiles];
extern BackgroundTile BackStrip3[BackStripTiles];
extern BackgroundTile BackStrip4[BackStripTiles];
extern BackgroundTile BackStrip8[BackStripTiles];
extern SparkBlock MissileSparksOne[SparkBlockCount];        // block i belongs to missile i
extern SparkBlock MissileSparksTwo[SparkBlockCount];
extern PowerCapsuleRecord PowerCapsule;
extern ScenerySpriteRecord ScenerySprite;

// ---------------------------------------------------------------------------
// Resets. A new game runs all three; a stage change runs the stage reset and
// the stage-pool reset (declared with the stage pools).

// Score, energy, ship position, power level, background strips, scenery.
void ResetGameState();
// Reseeds the random numbers, then frees and parks every shared-play pool and
// clears the per-stage variables.
void ResetStageState();
// Frees a table of shots and parks it off the field, each record on its own
// starting animation frame.
void ParkShots(ShotRecord* records, int count);
// Takes a tile of the death burst out of play; its speed stays as it was.
void ParkExplosionTile(ExplosionTile& tile);
