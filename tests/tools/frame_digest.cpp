// Plays the game headless on the virtual clock, with a fixed random seed, and
// prints a digest of every presented frame and of the mixed sound, scene by
// scene. Run it before and after a change that must not alter what the game
// shows or plays: the lines must come out the same. Not a test: it checks
// nothing by itself.
//
//   build/frame_digest            (from the build folder's parent, or anywhere)
#include <cstdio>
#include <vector>

#include "platform/headless/headless_audio.h"
#include "scene_fixture.h"
#include "support/fixed_calendar.h"

namespace {

constexpr int ArrowLeft = 37, ArrowUp = 38, ArrowRight = 39, ArrowDown = 40;

struct Digest {
    uint64_t frames = 1469598103934665603ull;
    uint64_t sound = 1469598103934665603ull;
    int count = 0;
    long long soundEnergy = 0;   // sum of |sample| / 64, to tell silence from sound

    static uint64_t Mix(uint64_t h, const uint8_t* bytes, size_t n) {
        for (size_t i = 0; i < n; ++i) h = (h ^ bytes[i]) * 1099511628211ull;
        return h;
    }
};

class FrameDigest : public SceneTest {
protected:
    Digest digest;
    std::vector<int16_t> audio = std::vector<int16_t>(2 * 735);

    void Frame() {
        ASSERT_TRUE(RunFrame());
        const int bytes = pf::headless::LastFrameWidth() * pf::headless::LastFrameHeight() *
                          (pf::headless::LastFrameBitsPerPixel() / 8);
        // A word-wise FNV keeps a whole game's frames quick to digest.
        const uint8_t* p = pf::headless::LastFrameBytes();
        uint64_t h = digest.frames;
        for (int i = 0; i + 8 <= bytes; i += 8) {
            uint64_t w;
            std::memcpy(&w, p + i, 8);
            h = (h ^ w) * 1099511628211ull;
        }
        digest.frames = h;
        if (pf::headless::PullAudio(audio.data(), 735) == 735) {
            digest.sound = Digest::Mix(digest.sound, reinterpret_cast<const uint8_t*>(audio.data()),
                                       audio.size() * sizeof(int16_t));
            for (int16_t s : audio) digest.soundEnergy += (s < 0 ? -s : s) / 64;
        }
        ++digest.count;
    }

    void Print(const char* what) {
        std::printf("%-28s frames %6d  picture %016llx  sound %016llx  level %lld\n", what, digest.count,
                    (unsigned long long)digest.frames, (unsigned long long)digest.sound, digest.soundEnergy);
        std::fflush(stdout);
        digest = Digest{};
    }

    void Hold(int key) {
        pf::headless::PressKey(key);
        Frame();
        pf::headless::ReleaseKey(key);
    }

    // Arrows in a fixed round: left, up, right, down, a second each.
    void Steer(int frame) {
        static constexpr int Round[] = {ArrowLeft, ArrowUp, ArrowRight, ArrowDown};
        const int now = Round[(frame / 60) % 4], before = Round[((frame + 239) / 60) % 4];
        if (frame % 60 == 0) {
            pf::headless::ReleaseKey(before);
            pf::headless::PressKey(now);
        }
    }

    void PlayScene(const char* name, int scene, int maxFrames, bool steer) {
        for (int i = 0; i < maxFrames && CurrentScene == scene; ++i) {
            if (steer) Steer(i);
            Frame();
        }
        for (int key : {ArrowLeft, ArrowUp, ArrowRight, ArrowDown}) pf::headless::ReleaseKey(key);
        Print(name);
    }
};

TEST_F(FrameDigest, WholeGame) {
    for (int i = 0; i < 60; ++i) Frame();
    Hold(Key::O);
    Hold(Key::Enter);
    Print("title");
    for (int key : FireKeys) pf::headless::PressKey(key);
    PlayScene("stage one (invincible)", Scene::StageOne, 60 * 600, true);
    PlayScene("stage two (invincible)", Scene::StageTwo, 60 * 700, true);
    for (int key : FireKeys) pf::headless::ReleaseKey(key);
    PlayScene("ending", Scene::Ending, 60 * 120, true);
    for (int i = 0; i < 120; ++i) Frame();
    Print("title again");
}

TEST_F(FrameDigest, MouseDeathAndContinue) {
    for (int i = 0; i < 30; ++i) Frame();
    Hold(Key::M);
    Hold(Key::Enter);
    Print("title, mouse control");
    pf::headless::PressButton(0);
    // The cursor sweeps the field and beyond its edges.
    int prompt = -1;
    for (int i = 0; i < 60 * 240 && CurrentScene == Scene::StageOne; ++i) {
        const int x = 100 + (i * 7) % 700, y = 50 + (i * 3) % 560;
        pf::headless::MoveMouse(x, y);
        Frame();
        if (PlayerEnergy <= 0 && prompt < 0) prompt = i;
        if (prompt >= 0 && i == prompt + 120) Hold(Key::Y);
    }
    pf::headless::ReleaseButton(0);
    Print("stage one (mouse, mortal)");
    Tap(Key::S);
    for (int i = 0; i < 30; ++i) Frame();
    Tap(Key::S);
    Tap(Key::T);
    for (int i = 0; i < 120; ++i) Frame();
    Print("pause and back to title");
}

}  // namespace
