// Sprite blits, the clip rejection, the present and the dissolve, each beside
// a baseline measured in the same run: SDL2's own colour-keyed RLE blit of the
// same sprites, and a memcpy of the back buffer.
#include <SDL.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>
#include <random>
#include <vector>

#include "build_config.h"
#include "engine/elDraw.h"
#include "platform/backend.h"
#include "platform/ddraw.h"
#include "platform/headless/headless.h"
#include "platform/headless/headless_video.h"
#include "platform/resources.h"

// Counts every allocation made through operator new, to show the frames make none.
static std::atomic<long> allocations{0};
// Each allocation through this operator bumps the counter; a zero-byte request is turned into one
// byte so that a successful call always returns a non-null pointer even where malloc(0) gives
// null.
void* operator new(size_t size) {
    ++allocations;
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
// Both deletes free with std::free to match the std::malloc in operator new.
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, size_t) noexcept { std::free(p); }

namespace {

constexpr int SpriteSize = 40;
constexpr int Sprites = 1000;
constexpr int Frames = 40;
// Each figure is the best of 15 trials, each trial 40 frames, each frame 1000 sprites of 40 by 40.
constexpr int Trials = 15;

using Clock = std::chrono::steady_clock;
double Ms(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

// A ring-shaped sprite on black: two opaque spans on its middle rows, as a
// ship or a shot with a hole in it has.
bool Opaque(int x, int y) {
    // Coordinates are doubled and centred so the test stays in integers: at the middle pixel
    // (19,19), dx = dy = -1 and d = 2, inside the 14-pixel hole, so it is transparent; d must also
    // stay below 38 * 38 = 1444 to be opaque.
    const int dx = 2 * x - (SpriteSize - 1), dy = 2 * y - (SpriteSize - 1);
    const int d = dx * dx + dy * dy;
    return d < (SpriteSize - 2) * (SpriteSize - 2) && d >= 14 * 14;
}
// Transparent pixels are 0, the value given to SDL as its colour key; every opaque pixel has 0x40
// in its low byte, so none of them can match the key.
uint32_t SpriteRgb(int x, int y) { return Opaque(x, y) ? (0x200000u + uint32_t(x) * 0x050000u) | uint32_t(y * 6) << 8 | 0x40u : 0u; }

std::vector<uint8_t> SpriteBmp() {
    // A 54-byte BMP header followed by 32-bit pixels, 54 + 40 * 40 * 4 = 6454 bytes in all; put32
    // writes little-endian.
    std::vector<uint8_t> d(54 + SpriteSize * SpriteSize * 4, 0);
    auto put32 = [&](size_t at, uint32_t v) { for (int i = 0; i < 4; ++i) d[at + i] = uint8_t(v >> (8 * i)); };
    d[0] = 'B';
    d[1] = 'M';
    put32(2, uint32_t(d.size()));
    put32(10, 54);
    put32(14, 40);
    put32(18, SpriteSize);
    // A negative height in the BMP header marks rows stored top row first.
    put32(22, uint32_t(-SpriteSize));   // top-down
    d[26] = 1;
    d[28] = 32;
    for (int y = 0; y < SpriteSize; ++y)
        for (int x = 0; x < SpriteSize; ++x) put32(54 + size_t(y * SpriteSize + x) * 4, SpriteRgb(x, y));
    return d;
}

struct Place { int x, y; };

template <class F>
double MsPerFrame(F&& frame) {
    auto start = Clock::now();
    for (int f = 0; f < Frames; ++f) frame();
    // Result is the mean over the 40 frames of one trial.
    return Ms(Clock::now() - start) / Frames;
}

template <class F>
double BestMsPerFrame(F&& frame) {
    double best = 1e30;
    // The minimum is kept because a busy machine can only add time.
    for (int t = 0; t < Trials; ++t) best = std::min(best, MsPerFrame(frame));
    return best;
}

struct DepthFigures { double ours, sdl; long allocationsPerFrame; };

// Returns milliseconds per frame for the engine's DrawSprite and for SDL's blit of the same
// places, and the allocations counted while both ran.
DepthFigures MeasureSprites(int depth, const std::vector<Place>& places, int slot) {
    // SDL2's colour-keyed blit with RLE acceleration of the same sprites.
    const uint32_t format = depth == 16 ? SDL_PIXELFORMAT_RGB565 : SDL_PIXELFORMAT_RGB888;
    SDL_Surface* screen = SDL_CreateRGBSurfaceWithFormat(0, BuildScreenWidth, BuildScreenHeight, depth, format);
    SDL_Surface* rgb = SDL_CreateRGBSurfaceWithFormat(0, SpriteSize, SpriteSize, 32, SDL_PIXELFORMAT_RGB888);
    for (int y = 0; y < SpriteSize; ++y)
        for (int x = 0; x < SpriteSize; ++x)
            reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(rgb->pixels) + y * rgb->pitch)[x] = SpriteRgb(x, y);
    SDL_Surface* sprite = SDL_ConvertSurfaceFormat(rgb, format, 0);
    SDL_SetColorKey(sprite, SDL_TRUE, 0);
    SDL_SetSurfaceRLE(sprite, 1);
    // The SDL clip is the 360-wide field that main also sets for the engine, so both paths reject
    // the same parts of each sprite.
    SDL_Rect clip{FieldOffsetX, 0, 360, BuildScreenHeight};
    SDL_SetClipRect(screen, &clip);
    auto sdlFrame = [&] {
        for (const Place& p : places) {
            SDL_Rect at{p.x, p.y, SpriteSize, SpriteSize};
            SDL_BlitSurface(sprite, nullptr, screen, &at);
        }
    };
    auto ourFrame = [&] {
        for (const Place& p : places) elDraw::DrawSprite(p.x, p.y, slot, 0, 0, SpriteSize, SpriteSize);
    };
    sdlFrame();   // the first blit encodes the RLE
    ourFrame();   // and ours finds the spans

    // Trials alternate so that a busy machine slows both alike; the best of each counts.
    const long before = allocations.load();
    double ours = 1e30, sdl = 1e30;
    for (int t = 0; t < Trials; ++t) {
        ours = std::min(ours, MsPerFrame(ourFrame));
        sdl = std::min(sdl, MsPerFrame(sdlFrame));
    }
    // Integer division: fewer than 600 allocations in total over both sides' trials reads as 0.
    const long perFrame = (allocations.load() - before) / (Frames * Trials);
    SDL_FreeSurface(sprite);
    SDL_FreeSurface(rgb);
    SDL_FreeSurface(screen);
    return {ours, sdl, perFrame};
}

}  // namespace

