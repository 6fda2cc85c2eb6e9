// Storage of the shared-play data model and the game and stage resets.
#include "game/model.h"

#include <cstdlib>
#include <ctime>
#include <iterator>

float PlayerX, PlayerY;
float PlayerVX, PlayerVY;
int32_t Score;
int32_t HighScore;
int32_t PlayerEnergy;
float StageDistance;
int32_t StageFrame;
int32_t PlayerAlive;
int32_t PlayerDying;
int32_t RespawnCounter;
int32_t Paused;
int32_t ContinuePrompt;
int32_t FlameFrame;
int32_t BeamFrame;
int32_t BombCycle;
int32_t StraightACadence;
int32_t StraightBCadence;
int32_t SpreadCadence;
int32_t MissileCadence;
int32_t MuzzleFlashA;
int32_t MuzzleFlashB;
int32_t MuzzleFlashSpread;
int32_t PowerLevel;

int32_t MouseControl;
int32_t KeyboardControl;
int32_t Invincible;

// Sizes follow the header's constants: 78 straight records per table, 156 spread records, and 105
// burst records for the 21 enemy slots.
IntShotRecord StraightShotsA[3 * ShotLaneLength];
IntShotRecord StraightShotsB[3 * ShotLaneLength];
IntShotRecord SpreadShots[6 * ShotLaneLength];
MissileRecord Missiles[200];
BombRecord Bombs[80];
BeamSegment BeamColumns[2 * BeamColumnLength];
ExplosionTile ExplosionTiles[80];
EnemyRecord Enemies[EnemySlotCount];
CoinRecord EnemyCoins[EnemySlotCount];
ShotRecord EnemyShots[EnemySlotCount];
ShotRecord EnemyBursts[EnemySlotCount * EnemyBurstLength];
StarRecord Stars[100];
BackgroundTile BackStrip1[BackStripTiles];
BackgroundTile BackStrip2[BackStripTiles];
BackgroundTile BackStrip3[BackStripTiles];
BackgroundTile BackStrip4[BackStripTiles];
BackgroundTile BackStrip8[BackStripTiles];
SparkBlock MissileSparksOne[SparkBlockCount];
SparkBlock MissileSparksTwo[SparkBlockCount];
PowerCapsuleRecord PowerCapsule;
ScenerySpriteRecord ScenerySprite;

namespace {

// Both resets use this, so a new game and a new stage each start with no capsule on the field and
// none taken.
void ParkPowerCapsule() {
    PowerCapsule.x = ParkedX;
    PowerCapsule.y = ParkedY;
    PowerCapsule.fallSpeed = 0.0f;
    PowerCapsule.present = 0;
    PowerCapsule.taken = 0;
}

// Tile 0 covers the bottom 480 rows of the screen; every further tile lies
// directly above the one before.
void LayOutStrip(BackgroundTile (&strip)[BackStripTiles], float x) {
    for (int i = 0; i < BackStripTiles; ++i) {
        strip[i].x = x;
        // With BottomShiftY as b, tile 1 lies at b - 480 and tile 4999 at b - 2399520, so the
        // strip runs far above the screen.
        strip[i].y = float(BottomShiftY - 480 * i);
    }
}

// The spawner sets stepX and stepY at every launch, so they are left alone.
void ParkIntShots(IntShotRecord* records, int count) {
    for (int i = 0; i < count; ++i) {
        records[i].x = ParkedIntX;
        records[i].y = ParkedIntY;
        records[i].active = 0;
    }
}

// Covers all 200 blocks of 30 sparks, 6000 sparks per table, and moves each to the spark park
// point rather than to ParkedX and ParkedY.
void ParkSparks(SparkBlock (&blocks)[SparkBlockCount]) {
    for (SparkBlock& block : blocks)
        for (SparkRecord& spark : block.sparks) {
            spark.x = SparkParkedX;
            spark.y = SparkParkedY;
            spark.active = 0;
        }
}

}  // namespace

// ResetStageState zeroes speed itself after calling this.
void ParkExplosionTile(ExplosionTile& tile) {
    tile.x = ParkedX;
    tile.y = ParkedY;
    tile.angle = ParkedAngle;
    tile.active = 0;
    tile.column = 0;
    tile.row = 0;
    tile.tick = 0;
    tile.launchTimer = 0;
}

void ParkShots(ShotRecord* records, int count) {
    for (int i = 0; i < count; ++i) {
        // rand() % 10 gives a first frame of 0 to 9, inside the 24 frames that DrawAnimated cycles
        // through.
        records[i].frame = std::rand() % 10;
        records[i].x = ParkedX;
        records[i].y = ParkedY;
        records[i].angle = ParkedAngle;
        records[i].speed = 0.0f;
        records[i].active = 0;
    }
}

