// Whole-frame figures of play, drawn and updated on the headless backend with
// the generated pictures: milliseconds per frame, heap allocations per frame
// (counted by replacing the global operator new) and elDraw::DrawSprite calls
// per frame (counted by wrapping the engine's function at link time).
//
// The heaviest frame, stage two with its boss attacking, is also compared with
// SDL2's own colour-keyed RLE blit: the wrap records the frame's draw list and
// SDL blits the same list from surfaces holding the same pixels. Like
// blit-bench, this program includes SDL2 for that baseline alone. The list is
// what reaches elDraw::DrawSprite: the background strips test their tiles
// against the clip before the call, so it leaves out the thousands of tiles
// off the field, and SDL's figure does not pay for rejecting them.
//
// Prints `name: value` lines.
#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>
#include <vector>

#include "build_config.h"
#include "engine/elDraw.h"
#include "engine/elSystem.h"
#include "game/assets.h"
#include "game/model.h"
#include "game/player.h"
#include "game/stage_pools.h"
#include "platform/backend.h"
#include "platform/ddraw.h"
#include "platform/headless/headless.h"
#include "stages/bosses.h"
#include "stages/scenery.h"
#include "bench/heavy_stage.h"

namespace {

long Allocations = 0;
long SpriteCalls = 0;

// One elDraw::DrawSprite call as the game made it, before the clip.
struct DrawCall {
    int x, y, slot, left, top, right, bottom;
};

// While set, the wrap appends each call here (never past the capacity; the
// calls that did not fit are still counted, so an overflow shows).
DrawCall* Recording = nullptr;
int RecordCapacity = 0;
int RecordCount = 0;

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
    if (Recording) {
        if (RecordCount < RecordCapacity) Recording[RecordCount] = DrawCall{x, y, slot, l, t, r, b};
        ++RecordCount;
    }
    return __real__ZN6elDraw10DrawSpriteEiiiiiii(x, y, slot, l, t, r, b);
}

namespace {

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

// ---------------------------------------------------------------------------
// The heaviest frame: stage two inside its boss block.

constexpr int BossCycle = 2300;                     // counts of the boss-two timeline before it repeats
constexpr int SampleEvery = 50;                     // frames between recorded draw lists
constexpr int Samples = BossCycle / SampleEvery;
constexpr int SampleCapacity = 24000;               // calls kept per recorded frame
constexpr int MeasuredCycles = 3;
constexpr int ReplayTrials = 5;

// The boss swaying in place, its hit points held at 500 (its second look, with
// the damage bursts showing) so that the attack timeline keeps counting and
// runs every window of its cycle in turn, while every fire key stays held at
// power level 1. The distance is held inside the boss block where the last
// enemy windows of the stage are still open.
void HeavyFrame() {
    StageDistance = 390.0f;
    FrameSeconds = 1.0f / 60.0f;
    PowerLevel = 1;
    BossTwo.hitPoints = 500.0f;
    UpdateStageTwoScene();
}

struct Cycle {
    double meanMs = 0, medianMs = 0;
    std::vector<DrawCall> calls;     // Samples lists of SampleCapacity calls
    int counts[Samples] = {};
};

// One whole cycle of the boss timeline, each frame timed on its own; the
// draw list of every SampleEvery-th frame is recorded while it runs (a store
// per call, included in the times).
void RunCycle(Cycle& c, std::vector<double>& frameMs) {
    using Clock = std::chrono::steady_clock;
    for (int i = 0; i < BossCycle; ++i) {
        const int sample = i % SampleEvery == 0 ? i / SampleEvery : -1;
        const auto start = Clock::now();
        if (sample >= 0) {
            Recording = c.calls.data() + size_t(sample) * SampleCapacity;
            RecordCapacity = SampleCapacity;
            RecordCount = 0;
        }
        HeavyFrame();
        Recording = nullptr;
        const auto stop = Clock::now();
        if (sample >= 0) c.counts[sample] = RecordCount;
        frameMs[size_t(i)] = std::chrono::duration<double, std::milli>(stop - start).count();
    }
    double total = 0;
    for (double ms : frameMs) total += ms;
    c.meanMs = total / BossCycle;
    std::nth_element(frameMs.begin(), frameMs.begin() + BossCycle / 2, frameMs.end());
    c.medianMs = frameMs[BossCycle / 2];
}

// The same pixels as a picture of the surface table, in an SDL surface of the
// back buffer's format with its colour key and RLE acceleration.
SDL_Surface* SdlCopy(const SurfaceEntry& e, uint32_t format) {
    pf::Surface* s = e.surface;
    SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, s->Width(), s->Height(), s->BitsPerPixel(), format);
    if (!out) return nullptr;
    const size_t rowBytes = size_t(s->Width()) * size_t(s->BitsPerPixel() / 8);
    for (int y = 0; y < s->Height(); ++y)
        std::memcpy(static_cast<uint8_t*>(out->pixels) + size_t(y) * out->pitch, s->Bits() + size_t(y) * s->Pitch(),
                    rowBytes);
    const uint32_t key = uint32_t(e.colorKey);
    SDL_SetColorKey(out, SDL_TRUE, SDL_MapRGB(out->format, key & 0xFF, (key >> 8) & 0xFF, (key >> 16) & 0xFF));
    SDL_SetSurfaceRLE(out, 1);
    return out;
}

