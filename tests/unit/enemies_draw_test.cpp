// What an enemy puts on the screen: its looks with their engine flames, its
// explosion in two passes with the sound at the start of each, and its coin
// with the pick-up burst.
#include <gtest/gtest.h>

#include <vector>

#include "build_config.h"
#include "support/enemies_fixture.h"

namespace {

using EnemyDrawing = EnemiesTest;

// One expected sprite draw: the asset, its offset from the enemy's int-truncated position, and the
// rectangle cut from the asset as left, top, right, bottom.
struct Sprite {
    int asset;
    int dx, dy;              // from the enemy's truncated corner
    int left, top, right, bottom;
};

// The draws expected for one look value with animFrame 3 before the call, and animFrame after it.
// Looks with flames advance the frame from 3 to 4, and looks without flames leave it at 3. Looks
// 3, 8, 11 and -1 draw nothing at all.
struct LookCase {
    int look;
    std::vector<Sprite> sprites;   // flames at animation frame 3 first, then the body
    int nextAnimFrame;
};

// Flame rectangles start at 20 times the animation frame: frame 3 cuts 60..80, and frame 19 in the
// next test cuts from 380.
const LookCase LookCases[] = {
    {0, {{Asset::SZAK1, 5, 10, 0, 0, 60, 60}}, 3},
    {1, {{Asset::ZFIRE1, 25, -40, 60, 0, 80, 70}, {Asset::SZAK2, 0, 0, 0, 0, 70, 80}}, 4},
    {2,
     {{Asset::ZFIRE2, 5, -54, 60, 0, 80, 70}, {Asset::ZFIRE2, 55, -54, 60, 0, 80, 70}, {Asset::SZAK3, 0, 0, 0, 0, 80, 80}},
     4},
    {3, {}, 3},
    {4,
     {{Asset::ZFIRE2, 12, -42, 60, 0, 80, 70}, {Asset::ZFIRE2, 48, -42, 60, 0, 80, 70}, {Asset::SZAK5, 0, 0, 0, 0, 80, 80}},
     4},
    {5, {{Asset::SZAK6, 0, 0, 0, 0, 80, 80}}, 3},
    {6, {{Asset::SZAK6, 0, 0, 0, 0, 80, 80}}, 3},
    {7,
     {{Asset::ZFIRE2, 0, -115, 60, 0, 80, 70}, {Asset::ZFIRE2, 60, -115, 60, 0, 80, 70},
      {Asset::SZAK7, -80, -110, 0, 0, 240, 300}},
     4},
    {8, {}, 3},
    {9,
     {{Asset::ZFIRE2, 0, -115, 60, 0, 80, 70}, {Asset::ZFIRE2, 60, -115, 60, 0, 80, 70},
      {Asset::SZAK9, -80, -110, 0, 0, 240, 300}},
     4},
    {10,
     {{Asset::ZFIRE2, -10, -185, 60, 0, 80, 70}, {Asset::ZFIRE2, 70, -185, 60, 0, 80, 70},
      {Asset::SZAK10, -80, -180, 0, 0, 240, 440}},
     4},
    {11, {}, 3},
    {-1, {}, 3},
};

TEST_F(EnemyDrawing, EachLookDrawsItsFlamesThenItsBody) {
    for (const LookCase& c : LookCases) {
        SCOPED_TRACE(c.look);
        calls.Clear();
        // Truncated toward zero: (300.9, -20.7) is drawn from (300, -20).
        EnemyRecord& e = PlaceEnemy(7, 300.9f, -20.7f);
        e.animFrame = 3;
        DrawEnemy(7, c.look);
        std::vector<SpriteCall> expected;
        // Offsets are added to the truncated corner (300, -20), so a flame at offset (25, -40) is
        // expected at (325, -60).
        for (const Sprite& s : c.sprites)
            expected.push_back({300 + s.dx, -20 + s.dy, Slot(s.asset), s.left, s.top, s.right, s.bottom});
        EXPECT_EQ(calls.sprites, expected);
        EXPECT_EQ(e.animFrame, c.nextAnimFrame);
        EXPECT_TRUE(calls.sounds.empty());
    }
}

// At animFrame 19 the flame is cut from 380 (20 x 19) and the frame wraps to 0, so flames cycle
// over twenty frames. A slot with active cleared is still drawn, at whatever position it holds.
TEST_F(EnemyDrawing, FlamesRunTwentyFramesAndAnIdleSlotIsDrawnWhereItIsParked) {
    EnemyRecord& e = PlaceEnemy(1, 300.0f, 100.0f);
    e.animFrame = 19;
    DrawEnemy(1, 1);
    EXPECT_EQ(calls.sprites[0].left, 380);
    EXPECT_EQ(e.animFrame, 0);

    calls.Clear();
    // Clearing active alone does not stop the draw. After the flame, sprites[1] is the body at the
    // parked (-500, 2550).
    e.active = 0;
    e.x = -500.0f;
    e.y = 2550.0f;
    DrawEnemy(1, 1);
    ASSERT_EQ(calls.sprites.size(), 2u);
    EXPECT_EQ(calls.sprites[1].x, -500);
    EXPECT_EQ(calls.sprites[1].y, 2550);
}

// The pieces of each explosion kind at frame f = 3, from the corner (300, 200).
struct ExplosionCase {
    int kind;
    std::vector<Sprite> pieces;
};

// Big cuts the 80-pixel frame 3 of its asset (3 x 80 = 240). Small cuts the 40-pixel frame 3 of
// ZBAK6B (3 x 40 = 120).
Sprite Big(int asset, int dx, int dy) { return {asset, dx, dy, 240, 0, 320, 80}; }
Sprite Small(int dx, int dy) { return {Asset::ZBAK6B, dx, dy, 120, 0, 160, 40}; }

// Each piece's offset grows linearly with the frame. For example, the second piece of kind 0 at f
// = 3 sits at 20 - 18 = 2 on each axis, so it is expected at (302, 202). Kinds 0 and 1 are
// expected to draw the same pieces.
TEST_F(EnemyDrawing, ExplosionPiecesOfEachKindDriftApartWithTheFrame) {
    const int f = 3;
    const ExplosionCase cases[] = {
        {0,
         {Big(Asset::ZBAK3B, 0, 0), Big(Asset::ZBAK3B, 20 - 6 * f, 20 - 6 * f), Big(Asset::ZBAK3B, 20 + 6 * f, 20 + 2 * f),
          Big(Asset::ZBAK3B, 20 - 6 * f, 20 + 6 * f), Big(Asset::ZBAK3B, 20 + f, 20 - 6 * f)}},
        {1,
         {Big(Asset::ZBAK3B, 0, 0), Big(Asset::ZBAK3B, 20 - 6 * f, 20 - 6 * f), Big(Asset::ZBAK3B, 20 + 6 * f, 20 + 2 * f),
          Big(Asset::ZBAK3B, 20 - 6 * f, 20 + 6 * f), Big(Asset::ZBAK3B, 20 + f, 20 - 6 * f)}},
        {2,
         {Big(Asset::ZBAK2B, 0, 0), Small(20 - 4 * f, 20 - 6 * f), Small(20 + f, 20 + 7 * f), Small(20 + 7 * f, 20 - f),
          Small(20 - 6 * f, 20 + 3 * f), Small(20 - 7 * f, 20 - 6 * f), Small(20 + 5 * f, 20 - 8 * f)}},
        {3,
         {Big(Asset::ZBAK2B, 20 + 6 * f, 20 - f), Big(Asset::ZBAK2B, 20 + 6 * f, 20 + 6 * f),
          Big(Asset::ZBAK2B, 20 - 6 * f, 20 + 4 * f), Big(Asset::ZBAK2B, 20 + 2 * f, 20 - 6 * f), Big(Asset::ZBAK2B, 0, 0),
          Big(Asset::ZBAK2B, 20 - 6 * f, 20 - 6 * f)}},
    };
    for (const ExplosionCase& c : cases) {
        SCOPED_TRACE(c.kind);
        calls.Clear();
        // The corner (300.5, 200.5) truncates to (300, 200). While hit is set, only the explosion
        // pieces are expected, with no flames or body for look 1.
        EnemyRecord& e = PlaceEnemy(5, 300.5f, 200.5f);
        e.hit = 1;
        e.explosionKind = c.kind;
        e.explosionFrame = f;
        DrawEnemy(5, 1);
        std::vector<SpriteCall> expected;
        for (const Sprite& s : c.pieces)
            expected.push_back({300 + s.dx, 200 + s.dy, Slot(s.asset), s.left, s.top, s.right, s.bottom});
        // The slot's coin, dropped on this frame, is not drawn by the enemy.
        EXPECT_EQ(calls.sprites, expected);
    }
}

// Twenty calls run two passes of ten frames each. The frame, read as the first piece's left
// divided by 80, must go 0..9 twice. The BOM sound plays on calls 1 and 11 only, and both
// velocities are held at zero on every call.
TEST_F(EnemyDrawing, ExplosionPlaysTwoPassesWithTheSoundOnCallsOneAndEleven) {
    EnemyRecord& e = PlaceEnemy(2, 300.0f, 200.0f, 40.0f, 90.0f);
    e.hit = 1;
    e.explosionKind = 0;
    std::vector<int> soundCalls;
    std::vector<int> frames;
    for (int call = 1; call <= 20; ++call) {
        ASSERT_EQ(e.hit, 1) << call;
        calls.Clear();
        DrawEnemy(2, 1);
        frames.push_back(calls.sprites.at(0).left / 80);
        if (calls.SoundsOf(Slot(Asset::BOM)) == 1) soundCalls.push_back(call);
        // On any call only the BOM sound may play, and at most once.
        EXPECT_EQ(calls.sounds.size(), calls.SoundsOf(Slot(Asset::BOM)) == 1 ? 1u : 0u);
        EXPECT_EQ(e.vx, 0.0f);
        EXPECT_EQ(e.vy, 0.0f);
    }
    EXPECT_EQ(soundCalls, (std::vector<int>{1, 11}));
    EXPECT_EQ(frames, (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 0, 1, 2, 3, 4, 5, 6, 7, 8, 9}));
    for (const SoundCall& s : calls.sounds) EXPECT_EQ(s.copy, -1);
    // After the twentieth call the slot is free and parked.
    EXPECT_EQ(e.active, 0);
    EXPECT_EQ(e.hit, 0);
    EXPECT_EQ(e.explosionFrame, 0);
    EXPECT_EQ(e.explosionLoops, 0);
    EXPECT_EQ(e.x, -500.0f);
    EXPECT_EQ(e.y, 2550.0f);
    // Then the look is drawn again, at the parked place.
    calls.Clear();
    DrawEnemy(2, 1);
    EXPECT_EQ(calls.SpritesOf(Slot(Asset::SZAK2)).size(), 1u);
}

