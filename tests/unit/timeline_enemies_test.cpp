// The enemy side of the stage timelines: each roster slot spawns, fires and
// bursts only inside its open distance windows; the capsule comes in its
// closed windows; the rosters give each slot its look and margins; and whole
// stage frames bring the roster in on its distances.
#include <gtest/gtest.h>

#include <vector>

#include "build_config.h"

#include "game/scenes.h"
#include "stages/scenery.h"
#include "stages/timeline_enemies.h"
#include "support/enemies_fixture.h"

namespace {

using Timeline = EnemiesTest;

// Screen height as a float, so that each roster case below can give its deepest live y as a
// distance past the bottom edge.
constexpr float H = float(BuildScreenHeight);

// One distance interval of a stage timeline: inside it each listed slot is spawned at y = -depth,
// and shot and burst say whether that slot's shot record and the last of its five burst records
// are raised as well.
struct Window {
    float from, to;
    std::vector<int> slots;
    int depth;
    bool shot, burst;
};

// Slots 9 and 10 each have two windows, an early shared one and a later one of their own; Holding
// returns the first window that matches, and every window here has depth 80.
const std::vector<Window> StageOneWindows = {
    {120, 700, {9, 10}, 80, false, false}, {250, 500, {0}, 80, true, false},     {300, 600, {1}, 80, true, true},
    {350, 600, {2}, 80, true, true},       {600, 900, {3}, 80, true, true},      {700, 900, {4}, 80, true, true},
    {800, 1200, {5}, 80, true, false},     {900, 1250, {6}, 80, true, false},    {1050, 1200, {7, 8}, 80, true, true},
    {1200, 1300, {9}, 80, true, true},     {1300, 1400, {10}, 80, true, true},   {1300, 1450, {11, 12}, 80, true, false},
    {1350, 1500, {13, 14}, 80, true, true},
};

// Slots 15 to 20 spawn deeper than the rest (300 or 440 above the top), and slots 0 and 1 share
// the last window to open.
const std::vector<Window> StageTwoWindows = {
    {80, 150, {5}, 80, true, false},        {90, 160, {6}, 80, true, false},        {100, 180, {7}, 80, true, true},
    {105, 180, {8}, 80, true, true},        {120, 200, {9}, 80, true, true},        {130, 200, {10}, 80, true, true},
    {180, 250, {15, 16}, 300, true, true},  {240, 300, {17, 18}, 300, true, true},  {280, 350, {19}, 440, true, true},
    {340, 400, {20}, 440, true, true},      {300, 400, {0, 1}, 80, true, false},
};

// The window of `slot` that holds d, or null.
const Window* Holding(const std::vector<Window>& windows, int slot, float d) {
    // Both bounds are strict, so a window is open: for slot 0 of stage one, d = 250 gives null and
    // d = 250.01 gives the window.
    for (const Window& w : windows)
        for (int s : w.slots)
            if (s == slot && d > w.from && d < w.to) return &w;
    return nullptr;
}

// Bursts sit five to a slot, so slot s owns records 5s to 5s+4; all three pools are cleared so
// that whatever is active after a run comes from that run alone.
void FreeSlot(int slot) {
    Enemies[slot].active = 0;
    EnemyShots[slot].active = 0;
    for (int k = 0; k < 5; ++k) EnemyBursts[5 * slot + k].active = 0;
}

// Each window is probed at both edges, just inside both edges and at its middle, and every slot is
// checked against whichever window holds that distance.
TEST_F(Timeline, EnemyWindowsAreOpenAndSpawnFireAndBurstTheirSlots) {
    struct Stage {
        const char* name;
        const std::vector<Window>* windows;
        void (*run)();
    };
    for (const Stage& stage : {Stage{"one", &StageOneWindows, RunStageOneEnemyWindows},
                               Stage{"two", &StageTwoWindows, RunStageTwoEnemyWindows}}) {
        for (const Window& w : *stage.windows) {
            // The two exact edges must spawn nothing, because Holding treats them as outside.
            for (float d : {w.from, w.from + 0.01f, (w.from + w.to) / 2, w.to - 0.01f, w.to}) {
                for (int slot = 0; slot < EnemySlotCount; ++slot) FreeSlot(slot);
                StageDistance = d;
                stage.run();
                for (int slot = 0; slot < EnemySlotCount; ++slot) {
                    SCOPED_TRACE(testing::Message() << "stage " << stage.name << " distance " << d << " slot " << slot);
                    const Window* open = Holding(*stage.windows, slot, d);
                    // ASSERT, because once the enemy's state is wrong the shot, burst and depth
                    // checks for that slot mean nothing.
                    ASSERT_EQ(Enemies[slot].active, open ? 1 : 0);
                    if (!open) {
                        EXPECT_EQ(EnemyShots[slot].active, 0);
                        EXPECT_EQ(EnemyBursts[5 * slot].active, 0);
                        continue;
                    }
                    // For example, stage two slot 19 at d = 310 must sit at y -440.
                    EXPECT_EQ(Enemies[slot].y, float(-open->depth));
                    EXPECT_EQ(EnemyShots[slot].active, open->shot ? 1 : 0);
                    EXPECT_EQ(EnemyBursts[5 * slot + 4].active, open->burst ? 1 : 0);
                }
            }
        }
    }
}

// Capsule windows include their edges: the probes 0.01 outside each edge must not spawn, and both
// edges must.
TEST_F(Timeline, CapsuleWindowsAreClosed) {
    struct Stage {
        std::vector<float> edges;   // from, to pairs
        void (*run)();
    };
    for (const Stage& stage : {Stage{{500, 550, 800, 850, 950, 1000}, RunStageOneCapsuleWindows},
                               Stage{{300, 350, 500, 550, 800, 850, 1000, 1050}, RunStageTwoCapsuleWindows}}) {
        for (size_t i = 0; i < stage.edges.size(); i += 2) {
            const float from = stage.edges[i], to = stage.edges[i + 1];
            struct Probe {
                float d;
                bool spawns;
            };
            for (const Probe& p : {Probe{from - 0.01f, false}, Probe{from, true}, Probe{to, true}, Probe{to + 0.01f, false}}) {
                SCOPED_TRACE(p.d);
                // Clearing the capsule first means a pass can only come from this run.
                PowerCapsule.present = 0;
                StageDistance = p.d;
                stage.run();
                EXPECT_EQ(PowerCapsule.present, p.spawns ? 1 : 0);
            }
        }
    }
}

// Each roster slot shows its look and lives within its margins: an enemy far
// below the screen survives only where the margins reach that far.
TEST_F(Timeline, RostersGiveEachSlotItsLookAndMargins) {
    // One slot of one stage's roster, the sprite it should be drawn with, and the y past which its
    // margins free it.
    struct Case {
        bool stageTwo;
        int slot;
        int body;
        float deepestY;   // the lowest y the slot's margins keep alive
    };
    const Case cases[] = {
        {false, 0, Asset::SZAK2, H + 80},  {false, 2, Asset::SZAK2, H + 80},  {false, 3, Asset::SZAK3, H + 80},
        {false, 5, Asset::SZAK1, H + 80},  {false, 9, Asset::SZAK6, H + 80},  {false, 10, Asset::SZAK6, H + 80},
        {false, 12, Asset::SZAK1, H + 80}, {false, 13, Asset::SZAK5, H + 80}, {false, 14, Asset::SZAK5, H + 80},
        {true, 0, Asset::SZAK5, H + 80},   {true, 2, Asset::SZAK5, H + 80},   {true, 4, Asset::SZAK3, H + 80},
        {true, 8, Asset::SZAK1, H + 80},   {true, 15, Asset::SZAK7, H + 450}, {true, 17, Asset::SZAK9, H + 450},
        {true, 18, Asset::SZAK9, H + 450}, {true, 19, Asset::SZAK10, H + 660}, {true, 20, Asset::SZAK10, H + 660},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << (c.stageTwo ? "stage two" : "stage one") << " slot " << c.slot);
        // One probe 30 above and one 30 below the limit; for stage one slot 0 that is H + 50,
        // which stays, and H + 110, which is freed.
        for (float y : {c.deepestY - 30.0f, c.deepestY + 30.0f}) {
            ResetStageState();
            FrameSeconds = 0.0f;   // no motion: the margins alone decide
            calls.Clear();
            // The enemy sits at x 300, so it is on the screen and can be told apart from the
            // parked idle slots.
            PlaceEnemy(c.slot, 300.0f, y);
            if (c.stageTwo)
                MoveAndDrawStageTwoEnemies();
            else
                MoveAndDrawStageOneEnemies();
            // With no motion, y is still where PlaceEnemy put it, so only the margin test decides
            // whether the slot survives.
            EXPECT_EQ(Enemies[c.slot].active, y < c.deepestY ? 1 : 0) << y;
            if (y < c.deepestY) {
                bool drawn = false;
                // Idle slots are drawn too, where they are parked left of the screen.
                for (const SpriteCall& s : calls.SpritesOf(Slot(c.body))) drawn |= s.x > 0;
                EXPECT_TRUE(drawn);
            }
        }
    }
}

