// The player's weapons: the fire cadences and their spawners, the flight steps
// that the collision pass applies, the bombs, the beam and the shot drawing.
//
// Straight and spread shots, missiles and bombs move by whole pixels per frame
// and every cadence counts frames, so a weapon fires the same pattern at any
// frame rate; only a missile's age (which picks its path window) follows time.
#include <cmath>
#include <numbers>

#include "engine/elDraw.h"
#include "engine/elSound.h"
#include "engine/elSystem.h"
#include "game/assets.h"
#include "game/hits.h"
#include "game/model.h"
#include "game/player.h"

namespace {

constexpr int Lane = ShotLaneLength;          // records per shot lane
constexpr int MissileGroup = 50;              // records per missile group

int PX() { return int(PlayerX); }
int PY() { return int(PlayerY); }

void PlayShotSound() { elSound::Play(AssetSlots[Asset::SHOT], -1); }

// Launches a free shot record; false when the record is still in flight.
bool Launch(IntShotRecord& shot, int x, int y, int32_t stepY) {
    if (shot.active != 0) return false;
    shot.active = 1;
    shot.x = x;
    shot.y = y;
    shot.stepY = stepY;
    return true;
}

bool Launch(IntShotRecord& shot, int x, int y, int32_t stepX, int32_t stepY) {
    if (!Launch(shot, x, y, stepY)) return false;
    shot.stepX = stepX;
    return true;
}

// Spawner shared by both straight weapons; they differ in the side lanes'
// offset and drift and in the flash they raise.
void SpawnStraightSet(IntShotRecord* pool, int a, int b, int c, int sideOffset, int32_t sideStepX,
                      int32_t& muzzleFlash) {
    const int x = PX();
    const int y = PY() - 38;
    if (Launch(pool[a], x, y, PowerLevel == 1 ? 20 : 10)) {
        PlayShotSound();
        muzzleFlash = 1;
    }
    if (PowerLevel != 1) return;
    Launch(pool[b], x - sideOffset, y, sideStepX, 20);
    Launch(pool[c], x + sideOffset, y, sideStepX, 20);
}

// Missile path windows: while lo <= age <= hi the missile moves (dx, dy) per
// frame. Groups 1 and 3 mirror groups 0 and 2 in x.
struct PathWindow {
    float lo, hi;
    int dx, dy;
};

constexpr PathWindow WidePath[] = {   // groups 0 and 1 (power level 1)
    {0, 3, -6, 0},   {4, 6, -6, -3},   {7, 9, -6, -6},   {10, 12, -3, -6}, {13, 15, 0, -6},
    {16, 18, 1, -6}, {19, 21, 2, -6},  {22, 24, 3, -6},  {25, 27, 4, -6},  {28, 200, 5, -6},
};
constexpr PathWindow NarrowPath[] = {   // groups 2 and 3
    {0, 3, -6, 0},   {4, 6, -6, -3},   {7, 9, -6, -6}, {10, 12, -3, -6},
    {13, 15, 0, -6}, {16, 18, 1, -6},  {19, 21, 2, -6}, {22, 250, 3, -6},
};

template <size_t N>
void FollowPath(MissileRecord& missile, const PathWindow (&path)[N], int mirror) {
    for (const PathWindow& window : path) {
        if (window.lo <= missile.age && missile.age <= window.hi) {
            missile.x += mirror * window.dx;
            missile.y += window.dy;
        }
    }
}

constexpr int BeamFrameCount = 16;
constexpr bool IsBeamHitFrame(int32_t frame) { return frame == 15 || frame == 16 || frame == 55 || frame == 56; }
static_assert(Asset::MYRCL66G - Asset::MYRCL51G == BeamFrameCount - 1, "beam frames load in order");

}  // namespace

// ---------------------------------------------------------------------------
// Cadences.