// The seed is set again after taking r, so the coin dropped inside DrawEnemy uses that same first
// rand value. The coin starts at the enemy corner plus 20 on each axis, (320, 220), with fall
// speed 110 + r % 160.
TEST_F(EnemyDrawing, ExplosionDropsTheCoinOnceUnlessTheCoinIsGone) {
    EnemyRecord& e = PlaceEnemy(4, 300.0f, 200.0f);
    e.hit = 1;
    std::srand(3);
    const int r = std::rand();
    std::srand(3);
    DrawEnemy(4, 2);
    CoinRecord& c = EnemyCoins[4];
    EXPECT_EQ(c.falling, 1);
    EXPECT_EQ(c.x, 320.0f);
    EXPECT_EQ(c.y, 220.0f);
    EXPECT_EQ(c.fallSpeed, float(110 + r % 160));
    // Later frames leave a falling coin alone...
    c.y = 250.0f;
    DrawEnemy(4, 2);
    EXPECT_EQ(c.y, 250.0f);
    // ...but drop a new one once it has fallen off the screen.
    c.y = float(BuildScreenHeight + 1);
    // MoveEnemyCoin clears falling once the coin is below the screen. The next explosion frame can
    // then drop it again at (320, 220).
    MoveEnemyCoin(4);
    ASSERT_EQ(c.falling, 0);
    DrawEnemy(4, 2);
    EXPECT_EQ(c.falling, 1);
    EXPECT_EQ(c.y, 220.0f);
}