// Calls that pass the clip rectangle, by the engine's own rule.
int DrawnCalls(const DrawCall* calls, int n) {
    int drawn = 0;
    for (int i = 0; i < n; ++i) {
        DrawCall c = calls[i];
        drawn += elDraw::ClipToRect(c.x, c.y, c.left, c.top, c.right, c.bottom) && c.right > c.left && c.bottom > c.top;
    }
    return drawn;
}

struct ReplayFigures {
    double oursMs, sdlMs, drawnPerFrame;
};

// Replays each recorded draw list through elDraw::DrawSprite onto the back
// buffer and through SDL_BlitSurface onto an SDL surface of the same size,
// format and clip rectangle. Trials alternate so a busy machine slows both
// alike; per list the best trial counts, and the figures are the mean over
// the lists.
ReplayFigures Replay(const Cycle& c) {
    const int depth = BackBuffer->BitsPerPixel();
    const uint32_t format = depth == 16 ? SDL_PIXELFORMAT_RGB565 : SDL_PIXELFORMAT_RGB888;
    SDL_Surface* screen = SDL_CreateRGBSurfaceWithFormat(0, BackBuffer->Width(), BackBuffer->Height(), depth, format);
    const SDL_Rect clip{ClipRect[0], ClipRect[1], ClipRect[2] - ClipRect[0], ClipRect[3] - ClipRect[1]};
    SDL_SetClipRect(screen, &clip);
    std::vector<SDL_Surface*> pictures(SurfaceTableSize, nullptr);
    for (int slot = 0; slot < SurfaceTableSize; ++slot)
        if (SurfaceTable[slot].surface) pictures[size_t(slot)] = SdlCopy(SurfaceTable[slot], format);

    auto sdlList = [&](const DrawCall* calls, int n) {
        for (int i = 0; i < n; ++i) {
            const DrawCall& d = calls[i];
            SDL_Surface* picture = pictures[size_t(d.slot)];
            if (!picture) continue;
            SDL_Rect source{d.left, d.top, d.right - d.left, d.bottom - d.top};
            SDL_Rect at{d.x, d.y, 0, 0};
            SDL_BlitSurface(picture, &source, screen, &at);
        }
    };
    auto ourList = [](const DrawCall* calls, int n) {
        for (int i = 0; i < n; ++i) {
            const DrawCall& d = calls[i];
            elDraw::DrawSprite(d.x, d.y, d.slot, d.left, d.top, d.right, d.bottom);
        }
    };
    using Clock = std::chrono::steady_clock;
    auto ms = [](Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); };

    double ours = 0, sdl = 0, drawn = 0;
    for (int s = 0; s < Samples; ++s) {
        const DrawCall* calls = c.calls.data() + size_t(s) * SampleCapacity;
        const int n = std::min(c.counts[s], SampleCapacity);
        drawn += DrawnCalls(calls, n);
        sdlList(calls, n);   // the first blit of a picture encodes its RLE
        ourList(calls, n);
        double bestOurs = 1e30, bestSdl = 1e30;
        for (int t = 0; t < ReplayTrials; ++t) {
            auto start = Clock::now();
            ourList(calls, n);
            bestOurs = std::min(bestOurs, ms(Clock::now() - start));
            start = Clock::now();
            sdlList(calls, n);
            bestSdl = std::min(bestSdl, ms(Clock::now() - start));
        }
        ours += bestOurs;
        sdl += bestSdl;
    }
    for (SDL_Surface* p : pictures) SDL_FreeSurface(p);
    SDL_FreeSurface(screen);
    return {ours / Samples, sdl / Samples, drawn / Samples};
}

}  // namespace

