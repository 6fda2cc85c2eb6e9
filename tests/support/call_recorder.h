// Records the game's sprite blits and sound plays instead of making them.
//
// The unit-test program is linked with the engine's elDraw::DrawSprite and
// elSound::Play wrapped (tests/cmake/enemies.cmake). While a CallRecorder
// lives, every call from game code is recorded here and goes no further;
// otherwise calls pass straight through to the engine.
#pragma once

#include <vector>

struct SpriteCall {
    int x, y, slot, left, top, right, bottom;
    bool operator==(const SpriteCall&) const = default;
};

struct SoundCall {
    int slot, copy;
    bool operator==(const SoundCall&) const = default;
};

class CallRecorder {
public:
    CallRecorder();
    ~CallRecorder();
    CallRecorder(const CallRecorder&) = delete;
    CallRecorder& operator=(const CallRecorder&) = delete;

    std::vector<SpriteCall> sprites;
    std::vector<SoundCall> sounds;

    void Clear() {
        sprites.clear();
        sounds.clear();
    }
    // Sprite calls that drew from the given surface slot, in order.
    std::vector<SpriteCall> SpritesOf(int slot) const;
    int SoundsOf(int slot) const;
};