// Parking does not end the explosion: all twenty frames still run, with two sounds, and only then
// is hit cleared.
TEST_F(EnemyDrawing, AnExplosionOffTheFieldRunsToItsEndAndASpawnEndsIt) {
    EnemyRecord& e = PlaceEnemy(0, 300.0f, float(BuildScreenHeight + 79), 0.0f, 100.0f);
    e.hit = 1;
    MoveEnemy(0, 0, 80, 80);   // crosses the bottom bound: parked at once
    ASSERT_EQ(e.active, 0);
    int sounds = 0;
    for (int call = 1; call <= 20; ++call) {
        calls.Clear();
        DrawEnemy(0, 0);
        sounds += calls.SoundsOf(Slot(Asset::BOM));
    }
    EXPECT_EQ(sounds, 2);
    EXPECT_EQ(e.hit, 0);

    // A spawn between two explosion frames starts a fresh enemy.
    PlaceEnemy(0, 300.0f, 200.0f).hit = 1;
    DrawEnemy(0, 0);
    // The slot must be idle for SpawnEnemy to act. The spawn clears hit and explosionFrame, so the
    // next draw shows the look (SZAK1 for look 0) instead of the explosion.
    e.active = 0;
    SpawnEnemy(0, 80);
    EXPECT_EQ(e.hit, 0);
    EXPECT_EQ(e.explosionFrame, 0);
    calls.Clear();
    DrawEnemy(0, 0);
    EXPECT_EQ(calls.SpritesOf(Slot(Asset::SZAK1)).size(), 1u);
}

// ---------------------------------------------------------------------------
// Coins.

