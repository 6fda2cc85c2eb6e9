// The player's ship: key poll, movement, drawing with the exhaust flame, mouse
// control, and the death sequence (burst of tiles, energy cost, respawn wait).
#include <cmath>
#include <cstdlib>
#include <iterator>
#include <numbers>

#include "engine/elDraw.h"
#include "engine/elSound.h"
#include "engine/elSystem.h"
#include "game/assets.h"
#include "game/model.h"
#include "game/player.h"

int32_t InputKeyStates[InputKey::Count];

namespace {

// Virtual-key codes in the order of InputKey.
constexpr int PolledKeys[InputKey::Count] = {
    0x25, 0x27, 0x26, 0x28,        // Left, Right, Up, Down
    'C', 'V', 'B', 'N', 'M',
    0x10, 0x11,                    // Shift, Ctrl
};

constexpr int32_t KeyHeld = 3;

bool Held(int key) { return InputKeyStates[key] == KeyHeld; }

void ClampPlayerX() {
    if (PlayerX < PlayerMinX) PlayerX = PlayerMinX;
    if (PlayerX > PlayerMaxX) PlayerX = PlayerMaxX;
}

void ClampPlayerY() {
    if (PlayerY < PlayerMinY) PlayerY = PlayerMinY;
    if (PlayerY > PlayerMaxY) PlayerY = PlayerMaxY;
}

void DrawShipAndFlame() {
    const int x = int(PlayerX);
    const int y = int(PlayerY);
    if (StageDistance >= 70.0f) {
        elDraw::DrawSprite(x, y, AssetSlots[Asset::MYME1F1], 60 * FlameFrame, 0, 60 * FlameFrame + 60, 80);
        FlameFrame = FlameFrame >= 2 ? 0 : FlameFrame + 1;
    }
    elDraw::DrawSprite(x, y, AssetSlots[Asset::MYME1], 180, 0, 240, 70);
}

// Ring r of the burst (tiles 16r..16r+15) leaves on this frame of the display.
constexpr int32_t RingLaunchFrame[5] = {1, 10, 20, 30, 40};
constexpr int TilesPerRing = 16;
constexpr int LastRingFirstTile = 4 * TilesPerRing;

// Heading from (x, y) toward the screen point (20, 20).
float DirectionToCorner(float x, float y) {
    const float dx = 20.0f - x;
    const float dy = 20.0f - y;
    float direction = dx == 0.0f ? float(std::numbers::pi / 2.0) : std::atan(dy / dx);
    if (dx < 0.0f || (dx == 0.0f && dy <= 0.0f)) direction += std::numbers::pi_v<float>;
    return direction;
}

}  // namespace

void PollPlayerInput() {
    for (int key = 0; key < InputKey::Count; ++key) elSystem::TrackKeyState(PolledKeys[key], &InputKeyStates[key]);

    if (Held(InputKey::Left)) PlayerVX = -PlayerSpeed;
    if (Held(InputKey::Right)) PlayerVX = PlayerSpeed;
    if (Held(InputKey::Up)) PlayerVY = -PlayerSpeed;
    if (Held(InputKey::Down)) PlayerVY = PlayerSpeed;

    // Every passing test is one call, so two keys of one weapon held together
    // advance its cadence twice in the frame.
    if (Held(InputKey::Shift) || MouseLeftHeld) FireStraightSequenceB();
    if (Held(InputKey::Ctrl) || MouseRightHeld) FireSpreadSequence();
    if (Held(InputKey::C)) FireStraightSequenceB();
    if (Held(InputKey::V)) FireStraightSequenceA();
    if (Held(InputKey::B)) FireSpreadSequence();
    if (Held(InputKey::N)) FireMissileSequence();
    if (Held(InputKey::M)) FireBombSequence();
}

void MovePlayer() {
    PlayerVX = 0.0f;
    PlayerVY = 0.0f;
    PollPlayerInput();
    PlayerX += PlayerVX * FrameSeconds;
    ClampPlayerX();
    PlayerY += PlayerVY * FrameSeconds;
    ClampPlayerY();
}

void UpdatePlayerShip() {
    if (KeyboardControl == 1) DrawShipAndFlame();
    if (MouseControl == 1) {
        DrawShipAndFlame();
        // The ship goes to the cursor (its point (30, 30) on the cursor), kept
        // inside the play field at once: the enemy shots, the beam and the
        // spawners that run before the next MovePlayer must see the ship where
        // it will be drawn, not at a cursor beyond the field's edge.
        PlayerX = float(MouseX - 30);
        PlayerY = float(MouseY - 30);
        ClampPlayerX();
        ClampPlayerY();
    }

    if (PlayerDying == 1) {
        if (PlayerAlive == 0) {
            // A hit during the wait is undone, and the frame does not count.
            PlayerAlive = 1;
            return;
        }
        if (++RespawnCounter >= RespawnFrames) {
            RespawnCounter = 0;
            PlayerDying = 0;
            for (ExplosionTile& tile : ExplosionTiles) ParkExplosionTile(tile);
        }
        return;
    }
    if (PlayerAlive == 1 || Invincible == 1) return;

    LaunchExplosionTiles();
    DrawExplosionTiles();
    MoveExplosionTiles();
    elSound::Play(AssetSlots[Asset::BOM], -1);
    PowerLevel = 0;
}

void LaunchExplosionTiles() {
    for (int k = 0; k < int(std::size(ExplosionTiles)); ++k) {
        ExplosionTile& tile = ExplosionTiles[k];
        tile.launchTimer += 1;
        if (tile.launchTimer == DeathDisplayFrames) {
            // The display ends after this frame; the respawn wait follows.
            PlayerAlive = 1;
            PlayerDying = 1;
        }
        if (tile.launchTimer != RingLaunchFrame[k / TilesPerRing] || tile.active != 0) continue;
        tile.active = 1;
        tile.x = PlayerX;
        tile.y = PlayerY;
        tile.speed = float(120 + std::rand() % 100);
        tile.angle = float(k * std::numbers::pi / 8.0) + DirectionToCorner(tile.x, tile.y);
        if (k >= LastRingFirstTile) PlayerEnergy -= 1;
    }
}

void DrawExplosionTiles() {
    const int slot = AssetSlots[Asset::GFBAK1];
    for (ExplosionTile& tile : ExplosionTiles) {
        elDraw::DrawSprite(int(tile.x), int(tile.y), slot, 60 * tile.column, 60 * tile.row, 60 * tile.column + 60,
                           60 * tile.row + 60);
        tile.tick += 1;
        if (tile.tick <= 7) {
            tile.column += 1;
            tile.row = 0;
        } else if (tile.tick == 8) {
            tile.column = 1;
            tile.row = 1;
        } else if (tile.tick <= 14) {
            tile.column += 1;
            tile.row = 1;
        } else {
            tile.column = 0;
            tile.row = 0;
            tile.tick = 0;
        }
    }
}

void MoveExplosionTiles() {
    for (ExplosionTile& tile : ExplosionTiles) {
        if (tile.active != 1) continue;
        tile.y += std::sin(tile.angle) * tile.speed * FrameSeconds;
        tile.x += std::cos(tile.angle) * tile.speed * FrameSeconds;
        if (tile.x > float(BuildScreenWidth) || tile.x < -60.0f || tile.y > float(BuildScreenHeight) ||
            tile.y < -60.0f) {
            tile.active = 0;
            tile.x = ParkedX;
            tile.y = ParkedY;
        }
    }
}