// HighScore is not touched here, and no pool is parked; a new game also runs ResetStageState for
// that.
void ResetGameState() {
    ScenerySprite.x = float(FieldOffsetX - 40);
    ScenerySprite.y = float(120 + BottomShiftY);

    // Strip 8 starts off the field; its scroller brings it to the field's x.
    const float stripX = float(FieldOffsetX - 40);
    LayOutStrip(BackStrip1, stripX);
    LayOutStrip(BackStrip2, stripX);
    LayOutStrip(BackStrip3, stripX);
    LayOutStrip(BackStrip4, stripX);
    LayOutStrip(BackStrip8, ParkedX);

    Score = 0;
    PlayerEnergy = StartEnergy;
    // The ship starts 150 pixels into the field and 400 rows below BottomShiftY.
    PlayerX = float(150 + FieldOffsetX);
    PlayerY = float(400 + BottomShiftY);

    ParkPowerCapsule();
    PowerLevel = 0;
}

void ResetStageState() {
    // Seeding comes first, so the explosion looks, shot frames and star draws below all follow
    // from the new seed.
    std::srand(unsigned(std::time(nullptr)));

    ParkPowerCapsule();

    StageFrame = 0;
    PlayerVX = 0.0f;
    PlayerVY = 0.0f;
    BeamFrame = 0;
    StraightACadence = 0;
    StraightBCadence = 0;
    SpreadCadence = 0;
    MissileCadence = 0;
    PlayerDying = 0;
    RespawnCounter = 0;
    BombCycle = 0;
    StageDistance = 0.0f;
    PlayerAlive = 1;
    FlameFrame = 0;
    MuzzleFlashA = 0;
    MuzzleFlashB = 0;
    MuzzleFlashSpread = 0;
    Paused = 0;
    ContinuePrompt = 0;

    // Disarming every segment drops any beam that was running when the stage ended.
    for (BeamSegment& segment : BeamColumns) {
        segment.x = ParkedIntX;
        segment.y = ParkedIntY;
        segment.armed = 0;
    }

    for (ExplosionTile& tile : ExplosionTiles) {
        ParkExplosionTile(tile);
        // ParkExplosionTile leaves speed alone, so the stage reset clears it here.
        tile.speed = 0.0f;
    }

    ParkSparks(MissileSparksOne);
    ParkSparks(MissileSparksTwo);

    for (BombRecord& bomb : Bombs) {
        bomb.x = ParkedIntX;
        bomb.y = ParkedIntY;
        // Bomb speed is in whole pixels per frame, so it is cleared as an integer.
        bomb.speed = 0;
        bomb.active = 0;
        bomb.angle = ParkedAngle;
    }

    ParkIntShots(SpreadShots, int(std::size(SpreadShots)));
    ParkIntShots(StraightShotsA, int(std::size(StraightShotsA)));
    ParkIntShots(StraightShotsB, int(std::size(StraightShotsB)));

    for (MissileRecord& missile : Missiles) {
        missile.x = ParkedIntX;
        missile.y = ParkedIntY;
        // Age restarts from 0, the value the missile's path window is selected from.
        missile.age = 0.0f;
        missile.active = 0;
    }

    // angle and speed belong to the circling patterns and are left alone.
    for (EnemyRecord& enemy : Enemies) {
        enemy.explosionLoops = 0;
        enemy.explosionFrame = 0;
        enemy.animFrame = 0;
        enemy.phase = 0.0f;
        // Each enemy gets a fresh explosion look from 0 to 3 at every stage reset.
        enemy.explosionKind = std::rand() % 4;
        enemy.x = ParkedX;
        enemy.y = ParkedY;
        enemy.vx = 0.0f;
        enemy.vy = 0.0f;
        enemy.active = 0;
        enemy.hit = 0;
    }

    // Clearing burstLoops and burstFrame here ends any pick-up burst left running from the last
    // stage.
    for (CoinRecord& coin : EnemyCoins) {
        coin.x = ParkedX;
        coin.y = ParkedY;
        coin.fallSpeed = 0.0f;
        coin.falling = 0;
        coin.collected = 0;
        coin.burstLoops = 0;
        coin.burstFrame = 0;
    }

    // Both enemy shot tables go through ParkShots: the 21 single shots and all 105 burst records.
    ParkShots(EnemyShots, int(std::size(EnemyShots)));
    ParkShots(EnemyBursts, int(std::size(EnemyBursts)));

    // Four draws per star, in this order.
    for (StarRecord& star : Stars) {
        star.look = std::rand() % 7;
        // rand() % 1240 minus 400 spreads the stars from x -400 to 839, wider than the field; y
        // covers 0 to 479 and vy 100 to 199 pixels per second.
        star.x = float(std::rand() % 1240) - 400.0f;
        star.y = float(std::rand() % 480);
        star.vy = float(100 + std::rand() % 100);
    }
}
