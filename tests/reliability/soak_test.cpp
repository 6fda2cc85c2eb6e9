// The soak: the whole game on the headless backend's virtual clock, played by
// seeded random input (arrows, every fire key, the mouse, S, Y at the continue
// prompt, T now and then, M and K on the title; never Esc) through every scene
// it reaches. Every frame checks that no operator new ran in a play frame, that
// counters used as indexes are in range, and that the score kept to its cap.
//
// VK_SOAK_SECONDS (game seconds per seed, 150 by default) and VK_SOAK_SEEDS
// (how many seeds, 2 by default) make the long form; see the README.
#include <cstdio>
#include <cstdlib>
#include <new>

#include "scenes/scene_fixture.h"

namespace {
unsigned long long allocations = 0;
}  // namespace

// Counting allocator for the whole program: every operator new goes through here.
void* operator new(std::size_t size) {
    ++allocations;
    if (void* p = std::malloc(size != 0 ? size : 1)) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t size) { return operator new(size); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    ++allocations;
    return std::malloc(size != 0 ? size : 1);
}
void* operator new[](std::size_t size, const std::nothrow_t& tag) noexcept { return operator new(size, tag); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }

namespace {

constexpr int32_t ScoreCap = 999999999;

int EnvInt(const char* name, int fallback) {
    const char* v = std::getenv(name);
    return v != nullptr && std::atoi(v) > 0 ? std::atoi(v) : fallback;
}

// The first counter found out of its range, or nullptr.
const char* OutOfRange() {
    if (CurrentScene < Scene::Title || CurrentScene > Scene::Ending) return "CurrentScene";
    if (Score < 0 || Score > ScoreCap) return "Score";
    if (HighScore < 0 || HighScore > ScoreCap) return "HighScore";
    if (RespawnCounter < 0 || RespawnCounter > 249) return "RespawnCounter";
    if (FlameFrame < 0 || FlameFrame > 2) return "FlameFrame";
    if (BeamFrame < 0 || BeamFrame > 80) return "BeamFrame";
    if (BombCycle < 0 || BombCycle > 48) return "BombCycle";
    for (const StarRecord& s : Stars)
        if (s.look < 0 || s.look > 6) return "star look";
    for (const EnemyRecord& e : Enemies) {
        if (e.explosionFrame < 0 || e.explosionFrame > 9) return "enemy explosionFrame";
        if (e.animFrame < 0 || e.animFrame > 19) return "enemy animFrame";
        if (e.explosionKind < 0 || e.explosionKind > 3) return "enemy explosionKind";
    }
    return nullptr;
}

struct Keys {
    static constexpr int Held[] = {pf::VkLeft, pf::VkRight, pf::VkUp, pf::VkDown, 'C', 'V', 'B', 'N', 'M',
                                   pf::VkShift, pf::VkControl};
};

class Soak : public SceneTest {
protected:
    struct Tally {
        long frames = 0;
        long playFrames = 0;
        unsigned long long playAllocations = 0;
        unsigned long long endingAllocations = 0;
        unsigned long long changeAllocations = 0;
        long scenes[5] = {};
        int continues = 0;
        int titles = 0;
    };

    // One seed's play; stops at the first fault with a message.
    void PlaySeed(unsigned seed, long frames, Tally* t) {
        std::srand(seed);
        Restart();
        unsigned state = seed * 2654435761u + 1;
        auto next = [&state](unsigned range) {
            state = state * 1664525u + 1013904223u;
            return (state >> 8) % range;
        };
        int mouseX = 400, mouseY = 300;
        for (long f = 0; f < frames; ++f) {
            const int scene = CurrentScene;
            // Input for this frame.
            if (scene == Scene::Title) {
                const unsigned r = next(100);
                if (r < 2) Tap('M');
                else if (r < 4) Tap('K');
                else if (r < 30) pf::headless::PressKey(Key::Enter);
                else pf::headless::ReleaseKey(Key::Enter);
            } else if (ContinuePrompt != 0) {
                if (next(20) == 0) {
                    pf::headless::PressKey(Key::Y);
                    ++t->continues;
                } else {
                    pf::headless::ReleaseKey(Key::Y);
                }
            } else {
                pf::headless::ReleaseKey(Key::Y);
                for (int key : Keys::Held) {
                    if (next(16) != 0) continue;
                    if (pf::headless::IsKeyDown(key)) pf::headless::ReleaseKey(key);
                    else pf::headless::PressKey(key);
                }
                if (next(4) == 0) {
                    mouseX = int(next(BuildScreenWidth));
                    mouseY = int(next(BuildScreenHeight));
                    pf::headless::MoveMouse(mouseX, mouseY);
                }
                if (next(30) == 0) pf::headless::PressButton(int(next(2)));
                if (next(30) == 0) pf::headless::ReleaseButton(int(next(2)));
                if (next(1500) == 0) Tap(Key::S);
                if (Paused != 0 && ContinuePrompt == 0 && next(40) == 0) Tap(Key::S);
                if (next(20000) == 0) {
                    Tap(Key::T);
                    ++t->titles;
                }
            }

            const unsigned long long before = allocations;
            if (!RunFrame()) {
                ADD_FAILURE() << "the loop ended at frame " << f << " of seed " << seed;
                return;
            }
            const unsigned long long made = allocations - before;
            ++t->frames;
            ++t->scenes[CurrentScene >= 0 && CurrentScene < 5 ? CurrentScene : 0];
            if (CurrentScene != scene) {
                t->changeAllocations += made;
            } else if (scene == Scene::Ending) {
                t->endingAllocations += made;
            } else if (scene == Scene::StageOne || scene == Scene::StageTwo) {
                ++t->playFrames;
                t->playAllocations += made;
                if (made != 0) {
                    ADD_FAILURE() << made << " allocation(s) in play frame " << f << " of seed " << seed
                                  << " (scene " << scene << ")";
                    return;
                }
            }
            if (const char* bad = OutOfRange()) {
                ADD_FAILURE() << bad << " out of range at frame " << f << " of seed " << seed;
                return;
            }
        }
    }
};

TEST_F(Soak, SeededRandomPlayStaysWithinItsTablesAndAllocatesNothingInPlay) {
    const int seconds = EnvInt("VK_SOAK_SECONDS", 150);
    const int seeds = EnvInt("VK_SOAK_SEEDS", 2);
    const long frames = long(seconds) * 60;
    for (int s = 1; s <= seeds; ++s) {
        Tally t;
        PlaySeed(unsigned(s), frames, &t);
        std::printf("seed %d: %ld frames (%.1f min of game time): title %ld, stage one %ld, stage two %ld, "
                    "ending %ld; %d continue(s), %d T; operator new in play frames %llu, in the ending %llu, "
                    "at scene changes %llu\n",
                    s, t.frames, double(t.frames) / 3600.0, t.scenes[Scene::Title], t.scenes[Scene::StageOne],
                    t.scenes[Scene::StageTwo], t.scenes[Scene::Ending], t.continues, t.titles, t.playAllocations,
                    t.endingAllocations, t.changeAllocations);
        std::fflush(stdout);
        if (HasFailure()) return;
    }
}

}  // namespace