int main() {
    pf::SelectBackend(pf::HeadlessBackend());
    auto bmp = SpriteBmp();
    pf::AddResource("BENCH/SPRITE.BMP", "BITMAP", bmp.data(), bmp.size());

    // A fixed seed gives the same places on every run, so runs can be compared.
    std::mt19937 random(20261214);
    std::vector<Place> places(Sprites);
    for (Place& p : places) {
        // x runs from 20 left of the field to 19 past its 360-pixel width and y from 20 above the
        // screen, so some sprites straddle the clip edges.
        p.x = FieldOffsetX - SpriteSize / 2 + int(random() % 360);
        p.y = -SpriteSize / 2 + int(random() % unsigned(BuildScreenHeight));
    }

    DepthFigures figures[2] = {};
    double clipUs = 0, presentMs = 0, memcpyMs = 0, dissolveMs = 0;
    long frameAllocations = 0;
    const int depths[2] = {32, 16};
    for (int i = 0; i < 2; ++i) {
        pf::headless::Reset();
        pf::headless::ResetVideo();
        pf::headless::SetDesktopDepth(depths[i]);
        // Anything but 1 from Screen ends the program with exit code 1.
        if (elDraw::Screen(BuildScreenWidth, BuildScreenHeight, 1) != 1) return 1;
        // The run continues at whatever depth the back buffer has; only a note is printed.
        if (BackBuffer->BitsPerPixel() != depths[i])
            std::printf("note: this build draws at %d bits for a %d-bit desktop\n", BackBuffer->BitsPerPixel(), depths[i]);
        const int slot = elDraw::LoadObject("BENCH/SPRITE.BMP", 2);
        elDraw::SetClipRect(FieldOffsetX, 0, FieldOffsetX + 360, BuildScreenHeight);
        figures[i] = MeasureSprites(depths[i], places, slot);

        if (depths[i] == 32) {
            // Records parked far off the field: rejected by the clip alone.
            double best = 1e30;
            for (int t = 0; t < 200; ++t) {
                auto start = Clock::now();
                // The place (-500, 2550) lies wholly outside the clip, so these calls measure
                // rejection alone; the best trial is scaled from milliseconds to microseconds.
                for (int k = 0; k < 2000; ++k) elDraw::DrawSprite(-500, 2550, slot, 0, 0, SpriteSize, SpriteSize);
                best = std::min(best, Ms(Clock::now() - start) * 1000.0);
            }
            clipUs = best;

            // Pitch times height includes any row padding, so the copy moves the whole buffer.
            const size_t bytes = size_t(BackBuffer->Pitch()) * BackBuffer->Height();
            std::vector<uint8_t> copy(bytes);
            elDraw::SetVSync(1);
            long before = allocations.load();
            presentMs = BestMsPerFrame([] { elDraw::Present(); });
            memcpyMs = BestMsPerFrame([&] {
                std::memcpy(copy.data(), BackBuffer->Bits(), bytes);
                // The empty asm with a memory clobber makes the copied data look used, so the
                // compiler cannot drop the memcpy.
                asm volatile("" : : "r"(copy.data()) : "memory");
            });
            // One frame of a running 26-step dissolve, its rows and the present.
            dissolveMs = BestMsPerFrame([] {
                // The transition settings are written again before every present, so each timed
                // frame sees the same dissolve settings.
                TransitionStyle = 3;
                TransitionBands = 26;
                TransitionStep = 26;
                TransitionDirection = -1;
                elDraw::Present();
            });
            // The sum of the allocations across the present, memcpy and dissolve trials and the
            // per-frame figure of the 32-bit sprites.
            frameAllocations = (allocations.load() - before) + figures[i].allocationsPerFrame;
        }
        // The display is released so that the next depth's Screen call starts afresh.
        elDraw::Release();
    }

    std::printf("sprites: %d colour-keyed %dx%d at seeded random places in the play field\n", Sprites, SpriteSize, SpriteSize);
    std::printf("drawsprite_ms_32: %.4f\n", figures[0].ours);
    std::printf("sdl_rle_blit_ms_32: %.4f\n", figures[0].sdl);
    // A ratio below 1 means DrawSprite took less time than SDL's blit.
    std::printf("drawsprite_vs_sdl_rle_ratio_32: %.3f\n", figures[0].ours / figures[0].sdl);
    std::printf("drawsprite_ms_16: %.4f\n", figures[1].ours);
    std::printf("sdl_rle_blit_ms_16: %.4f\n", figures[1].sdl);
    std::printf("drawsprite_vs_sdl_rle_ratio_16: %.3f\n", figures[1].ours / figures[1].sdl);
    std::printf("clip_rejected_2000_calls_us: %.3f\n", clipUs);
    std::printf("present_ms: %.4f\n", presentMs);
    std::printf("backbuffer_memcpy_ms: %.4f\n", memcpyMs);
    std::printf("present_vs_memcpy_ratio: %.3f\n", presentMs / memcpyMs);
    std::printf("dissolve_26_step_frame_ms: %.4f\n", dissolveMs);
    std::printf("allocations_in_measured_frames: %ld\n", frameAllocations);
    return 0;
}