TEST_F(EnemyDrawing, CoinSpawnsOnlyWhenIdleAndKeepsItsBurstCount) {
    CoinRecord& c = EnemyCoins[9];
    c.burstLoops = 1;   // not touched by a spawn
    PlaceEnemy(9, 250.0f, 120.0f);
    float low = 1e9f, high = -1e9f;
    // Over 3000 spawns the fall speed must reach exactly 110 and 269, the ends of 110 + rand() %
    // 160. falling is cleared before each call because a falling coin is left alone.
    for (int i = 0; i < 3000; ++i) {
        c.falling = 0;
        SpawnEnemyCoin(9);
        low = std::min(low, c.fallSpeed);
        high = std::max(high, c.fallSpeed);
    }
    EXPECT_EQ(low, 110.0f);
    EXPECT_EQ(high, 269.0f);
    // The coin starts at the enemy's position plus 20: (250, 120) gives (270, 140).
    EXPECT_EQ(c.x, 270.0f);
    EXPECT_EQ(c.y, 140.0f);
    EXPECT_EQ(c.burstLoops, 1);
    // The coin is still falling from the last spawn and is now marked collected, so this spawn
    // must leave it unchanged.
    c.collected = 1;
    c.y = 300.0f;
    SpawnEnemyCoin(9);
    EXPECT_EQ(c.y, 300.0f);
    EXPECT_EQ(c.collected, 1);
}

// At 100 per second and 0.1 s a frame the coin moves 10. From H - 10 it reaches exactly H and
// still falls, since only a y past H parks it. The next move passes H and parks the coin at (-500,
// 2550).
TEST_F(EnemyDrawing, CoinFallsAndIsParkedBelowTheScreen) {
    CoinRecord& c = EnemyCoins[3];
    c.falling = 1;
    c.x = 300.0f;
    c.y = float(BuildScreenHeight - 10);
    c.fallSpeed = 100.0f;
    MoveEnemyCoin(3);
    EXPECT_EQ(c.y, float(BuildScreenHeight));
    EXPECT_EQ(c.falling, 1);
    MoveEnemyCoin(3);
    EXPECT_EQ(c.falling, 0);
    EXPECT_EQ(c.x, -500.0f);
    EXPECT_EQ(c.y, 2550.0f);
}

// A falling coin is drawn at its truncated position from the 30-pixel COIN1 frame. Once collected,
// each draw shows burst frame call % 10 of COINBK1, an 80-pixel square shifted by -25 so it is
// centred on the coin. After two ten-frame passes the coin is reset and parked.
TEST_F(EnemyDrawing, CollectedCoinPlaysItsBurstTwiceWhileFallingThenIsParked) {
    CoinRecord& c = EnemyCoins[3];
    c.falling = 1;
    c.x = 300.7f;
    c.y = 100.2f;
    c.fallSpeed = 100.0f;
    DrawEnemyCoin(3);
    EXPECT_EQ(calls.sprites.back(), (SpriteCall{300, 100, Slot(Asset::COIN1), 0, 0, 30, 30}));

    c.collected = 1;
    for (int call = 0; call < 20; ++call) {
        SCOPED_TRACE(call);
        calls.Clear();
        // The expected position is taken before the draw, because MoveEnemyCoin keeps moving the
        // coin between bursts.
        const int x = int(c.x), y = int(c.y), f = call % 10;
        DrawEnemyCoin(3);
        ASSERT_EQ(calls.sprites.size(), 1u);
        EXPECT_EQ(calls.sprites[0], (SpriteCall{x - 25, y - 25, Slot(Asset::COINBK1), 80 * f, 0, 80 * f + 80, 80}));
        MoveEnemyCoin(3);
    }
    EXPECT_EQ(c.falling, 0);
    EXPECT_EQ(c.collected, 0);
    EXPECT_EQ(c.burstFrame, 0);
    EXPECT_EQ(c.burstLoops, 0);
    EXPECT_EQ(c.x, -500.0f);
    EXPECT_EQ(c.y, 2550.0f);
}

// The coin leaves the screen on its first move, yet the burst goes on while it is parked. The
// first draw plus 19 more complete the twenty frames, and only then is collected cleared.
TEST_F(EnemyDrawing, CollectedCoinFallingOffTheScreenFinishesItsBurst) {
    CoinRecord& c = EnemyCoins[3];
    c.falling = 1;
    c.collected = 1;
    c.x = 300.0f;
    c.y = float(BuildScreenHeight - 5);
    c.fallSpeed = 100.0f;
    DrawEnemyCoin(3);
    MoveEnemyCoin(3);
    ASSERT_EQ(c.falling, 0);
    ASSERT_EQ(c.collected, 1);
    for (int call = 1; call < 20; ++call) DrawEnemyCoin(3);
    EXPECT_EQ(c.collected, 0);
}

}  // namespace
