// Whole-frame figures of play, drawn and updated on the headless backend with
// the generated pictures: milliseconds per frame, heap allocations per frame
// (counted by replacing the global operator new) and elDraw::DrawSprite calls
// per frame (counted by wrapping the engine's function at link time).
//
// Prints `name: value` lines.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <new>

#include "build_config.h"
#include "engine/elDraw.h"
#include "engine/elSystem.h"
#include "game/assets.h"
#include "game/model.h"
#include "game/player.h"
#include "game/stage_pools.h"
#include "platform/backend.h"
#include "platform/headless/headless.h"
#include "stages/scenery.h"

namespace {

long Allocations = 0;
long SpriteCalls = 0;

}  // namespace

void* operator new(std::size_t size) {
    ++Allocations;
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t size) { return operator new(size); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    ++Allocations;
    return std::malloc(size ? size : 1);
}
void* operator new[](std::size_t size, const std::nothrow_t& tag) noexcept { return operator new(size, tag); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }

// elDraw::DrawSprite, wrapped by the linker (see bench/CMakeLists.txt).
extern "C" int __real__ZN6elDraw10DrawSpriteEiiiiiii(int, int, int, int, int, int, int);
extern "C" int __wrap__ZN6elDraw10DrawSpriteEiiiiiii(int x, int y, int slot, int l, int t, int r, int b) {
    ++SpriteCalls;
    return __real__ZN6elDraw10DrawSpriteEiiiiiii(x, y, slot, l, t, r, b);
}

namespace {

constexpr int FireKeys[] = {'C', 'V', 'B', 'N', 'M', 0x10, 0x11};
constexpr int StageOneSlots = 15;

// Keeps the stage-one roster on screen: a slot whose enemy has gone is filled
// again at its place in a grid over the upper field.
void KeepEnemiesOnScreen() {
    for (int i = 0; i < StageOneSlots; ++i) {
        EnemyRecord& e = Enemies[i];
        if (e.active == 1 && e.hit == 0 && e.y > 0.0f && e.y < 560.0f) continue;
        e = EnemyRecord{};
        e.active = 1;
        e.x = float(FieldOffsetX + 20 + 60 * (i % 5));
        e.y = float(60 + 90 * (i / 5));
    }
}

// Keeps stage two's roster on screen (slots 0 to 10 and the large enemies 15
// to 20). A slot is filled again only once it is free, so explosions, their
// coins and the pick-up bursts play out as they do in a stage.
constexpr int StageTwoSlots[] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 15, 16, 17, 18, 19, 20};

void KeepStageTwoRosterOnScreen() {
    int place = 0;
    for (int i : StageTwoSlots) {
        EnemyRecord& e = Enemies[i];
        const int p = place++;
        if (e.active == 1) continue;
        e = EnemyRecord{};
        e.active = 1;
        e.explosionKind = p % 4;
        e.x = float(FieldOffsetX + 20 + 50 * (p % 6));
        e.y = float(i >= 15 ? 200 + 60 * (p % 3) : 60 + 70 * (p / 6));
    }
}

struct Figures {
    double msPerFrame;
    double allocationsPerFrame;
    double spritesPerFrame;
};

template <typename Frame>
Figures Measure(int frames, Frame frame) {
    const long allocationsBefore = Allocations;
    const long spritesBefore = SpriteCalls;
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < frames; ++i) frame();
    const auto stop = std::chrono::steady_clock::now();
    const double ms = std::chrono::duration<double, std::milli>(stop - start).count();
    return {ms / frames, double(Allocations - allocationsBefore) / frames, double(SpriteCalls - spritesBefore) / frames};
}

void Print(const char* name, const Figures& f) {
    std::printf("%s_ms_per_frame: %.4f\n", name, f.msPerFrame);
    std::printf("%s_allocations_per_frame: %.2f\n", name, f.allocationsPerFrame);
    std::printf("%s_draw_sprite_calls_per_frame: %.1f\n", name, f.spritesPerFrame);
}

}  // namespace

int main() {
    pf::SelectBackend(pf::HeadlessBackend());
    pf::headless::Reset();
    LoadAssets();
    const int failedLoads = pf::headless::ErrorBoxCount();

    // Stage one past the ship's hold and before the boss, every fire key held
    // at power level 1; the ship cannot die, so the figures hold steady.
    ResetGameState();
    ResetStageState();
    ResetStagePools();
    CurrentScene = 2;
    KeyboardControl = 1;
    MouseControl = 0;
    Invincible = 1;
    PowerLevel = 1;
    StageDistance = 300.0f;
    FrameSeconds = 1.0f / 60.0f;
    for (int key : FireKeys) pf::headless::PressKey(key);

    auto stageOneFrame = [] {
        KeepEnemiesOnScreen();
        SceneChanged = 0;
        FrameSeconds = 1.0f / 60.0f;
        PowerLevel = 1;
        UpdateStageOneScene();
    };
    SceneChanged = 1;
    UpdateStageOneScene();
    Measure(300, stageOneFrame);   // fill the pools to their steady state
    Print("stage1_all_fire_power1", Measure(3000, stageOneFrame));
    std::printf("stage1_failed_picture_loads: %d\n", failedLoads);

    // Stage two with its roster on screen, the distance held where the windows
    // of the large enemies launch their shots and bursts, every fire key held.
    ResetStageState();
    ResetStagePools();
    CurrentScene = 3;
    auto stageTwoFrame = [] {
        KeepStageTwoRosterOnScreen();
        StageDistance = 290.0f;
        FrameSeconds = 1.0f / 60.0f;
        PowerLevel = 1;
        UpdateStageTwoScene();
    };
    Measure(300, stageTwoFrame);
    Print("stage2_roster_all_fire_power1", Measure(3000, stageTwoFrame));
    return 0;
}