void FireStraightSequenceA() {
    StraightACadence += 1;
    if (StraightACadence % 4 == 0) {
        const int k = StraightACadence / 4;
        SpawnStraightShotsA(k, Lane + k, 2 * Lane + k);
    }
    if (StraightACadence >= 100) StraightACadence = 0;
}

void FireStraightSequenceB() {
    StraightBCadence += 1;
    if (StraightBCadence % 4 == 0) {
        const int k = StraightBCadence / 4;
        SpawnStraightShotsB(k, Lane + k, 2 * Lane + k);
    }
    if (StraightBCadence >= 100) StraightBCadence = 0;
}

void FireSpreadSequence() {
    SpreadCadence += 1;
    if (SpreadCadence % 4 == 0) {
        const int k = SpreadCadence / 4;
        SpawnSpreadShots(k, Lane + k, 2 * Lane + k, 3 * Lane + k, 4 * Lane + k, 5 * Lane + k);
    }
    if (SpreadCadence >= 100) SpreadCadence = 0;
}

void FireMissileSequence() {
    MissileCadence += 1;
    if (MissileCadence % 3 == 0) {
        const int k = MissileCadence / 3;
        SpawnMissiles(k, MissileGroup + k, 2 * MissileGroup + k, 3 * MissileGroup + k);
    }
    if (MissileCadence >= 147) MissileCadence = 0;
}

void FireBombSequence() {
    BombCycle += 1;
    if (BombCycle >= 48) BombCycle = 0;
    // Group g leaves at the counts 3g and 3g + 24 (g = 0..7).
    if (BombCycle % 3 == 0) {
        const int g = (BombCycle % 24) / 3;
        for (int i = 5 * g; i < 5 * g + 5; ++i) SpawnBomb(i);
    }
}

// ---------------------------------------------------------------------------
// Spawners.

void SpawnStraightShotsA(int a, int b, int c) { SpawnStraightSet(StraightShotsA, a, b, c, 30, 6, MuzzleFlashA); }

void SpawnStraightShotsB(int a, int b, int c) {
    SpawnStraightSet(StraightShotsB, a, b, c, 15, 4, MuzzleFlashB);
    if (PowerLevel == 1) {
        for (BeamSegment& segment : BeamColumns) segment.armed = 1;
    }
}

void SpawnSpreadShots(int a, int b, int c, int d, int e, int f) {
    const bool powered = PowerLevel == 1;
    const int32_t stepY = powered ? 20 : 10;
    const int x = PX();
    const int top = PY() - 38;
    const int below = PY() + 28;
    if (Launch(SpreadShots[a], x, top, stepY)) {
        PlayShotSound();
        MuzzleFlashSpread = 1;
    }
    Launch(SpreadShots[b], x - 15, below, powered ? 4 : 2, stepY);
    Launch(SpreadShots[c], x - 15, below, powered ? 2 : 1, stepY);
    if (Launch(SpreadShots[d], x, below, stepY)) MuzzleFlashB = 1;
    Launch(SpreadShots[e], x + 15, below, powered ? 2 : 1, stepY);
    Launch(SpreadShots[f], x + 15, below, powered ? 4 : 2, stepY);
}

void SpawnMissiles(int a, int b, int c, int d) {
    // A free missile's age is already 0: retirement and the stage reset clear it.
    auto launch = [](MissileRecord& missile, int dx) {
        if (missile.active != 0) return;
        missile.active = 1;
        missile.x = PX() + dx;
        missile.y = PY() + 10;
    };
    if (PowerLevel == 1) {
        launch(Missiles[a], 12);
        launch(Missiles[b], 28);
    }
    launch(Missiles[c], 12);
    launch(Missiles[d], 28);
}

void SpawnBomb(int i) {
    BombRecord& bomb = Bombs[i];
    if (bomb.active != 0) return;
    bomb.active = 1;
    bomb.x = PX() - 10;
    bomb.y = PY() - 10;
    bomb.speed = -30;
    // (i - 5) * 10 + 250 degrees; with the negative speed bomb i flies toward
    // (i - 5) * 10 + 70 degrees.
    bomb.angle = float((i - 5) * std::numbers::pi / 18.0) +
                 float(std::numbers::pi / 2.0 - std::numbers::pi / 9.0 + std::numbers::pi);
}

