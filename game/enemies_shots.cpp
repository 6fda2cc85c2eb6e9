// What an enemy leaves and fires: its coin, its single aimed shot and its
// five-shot burst.
#include <cmath>
#include <cstdlib>

#include "build_config.h"
#include "engine/elDraw.h"
#include "engine/elSystem.h"
#include "game/aim.h"
#include "game/assets.h"
#include "game/enemies.h"
#include "game/model.h"

namespace {

constexpr int BurstFrames = 10;
constexpr int BurstLoops = 2;
constexpr int ShotFrames = 24;           // 16 by 16 frames of VAL16241
constexpr float BurstSpeeds[EnemyBurstLength] = {260.0f, 280.0f, 300.0f, 320.0f, 340.0f};

// The ship's point every enemy shot is aimed at.
float AimX() { return PlayerX + 15.0f; }
float AimY() { return PlayerY + 15.0f; }

bool OffScreen(const ShotRecord& s) {
    return s.x + 30.0f < 0.0f || s.x > float(BuildScreenWidth) || s.y + 30.0f < 0.0f || s.y > float(BuildScreenHeight);
}

void Fly(ShotRecord& s) {
    s.y += std::sin(s.angle) * s.speed * FrameSeconds;
    s.x += std::cos(s.angle) * s.speed * FrameSeconds;
}

// A 16 by 16 frame of the animated shot, then the next frame.
void DrawAnimated(ShotRecord& s, int x, int y) {
    elDraw::DrawSprite(x, y, AssetSlots[Asset::VAL16241], 16 * s.frame, 0, 16 * s.frame + 16, 16);
    s.frame += 1;
    if (s.frame >= ShotFrames) s.frame = 0;
}

ShotRecord* Burst(int slot) { return &EnemyBursts[slot * EnemyBurstLength]; }

}  // namespace

// ---------------------------------------------------------------------------
// Coins.

void SpawnEnemyCoin(int slot) {
    CoinRecord& c = EnemyCoins[slot];
    if (c.falling != 0) return;
    c.x = Enemies[slot].x + 20.0f;
    c.y = Enemies[slot].y + 20.0f;
    c.falling = 1;
    c.collected = 0;
    c.burstFrame = 0;
    c.fallSpeed = float(110 + std::rand() % 160);
}

void MoveEnemyCoin(int slot) {
    CoinRecord& c = EnemyCoins[slot];
    if (c.falling != 0) c.y += c.fallSpeed * FrameSeconds;
    if (c.y > float(BuildScreenHeight)) {
        c.falling = 0;
        c.x = ParkedX;
        c.y = ParkedY;
    }
}

void DrawEnemyCoin(int slot) {
    CoinRecord& c = EnemyCoins[slot];
    const int x = int(c.x);
    const int y = int(c.y);
    if (c.collected <= 0) {
        elDraw::DrawSprite(x, y, AssetSlots[Asset::COIN1], 0, 0, 30, 30);
        return;
    }
    // A collected coin keeps falling while its burst plays, and the burst runs
    // to its end even after the coin has fallen off the field.
    const int f = c.burstFrame;
    elDraw::DrawSprite(x - 25, y - 25, AssetSlots[Asset::COINBK1], 80 * f, 0, 80 * f + 80, 80);
    c.burstFrame += 1;
    if (c.burstFrame >= BurstFrames) {
        c.burstLoops += 1;
        c.burstFrame = 0;
    }
    if (c.burstLoops >= BurstLoops) {
        c.falling = 0;
        c.collected = 0;
        c.burstFrame = 0;
        c.burstLoops = 0;
        c.x = ParkedX;
        c.y = ParkedY;
    }
}

// ---------------------------------------------------------------------------
// Single shots. The enemy's own state is not consulted: a destroyed enemy's
// slot launches from where the enemy is parked, off the field.

void LaunchEnemyShot(int slot) {
    ShotRecord& s = EnemyShots[slot];
    if (s.active != 0) return;
    s.active = 1;
    s.x = Enemies[slot].x + 25.0f;
    s.y = Enemies[slot].y + 50.0f;
    s.speed = float(130 + std::rand() % 50);
    s.angle = AimAngle(s.x, s.y, AimX(), AimY());
}

void UpdateEnemyShot(int slot) {
    ShotRecord& s = EnemyShots[slot];
    if (s.active != 0) Fly(s);
    if (OffScreen(s)) {
        s.active = 0;
        s.x = ParkedX;
        s.y = ParkedY;
    }
    if (PlayerAlive != 0) {
        const float dx = s.x - PlayerX;
        const float dy = s.y - PlayerY;
        if (dx >= 10.0f && dx <= 30.0f && dy >= 20.0f && dy <= 30.0f) PlayerAlive = 0;
    }
}

void DrawEnemyShot(int slot, int look) {
    ShotRecord& s = EnemyShots[slot];
    if (s.active == 0) return;
    if (look == 0) DrawAnimated(s, int(s.x), int(s.y));
    if (look == 1) elDraw::DrawSprite(int(s.x) - 5, int(s.y) - 5, AssetSlots[Asset::VALL302], 0, 0, 30, 30);
}

// ---------------------------------------------------------------------------
// Bursts. Record 0 is the slowest of five that left together, so once it is
// off the screen the others are too, further along the same line: the whole
// burst ends at once, where it is, and the next launch sends all five again.

void LaunchEnemyBurst(int slot) {
    ShotRecord* burst = Burst(slot);
    for (int k = 0; k < EnemyBurstLength; ++k) {
        ShotRecord& s = burst[k];
        if (s.active != 0) continue;
        s.active = 1;
        s.x = Enemies[slot].x + 25.0f;
        s.y = Enemies[slot].y + 25.0f;
        s.angle = AimAngle(s.x, s.y, AimX(), AimY());
        for (int j = 0; j < EnemyBurstLength; ++j) burst[j].speed = BurstSpeeds[j];
    }
}

void UpdateEnemyBurst(int slot) {
    ShotRecord* burst = Burst(slot);
    for (int k = 0; k < EnemyBurstLength; ++k) {
        ShotRecord& s = burst[k];
        if (s.active != 0) Fly(s);
        if (OffScreen(burst[0])) s.active = 0;
        if (PlayerAlive != 0) {
            const float dx = s.x - PlayerX;
            const float dy = s.y - PlayerY;
            if (dx >= 10.0f && dx <= 30.0f && dy >= 10.0f && dy <= 30.0f) PlayerAlive = 0;
        }
    }
}

void DrawEnemyBurst(int slot, int look) {
    ShotRecord* burst = Burst(slot);
    for (int k = 0; k < EnemyBurstLength; ++k) {
        ShotRecord& s = burst[k];
        if (s.active == 0) continue;
        if (look == 0) DrawAnimated(s, int(s.x) + 2, int(s.y) + 2);
        if (look == 1) elDraw::DrawSprite(int(s.x) - 5, int(s.y) - 5, AssetSlots[Asset::VALL301], 0, 0, 30, 30);
    }
}