// Whole frames run until the distance passes each stage's end, and the test records the distance
// at which each slot is first seen active.
TEST_F(Timeline, StageFramesBringTheRosterInOnItsDistances) {
    struct Stage {
        const char* name;
        void (*frame)();
        const std::vector<Window>* windows;
        float end;
        std::vector<int> neverSpawned;
    };
    // Each end lies just past the last window to close (1500 for stage one, 400 for stage two).
    for (const Stage& stage : {Stage{"one", UpdateStageOneScene, &StageOneWindows, 1510, {15, 16, 17, 18, 19, 20}},
                               Stage{"two", UpdateStageTwoScene, &StageTwoWindows, 410, {2, 3, 4, 11, 12, 13, 14}}}) {
        SCOPED_TRACE(stage.name);
        ResetStageState();
        ResetStagePools();
        StageFrame = 10;     // past the frame that starts the music
        SceneChanged = 0;
        Invincible = 1;
        FrameSeconds = 0.125f;   // 2.5 (stage one) or 2.25 (stage two) distance a frame
        // -1 marks a slot that has not been seen yet; distances are never negative here.
        float firstSeen[EnemySlotCount];
        for (float& f : firstSeen) f = -1.0f;
        // Each frame advances StageDistance, so the loop ends after about (end - 0) / step frames:
        // 604 for stage one at 2.5 a frame.
        while (StageDistance < stage.end) {
            calls.Clear();
            stage.frame();
            for (int slot = 0; slot < EnemySlotCount; ++slot)
                if (firstSeen[slot] < 0.0f && Enemies[slot].active == 1) firstSeen[slot] = StageDistance;
        }
        for (int slot = 0; slot < EnemySlotCount; ++slot) {
            SCOPED_TRACE(slot);
            // A slot's first appearance must follow the earliest from over all of its windows, for
            // example 120 for slots 9 and 10 of stage one.
            float opens = -1.0f;
            for (const Window& w : *stage.windows)
                for (int s : w.slots)
                    if (s == slot && (opens < 0.0f || w.from < opens)) opens = w.from;
            if (opens < 0.0f) {
                EXPECT_EQ(firstSeen[slot], -1.0f);
                continue;
            }
            // Strictly greater, because windows are open; at most 2.5 beyond, one frame's step at
            // the faster of the two stages' speeds.
            EXPECT_GT(firstSeen[slot], opens);
            EXPECT_LE(firstSeen[slot], opens + 2.5f);
        }
        // The last frame drew the score panel.
        ASSERT_FALSE(calls.sprites.empty());
        // The final frame must have drawn the SUJI09_2 sprite exactly nine times.
        EXPECT_EQ(calls.SpritesOf(Slot(Asset::SUJI09_2)).size(), 9u);
    }
}

}  // namespace
