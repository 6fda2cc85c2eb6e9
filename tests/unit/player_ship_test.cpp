// The ship: key-driven movement and its clamps, mouse control, the flame, and
// the death sequence with its rings, energy cost, respawn wait and invincibility.
#include <cmath>
#include <numbers>
#include <vector>

#include "platform/headless/headless.h"
#include "support/play_fixture.h"

namespace {

constexpr int VkLeft = 0x25, VkUp = 0x26, VkRight = 0x27, VkDown = 0x28;
constexpr float Step = 160.0f / 60.0f;   // one frame at 160 px/s

// The ship's range: its 60-pixel sprite stays inside the 360-pixel field, and
// the y range moves down with the screen's extra height.
constexpr float MinX = float(FieldOffsetX), MaxX = float(FieldOffsetX + 300);
constexpr float MinY = float(100 + BottomShiftY), MaxY = float(420 + BottomShiftY);
constexpr float X0 = PlayTest::StartX, Y0 = PlayTest::StartY;

using PlayerShip = PlayTest;

struct MoveCase {
    const char* name;
    std::vector<int> keys;
    int frames;          // MovePlayer calls with the keys down
    float startX, startY;
    float endX, endY;
};

// The first frame a key is down it reads "pressed", which moves nothing; from
// the second frame on it reads "held".
const MoveCase MoveCases[] = {
    {"no key", {}, 5, X0, Y0, X0, Y0},
    {"first pressed frame", {VkLeft, VkDown}, 1, X0, Y0, X0, Y0},
    {"left", {VkLeft}, 4, X0, Y0, X0 - 3 * Step, Y0},
    {"right", {VkRight}, 4, X0, Y0, X0 + 3 * Step, Y0},
    {"up", {VkUp}, 4, X0, Y0, X0, Y0 - 3 * Step},
    {"down", {VkDown}, 4, X0, Y0, X0, Y0 + 3 * Step},
    {"right wins over left", {VkLeft, VkRight}, 4, X0, Y0, X0 + 3 * Step, Y0},
    {"down wins over up", {VkUp, VkDown}, 4, X0, Y0, X0, Y0 + 3 * Step},
    {"diagonal is not normalised", {VkLeft, VkUp}, 4, X0, Y0, X0 - 3 * Step, Y0 - 3 * Step},
    {"left edge", {VkLeft}, 10, MinX + 5, Y0, MinX, Y0},
    {"right edge", {VkRight}, 10, MaxX - 5, Y0, MaxX, Y0},
    {"top edge", {VkUp}, 10, X0, MinY + 5, X0, MinY},
    {"bottom edge", {VkDown}, 10, X0, MaxY - 5, X0, MaxY},
    {"clamps a ship that starts outside", {}, 1, MinX - 120, MaxY + 160, MinX, MaxY},
};

TEST_F(PlayerShip, KeysMoveAndClampTheShip) {
    for (const MoveCase& c : MoveCases) {
        SCOPED_TRACE(c.name);
        SetUp();
        PlayerX = c.startX;
        PlayerY = c.startY;
        for (int key : c.keys) pf::headless::PressKey(key);
        for (int i = 0; i < c.frames; ++i) MovePlayer();
        EXPECT_NEAR(PlayerX, c.endX, 1e-3f);
        EXPECT_NEAR(PlayerY, c.endY, 1e-3f);
        for (int key : c.keys) pf::headless::ReleaseKey(key);
    }
}

TEST_F(PlayerShip, VelocityIsRebuiltFromTheKeysEveryFrame) {
    pf::headless::PressKey(VkRight);
    MovePlayer();
    MovePlayer();
    EXPECT_EQ(PlayerVX, 160.0f);
    pf::headless::ReleaseKey(VkRight);
    const float x = PlayerX;
    MovePlayer();
    EXPECT_EQ(PlayerVX, 0.0f);
    EXPECT_EQ(PlayerX, x);
}

TEST_F(PlayerShip, KeysReadAsUpDuringAScreenTransition) {
    pf::headless::PressKey(VkRight);
    TransitionStep = 5;
    for (int i = 0; i < 5; ++i) MovePlayer();
    EXPECT_EQ(PlayerX, X0);
}

TEST_F(PlayerShip, HeldFireKeysAdvanceTheirCadences) {
    // Shift and C both fire straight shots B: two cadence steps per frame.
    pf::headless::PressKey(0x10);
    pf::headless::PressKey('C');
    pf::headless::PressKey('V');
    MouseRightHeld = 1;
    MovePlayer();   // keys pressed: only the mouse button counts
    EXPECT_EQ(StraightBCadence, 0);
    EXPECT_EQ(StraightACadence, 0);
    EXPECT_EQ(SpreadCadence, 1);
    MovePlayer();
    EXPECT_EQ(StraightBCadence, 2);
    EXPECT_EQ(StraightACadence, 1);
    EXPECT_EQ(SpreadCadence, 2);
    MovePlayer();
    EXPECT_EQ(StraightShotsB[1].active, 1);
    MovePlayer();
    EXPECT_EQ(StraightShotsB[2].active, 0);
    MovePlayer();
    EXPECT_EQ(StraightShotsB[2].active, 1) << "a set every 2nd frame";
}

// In mouse control the ship goes to the cursor after it has been drawn, and is
// kept inside the field at once, so whatever runs before the next MovePlayer
// (enemy shots, the beam, the spawners) finds it where it will be drawn.
TEST_F(PlayerShip, MouseControlPutsTheShipOnTheCursorInsideTheField) {
    KeyboardControl = 0;
    MouseControl = 1;
    struct {
        int mouseX, mouseY;
        float x, y;
    } const cases[] = {
        {FieldOffsetX + 180, BottomShiftY + 210, X0, BottomShiftY + 180.0f},
        {0, 0, MinX, MinY},   // the screen's corner: left of and above the field
        {BuildScreenWidth - 1, BuildScreenHeight - 1, MaxX, MaxY},
        {FieldOffsetX + 20, BuildScreenHeight, MinX, MaxY},   // just off the left edge, below the screen
    };
    for (const auto& c : cases) {
        MouseX = c.mouseX;
        MouseY = c.mouseY;
        UpdatePlayerShip();
        EXPECT_EQ(PlayerX, c.x) << c.mouseX << "," << c.mouseY;
        EXPECT_EQ(PlayerY, c.y) << c.mouseX << "," << c.mouseY;
        // Shots launched before the next MovePlayer leave from the field.
        StraightBCadence = 3;
        for (IntShotRecord& shot : StraightShotsB) shot.active = 0;
        FireStraightSequenceB();
        EXPECT_EQ(StraightShotsB[1].x, int(c.x));
    }
}

TEST_F(PlayerShip, FlameAnimatesOnlyFromDistance70) {
    StageDistance = 69.9f;
    for (int i = 0; i < 4; ++i) UpdatePlayerShip();
    EXPECT_EQ(FlameFrame, 0);
    StageDistance = 70.0f;
    std::vector<int> frames;
    for (int i = 0; i < 4; ++i) {
        UpdatePlayerShip();
        frames.push_back(FlameFrame);
    }
    EXPECT_EQ(frames, (std::vector<int>{1, 2, 0, 1}));
}

// One death from the hit to the end of the respawn wait.
class Death : public PlayTest {
protected:
    void Hit() { PlayerAlive = 0; }
    int ActiveTiles(int first, int count) {
        int n = 0;
        for (int i = first; i < first + count; ++i) n += ExplosionTiles[i].active;
        return n;
    }
};

TEST_F(Death, RingsLeaveOnTheirFramesFromWhereTheShipIs) {
    const int ringFrame[5] = {1, 10, 20, 30, 40};
    PowerLevel = 1;
    Hit();
    int launchedOn[5] = {};
    for (int frame = 1; frame <= 45; ++frame) {
        PlayerX = 300.0f + float(frame);   // the ship drifts while the burst runs
        UpdatePlayerShip();
        for (int r = 0; r < 5; ++r) {
            if (launchedOn[r] == 0 && ActiveTiles(16 * r, 16) > 0) {
                launchedOn[r] = frame;
                EXPECT_EQ(ActiveTiles(16 * r, 16), 16) << "ring " << r;
                // Launched this frame at the ship, then moved by one frame.
                const ExplosionTile& t = ExplosionTiles[16 * r];
                EXPECT_NEAR(t.x, 300.0f + float(frame), 4.0f) << "ring " << r;
            }
        }
    }
    for (int r = 0; r < 5; ++r) EXPECT_EQ(launchedOn[r], ringFrame[r]) << "ring " << r;
    EXPECT_EQ(PowerLevel, 0);
}

TEST_F(Death, TilesOfARingAre22And1HalfDegreesApartAndTile0HeadsForTheCorner) {
    Hit();
    UpdatePlayerShip();
    for (int k = 1; k < 16; ++k) {
        const float gap = std::remainder(ExplosionTiles[k].angle - ExplosionTiles[k - 1].angle, 2.0f * std::numbers::pi_v<float>);
        EXPECT_NEAR(gap, std::numbers::pi_v<float> / 8.0f, 1e-4f) << k;
    }
    // Tile 0 flies straight at the screen point (20, 20).
    const ExplosionTile& t = ExplosionTiles[0];
    const float before = std::hypot(t.x - 20.0f, t.y - 20.0f);
    const float cross = (t.x - 20.0f) * std::sin(t.angle) - (t.y - 20.0f) * std::cos(t.angle);
    EXPECT_NEAR(cross / before, 0.0f, 1e-4f);
    UpdatePlayerShip();
    EXPECT_LT(std::hypot(ExplosionTiles[0].x - 20.0f, ExplosionTiles[0].y - 20.0f), before);
}

TEST_F(Death, CostsSixteenEnergyOnFrame40AndTheDisplayEndsAfterFrame50) {
    PlayerEnergy = 10;
    Hit();
    for (int frame = 1; frame <= 50; ++frame) {
        UpdatePlayerShip();
        EXPECT_EQ(PlayerEnergy, frame < 40 ? 10 : -6) << "frame " << frame;
        EXPECT_EQ(PlayerDying, frame < 50 ? 0 : 1) << "frame " << frame;
        EXPECT_EQ(PlayerAlive, frame < 50 ? 0 : 1) << "frame " << frame;
    }
}

TEST_F(Death, RespawnWaitLasts249FramesAndThenParksTheTiles) {
    Hit();
    for (int frame = 1; frame <= 50; ++frame) UpdatePlayerShip();
    for (int frame = 1; frame < 249; ++frame) {
        UpdatePlayerShip();
        ASSERT_EQ(PlayerDying, 1) << "wait frame " << frame;
    }
    UpdatePlayerShip();
    EXPECT_EQ(PlayerDying, 0);
    EXPECT_EQ(PlayerAlive, 1);
    EXPECT_EQ(RespawnCounter, 0);
    for (const ExplosionTile& t : ExplosionTiles) {
        EXPECT_EQ(t.active, 0);
        EXPECT_EQ(t.x, ParkedX);
        EXPECT_EQ(t.y, ParkedY);
        EXPECT_EQ(t.launchTimer, 0);
        EXPECT_EQ(t.column, 0);
        EXPECT_EQ(t.tick, 0);
    }
}

TEST_F(Death, HitsDuringTheWaitAreUndoneAndDelayIt) {
    PlayerAlive = 1;
    PlayerDying = 1;
    // Hit on every frame: the wait never ends.
    for (int frame = 0; frame < 600; ++frame) {
        Hit();
        UpdatePlayerShip();
        ASSERT_EQ(PlayerAlive, 1);
    }
    EXPECT_EQ(PlayerDying, 1);
    EXPECT_EQ(RespawnCounter, 0);
    // A single hit costs exactly one frame.
    int frames = 0;
    while (PlayerDying == 1) {
        if (frames == 100) Hit();
        UpdatePlayerShip();
        ++frames;
    }
    EXPECT_EQ(frames, 250);
}

TEST_F(Death, ExplosionSoundsOnEveryFrameOfTheDisplayOnly) {
    SoundPlays sound;
    ASSERT_TRUE(sound.Ready());
    Hit();
    int frames = 0;
    for (int frame = 1; frame <= 60; ++frame) {
        UpdatePlayerShip();
        frames += sound.Bom();
    }
    EXPECT_EQ(frames, 50);
}

TEST_F(Death, InvincibleShipIgnoresHits) {
    SoundPlays sound;
    Invincible = 1;
    PowerLevel = 1;
    PlayerEnergy = 20;
    Hit();
    for (int frame = 0; frame < 60; ++frame) UpdatePlayerShip();
    EXPECT_EQ(PlayerAlive, 0);
    EXPECT_EQ(PlayerDying, 0);
    EXPECT_EQ(PlayerEnergy, 20);
    EXPECT_EQ(PowerLevel, 1);
    EXPECT_EQ(ActiveTiles(0, 80), 0);
    EXPECT_EQ(sound.Bom(), 0);
}

TEST_F(Death, TilesCycleThroughFifteenCells) {
    Hit();
    std::vector<std::pair<int, int>> cells;
    for (int frame = 0; frame < 16; ++frame) {
        cells.emplace_back(ExplosionTiles[70].column, ExplosionTiles[70].row);
        UpdatePlayerShip();
    }
    const std::vector<std::pair<int, int>> expected = {
        {0, 0}, {1, 0}, {2, 0}, {3, 0}, {4, 0}, {5, 0}, {6, 0}, {7, 0},
        {1, 1}, {2, 1}, {3, 1}, {4, 1}, {5, 1}, {6, 1}, {7, 1}, {0, 0},
    };
    EXPECT_EQ(cells, expected);
}

TEST_F(Death, TilesLeavingTheScreenAreRetired) {
    PlayerX = 5.0f;
    PlayerY = 5.0f;
    Hit();
    for (int frame = 0; frame < 40; ++frame) UpdatePlayerShip();
    // From the corner most of the first ring heads off the screen at once.
    for (int k = 0; k < 16; ++k) {
        const ExplosionTile& t = ExplosionTiles[k];
        if (t.active == 0) {
            EXPECT_EQ(t.x, ParkedX);
            EXPECT_EQ(t.y, ParkedY);
        } else {
            EXPECT_GE(t.x, -60.0f);
            EXPECT_GE(t.y, -60.0f);
        }
    }
    EXPECT_LT(ActiveTiles(0, 16), 16);
}

}  // namespace