// ---------------------------------------------------------------------------
// Flight steps applied by the collision pass.

void MoveStraightShot(IntShotRecord* pool, int record) {
    IntShotRecord& shot = pool[record];
    const int lane = record / Lane;
    if (lane == 1) shot.x -= shot.stepX;
    if (lane == 2) shot.x += shot.stepX;
    shot.y -= shot.stepY;
    // No test on x: a diagonal shot flies on beside the field until it is above the top.
    if (shot.y < -60) Retire(shot);
}

void MoveSpreadShot(int record) {
    IntShotRecord& shot = SpreadShots[record];
    const int lane = record / Lane;
    if (lane == 0) {
        shot.y -= shot.stepY;
    } else {
        if (lane == 1 || lane == 2) shot.x -= shot.stepX;
        if (lane == 4 || lane == 5) shot.x += shot.stepX;
        shot.y += shot.stepY;
    }
    if (shot.y < -60 || shot.y > BuildScreenHeight) Retire(shot);
}

void MoveMissile(int record) {
    MissileRecord& missile = Missiles[record];
    missile.age += 20.0f * FrameSeconds;
    switch (record / MissileGroup) {
        case 0: FollowPath(missile, WidePath, 1); break;
        case 1: FollowPath(missile, WidePath, -1); break;
        case 2: FollowPath(missile, NarrowPath, 1); break;
        default: FollowPath(missile, NarrowPath, -1); break;
    }
    if (missile.y < -60) {
        Retire(missile);
        missile.age = 0.0f;
    }
}

// ---------------------------------------------------------------------------
// Bombs.

void UpdateBombs() {
    for (BombRecord& bomb : Bombs) {
        if (bomb.active != 1) continue;
        bomb.y += int32_t(float(std::sin(bomb.angle)) * float(bomb.speed));
        bomb.x += int32_t(float(std::cos(bomb.angle)) * float(bomb.speed));
        if (bomb.x < -80 || bomb.x > BuildScreenWidth || bomb.y > BuildScreenHeight || bomb.y < -80) {
            bomb.active = 0;
            bomb.x = ParkedIntX;
            bomb.y = ParkedIntY;
            continue;
        }
        // Enemies do not stop a bomb; a boss does.
        HitEnemies(bomb.x, bomb.y, ShotOnEnemy);
        HitBossesAndRetire(bomb, BombOnBoss);
    }
}

void DrawBombs() {
    const int slot = AssetSlots[Asset::FBOM1];
    for (int i = 0; i < BombsLaunched; ++i) elDraw::DrawSprite(Bombs[i].x, Bombs[i].y, slot, 0, 0, 80, 80);
}

// ---------------------------------------------------------------------------
// Beam.

void UpdatePlayerBeam() {
    if (PowerLevel != 1) return;
    const int px = PX();
    const int py = PY();
    elDraw::DrawSprite(px, py - 160, AssetSlots[Asset::RPANEL3R], 0, 0, 60, 50);
    BeamFrame += 1;
    for (int s = 0; s < 2 * BeamColumnLength; ++s) {
        BeamSegment& segment = BeamColumns[s];
        if (segment.armed != 1) continue;
        segment.x = s < BeamColumnLength ? px - 90 : px + 30;
        segment.y = py - 170;
    }
    // The left column shows on counts 1..16, the right one on 41..56.
    if (BeamFrame >= 1 && BeamFrame <= BeamFrameCount) {
        const BeamSegment& segment = BeamColumns[BeamFrame - 1];
        elDraw::DrawSprite(segment.x, segment.y, AssetSlots[Asset::MYRCL51G + BeamFrame - 1], 0, 0, 120, 280);
    } else if (BeamFrame >= 41 && BeamFrame <= 40 + BeamFrameCount) {
        const BeamSegment& segment = BeamColumns[BeamFrame - 25];
        elDraw::DrawSprite(segment.x, segment.y, AssetSlots[Asset::MYRCL51G + BeamFrame - 41], 120, 0, 240, 280);
    }
    if (BeamFrame >= 81) BeamFrame = 0;
    if (!IsBeamHitFrame(BeamFrame)) return;
    // All sixteen segments of a column share one point, so an enemy there is
    // marked, and paid, once per segment.
    for (const BeamSegment& segment : BeamColumns) HitEnemies(segment.x, segment.y, BeamOnEnemy);
}