int main() {
    pf::SelectBackend(pf::HeadlessBackend());
    pf::headless::Reset();
    LoadAssets();
    const int failedLoads = pf::headless::ErrorBoxCount();

    // Stage one past the ship's hold and before the boss, every fire key held
    // at power level 1; the ship cannot die, so the figures hold steady.
    StartStageOneWithEveryFireKeyHeld();
    PowerLevel = 1;
    StageDistance = 300.0f;
    FrameSeconds = 1.0f / 60.0f;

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

    // Stage two inside the boss block: one warm-up cycle of the boss timeline,
    // then MeasuredCycles timed cycles. heavy_frame_ms is the mean time per
    // frame over one whole cycle, so every attack window counts by its length;
    // of the timed cycles the fastest counts, as a busy machine only adds time.
    // The draw lists replayed below were recorded in that same cycle.
    ResetGameState();
    ResetStageState();
    ResetStagePools();
    std::srand(20261214);
    CurrentScene = 3;
    PowerLevel = 1;
    BossTwo.x = float(FieldOffsetX - 70);
    BossTwo.y = 0.0f;
    BossTwo.entranceTimer = 145.0f;   // the start of its sway
    for (int i = 0; i < BossCycle; ++i) HeavyFrame();

    std::vector<double> frameMs(BossCycle);
    Cycle best, current;
    best.calls.resize(size_t(Samples) * SampleCapacity);
    current.calls.resize(size_t(Samples) * SampleCapacity);
    best.meanMs = 1e30;
    const long allocationsBefore = Allocations;
    const long spritesBefore = SpriteCalls;
    for (int cycle = 0; cycle < MeasuredCycles; ++cycle) {
        RunCycle(current, frameMs);
        if (current.meanMs < best.meanMs) std::swap(best, current);
    }
    const double frames = double(MeasuredCycles) * BossCycle;
    const double heavyAllocations = double(Allocations - allocationsBefore) / frames;
    const double heavySprites = double(SpriteCalls - spritesBefore) / frames;
    int overflows = 0;
    for (int n : best.counts) overflows += n > SampleCapacity;

    // The baseline replays the blits alone, while heavy_frame_ms also runs the
    // game's update (movers, collisions, the clear and the present); the same
    // lists replayed through our own DrawSprite give the like-for-like figure.
    const ReplayFigures replay = Replay(best);

    std::printf("heavy_frame_back_buffer_bits: %d\n", BackBuffer->BitsPerPixel());
    std::printf("heavy_frame_ms: %.4f\n", best.meanMs);
    std::printf("heavy_frame_median_ms: %.4f\n", best.medianMs);
    std::printf("heavy_frame_allocations: %.2f\n", heavyAllocations);
    std::printf("heavy_frame_sprite_calls: %.1f\n", heavySprites);
    std::printf("heavy_frame_sprites_drawn: %.1f\n", replay.drawnPerFrame);
    std::printf("heavy_frame_draw_only_ms: %.4f\n", replay.oursMs);
    std::printf("heavy_frame_sdl_rle_ms: %.4f\n", replay.sdlMs);
    std::printf("heavy_frame_vs_sdl_rle_ratio: %.3f\n", best.meanMs / replay.sdlMs);
    std::printf("heavy_frame_draw_only_vs_sdl_rle_ratio: %.3f\n", replay.oursMs / replay.sdlMs);
    if (overflows) std::printf("note: %d recorded frames had more than %d calls; their lists are cut short\n", overflows, SampleCapacity);
    if (failedLoads) std::printf("note: %d pictures failed to load; the figures are not meaningful\n", failedLoads);
    return 0;
}
