// The enemy side of the two stage timelines: which slot moves by which pattern
// and looks how, in which stretch of the stage distance each slot is spawned
// and fires, and when a power capsule may come. Fixed tables; the same
// distances give the same calls in every run.
#include <iterator>

#include "game/enemies.h"
#include "game/model.h"
#include "game/player.h"
#include "stages/timeline_enemies.h"

namespace {

namespace P = EnemyPattern;

// One roster slot: pattern and the two margins are passed to MoveEnemy, look to DrawEnemy.
struct RosterEntry {
    int slot;
    int pattern;
    int look;
    int marginX, marginY;
};

// Slots 0 to 14, each once, which is the range StageOneSlotCount covers for the coins; this order
// is the order the slots are moved and drawn each frame.
constexpr RosterEntry StageOneRoster[] = {
    {0, P::Homing, 1, 80, 80},      {1, P::Zigzag, 1, 80, 80},      {2, P::Zigzag, 1, 80, 80},
    {3, P::DriftRight, 2, 80, 80},  {4, P::DriftLeft, 2, 80, 80},   {5, P::DiveRight, 0, 80, 80},
    {6, P::DiveLeft, 0, 80, 80},    {7, P::SwoopRight, 0, 80, 80},  {8, P::SwoopLeft, 0, 80, 80},
    {9, P::CircleLeft, 5, 80, 80},  {10, P::CircleRight, 6, 80, 80}, {11, P::DiveRight, 0, 80, 80},
    {12, P::DiveLeft, 0, 80, 80},   {13, P::SwoopRight, 4, 80, 80}, {14, P::SwoopLeft, 4, 80, 80},
};

// Slots 2 to 4 are moved and drawn in stage two but never spawned there.
constexpr RosterEntry StageTwoRoster[] = {
    {0, P::Homing, 4, 80, 80},       {1, P::Zigzag, 4, 80, 80},       {2, P::Zigzag, 4, 80, 80},
    {3, P::DriftRight, 2, 80, 80},   {4, P::DriftLeft, 2, 80, 80},    {5, P::DiveRight, 0, 80, 80},
    {6, P::DiveLeft, 0, 80, 80},     {7, P::SwoopRight, 0, 80, 80},   {8, P::SwoopLeft, 0, 80, 80},
    {9, P::CircleLeft, 5, 80, 80},   {10, P::CircleRight, 6, 80, 80}, {15, P::Straight, 7, 240, 450},
    {16, P::Straight, 7, 240, 450},  {17, P::DriftRight, 9, 240, 450}, {18, P::DriftLeft, 9, 240, 450},
    {19, P::Straight, 10, 240, 660}, {20, P::Straight, 10, 240, 660},
};

// Open window a < StageDistance < b: SpawnEnemy (slot, depth), then the shot
// and the burst where the window fires them, for each slot in turn.
struct EnemyWindow {
    // Both bounds are excluded. At distance exactly 1300 in stage one, neither the window ending
    // at 1300 nor the ones starting there run.
    float from, to;
    // Only the first slotCount entries are read.
    int slots[2];
    int slotCount;
    // Passed as SpawnEnemy's second argument.
    int depth;
    bool shot, burst;
};

// The windows overlap and every one that holds the distance runs each frame. At 1320, slot 10
// (window from 1300) and slots 11 and 12 run; slot 9's window ended at 1300. Slots 9 and 10 also
// appear in the first window, which launches neither shots nor bursts.
constexpr EnemyWindow StageOneWindows[] = {
    {120, 700, {9, 10}, 2, 80, false, false},
    {250, 500, {0}, 1, 80, true, false},
    {300, 600, {1}, 1, 80, true, true},
    {350, 600, {2}, 1, 80, true, true},
    {600, 900, {3}, 1, 80, true, true},
    {700, 900, {4}, 1, 80, true, true},
    {800, 1200, {5}, 1, 80, true, false},
    {900, 1250, {6}, 1, 80, true, false},
    {1050, 1200, {7, 8}, 2, 80, true, true},
    {1200, 1300, {9}, 1, 80, true, true},
    {1300, 1400, {10}, 1, 80, true, true},
    {1300, 1450, {11, 12}, 2, 80, true, false},
    {1350, 1500, {13, 14}, 2, 80, true, true},
};

// These are not sorted by distance. Order only decides the order of calls within a frame, since
// each window is tested on its own.
constexpr EnemyWindow StageTwoWindows[] = {
    {80, 150, {5}, 1, 80, true, false},
    {90, 160, {6}, 1, 80, true, false},
    {100, 180, {7}, 1, 80, true, true},
    {105, 180, {8}, 1, 80, true, true},
    {120, 200, {9}, 1, 80, true, true},
    {130, 200, {10}, 1, 80, true, true},
    {180, 250, {15, 16}, 2, 300, true, true},
    {240, 300, {17, 18}, 2, 300, true, true},
    {280, 350, {19}, 1, 440, true, true},
    {340, 400, {20}, 1, 440, true, true},
    {300, 400, {0, 1}, 2, 80, true, false},
};

// Closed capsule windows a <= StageDistance <= b.
struct CapsuleWindow {
    // Both bounds are included, unlike EnemyWindow.
    float from, to;
};

// The windows of each table are disjoint, so a frame makes at most one SpawnPowerCapsule call.
constexpr CapsuleWindow StageOneCapsules[] = {{500, 550}, {800, 850}, {950, 1000}};
constexpr CapsuleWindow StageTwoCapsules[] = {{300, 350}, {500, 550}, {800, 850}, {1000, 1050}};

// A slot and the look its drawer is given.
struct ShotSlot {
    int slot;
    int look;
};

// The same table serves both stages.
constexpr ShotSlot SingleShots[] = {{0, 0}, {1, 1}, {2, 1}, {3, 0}, {4, 0}, {5, 0}, {6, 0}, {7, 1}, {8, 1}};
constexpr ShotSlot StageOneBursts[] = {{1, 0}, {2, 0}, {3, 1}, {4, 1}, {7, 0}, {8, 0}};
constexpr ShotSlot StageTwoBursts[] = {{1, 0},  {2, 0},  {3, 1},  {4, 1},  {7, 0},  {8, 0},
                                       {15, 1}, {16, 1}, {17, 1}, {18, 1}, {19, 0}, {20, 0}};

constexpr int StageOneSlotCount = 15;   // stage one's roster and coins are slots 0 to 14

template <size_t N>
void MoveAndDraw(const RosterEntry (&roster)[N]) {
    for (const RosterEntry& r : roster) {
        MoveEnemy(r.slot, r.pattern, r.marginX, r.marginY);
        DrawEnemy(r.slot, r.look);
    }
}

template <size_t N>
void RunWindows(const EnemyWindow (&windows)[N]) {
    // StageDistance is read once, so every window this frame is tested against the same distance.
    const float d = StageDistance;
    for (const EnemyWindow& w : windows) {
        if (!(d > w.from && d < w.to)) continue;
        for (int i = 0; i < w.slotCount; ++i) {
            const int slot = w.slots[i];
            // The call order per slot is spawn, then shot, then burst, for each frame the window
            // holds.
            SpawnEnemy(slot, w.depth);
            if (w.shot) LaunchEnemyShot(slot);
            if (w.burst) LaunchEnemyBurst(slot);
        }
    }
}

template <size_t N>
void RunCapsules(const CapsuleWindow (&windows)[N]) {
    const float d = StageDistance;
    for (const CapsuleWindow& w : windows)
        if (d >= w.from && d <= w.to) SpawnPowerCapsule();
}

template <size_t N>
void UpdateAndDrawBursts(const ShotSlot (&bursts)[N]) {
    for (const ShotSlot& b : bursts) {
        // Update comes before draw, so a burst is shown where it moved this frame.
        UpdateEnemyBurst(b.slot);
        DrawEnemyBurst(b.slot, b.look);
    }
}

void DrawAndMoveCoins(int count) {
    // Each coin is drawn before it moves, so it shows last frame's position, as the stage frames
    // expect.
    for (int slot = 0; slot < count; ++slot) {
        DrawEnemyCoin(slot);
        MoveEnemyCoin(slot);
    }
}

}  // namespace

void MoveAndDrawStageOneEnemies() { MoveAndDraw(StageOneRoster); }
void MoveAndDrawStageTwoEnemies() { MoveAndDraw(StageTwoRoster); }
void RunStageOneEnemyWindows() { RunWindows(StageOneWindows); }
void RunStageTwoEnemyWindows() { RunWindows(StageTwoWindows); }
void RunStageOneCapsuleWindows() { RunCapsules(StageOneCapsules); }
void RunStageTwoCapsuleWindows() { RunCapsules(StageTwoCapsules); }
void DrawAndMoveStageOneCoins() { DrawAndMoveCoins(StageOneSlotCount); }
// Stage two covers every enemy slot, stage one only its 15.
void DrawAndMoveStageTwoCoins() { DrawAndMoveCoins(EnemySlotCount); }
void UpdateAndDrawEnemyShots() {
    for (const ShotSlot& s : SingleShots) {
        UpdateEnemyShot(s.slot);
        DrawEnemyShot(s.slot, s.look);
    }
}
void UpdateAndDrawStageOneEnemyBursts() { UpdateAndDrawBursts(StageOneBursts); }
void UpdateAndDrawStageTwoEnemyBursts() { UpdateAndDrawBursts(StageTwoBursts); }