// ---------------------------------------------------------------------------
// Shot drawing. Flashes are raised by the spawners after this frame's drawing,
// so each shows once, in the frame after its launch.

void DrawPlayerShots() {
    const int px = PX();
    const int py = PY();

    for (int i = 2 * MissileGroup; i < 4 * MissileGroup; ++i) {
        if (Missiles[i].active == 1) elDraw::DrawSprite(Missiles[i].x, Missiles[i].y, AssetSlots[Asset::RAY2], 0, 0, 20, 20);
    }
    for (int i = 0; i < 2 * MissileGroup; ++i) {
        if (Missiles[i].active == 1)
            elDraw::DrawSprite(Missiles[i].x - 5, Missiles[i].y - 5, AssetSlots[Asset::RAY1], 0, 0, 30, 30);
    }

    if (MuzzleFlashB == 1) {
        elDraw::DrawSprite(px - 5, py - 15, AssetSlots[Asset::FLHST12], 0, 0, 70, 50);
        MuzzleFlashB = 0;
    }
    const int straightB[3] = {AssetSlots[Asset::SFLH6], AssetSlots[Asset::SFLH7], AssetSlots[Asset::SFLH8]};
    for (int i = 0; i < 3 * Lane; ++i) {
        const IntShotRecord& shot = StraightShotsB[i];
        if (shot.active == 1) elDraw::DrawSprite(shot.x, shot.y, straightB[i / Lane], 0, 0, 60, 60);
    }

    for (int i = 0; i < 3 * Lane; ++i) {
        const IntShotRecord& shot = StraightShotsA[i];
        if (shot.active != 1) continue;
        if (i < Lane) {
            elDraw::DrawSprite(shot.x - 30, shot.y, AssetSlots[Asset::FLW1_3], 0, 0, 120, 60);
        } else {
            elDraw::DrawSprite(shot.x, shot.y, AssetSlots[i < 2 * Lane ? Asset::FLW2_1 : Asset::FLW3_2], 0, 0, 60, 60);
        }
    }
    if (MuzzleFlashA == 1) {
        elDraw::DrawSprite(px - 5, py - 15, AssetSlots[Asset::FLHST2], 0, 0, 70, 36);
        if (PowerLevel == 1) elDraw::DrawSprite(px - 32, py - 40, AssetSlots[Asset::FLHST22], 0, 0, 124, 70);
        MuzzleFlashA = 0;
    }

    for (int i = 0; i < 6 * Lane; ++i) {
        const IntShotRecord& shot = SpreadShots[i];
        if (shot.active != 1) continue;
        const int lane = i / Lane;
        if (lane == 0) {
            elDraw::DrawSprite(shot.x, shot.y, AssetSlots[Asset::SFLHV1], 120, 0, 180, 60);
        } else {
            elDraw::DrawSprite(shot.x, shot.y, AssetSlots[Asset::SFLHV2], 60 * (lane - 1), 0, 60 * lane, 60);
        }
    }
    if (MuzzleFlashSpread == 1) {
        elDraw::DrawSprite(px - 5, py - 15, AssetSlots[Asset::FLHST2], 0, 0, 70, 36);
        if (PowerLevel == 1) elDraw::DrawSprite(px - 32, py + 5, AssetSlots[Asset::FLHST22], 0, 0, 124, 70);
        MuzzleFlashSpread = 0;
    }
}
