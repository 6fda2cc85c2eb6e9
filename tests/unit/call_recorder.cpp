// The link-time wrappers behind CallRecorder.
#include "support/call_recorder.h"

namespace {
// The single active recorder; while it is null, each wrapper passes its call straight through.
CallRecorder* Active = nullptr;
}

// A new recorder replaces any active one, and destroying any recorder clears the pointer.
CallRecorder::CallRecorder() { Active = this; }
CallRecorder::~CallRecorder() { Active = nullptr; }

// Keeps call order, so a test can index the draws of one slot in sequence.
std::vector<SpriteCall> CallRecorder::SpritesOf(int slot) const {
    std::vector<SpriteCall> out;
    for (const SpriteCall& c : sprites)
        if (c.slot == slot) out.push_back(c);
    return out;
}

// Each matching call adds 1, because the comparison converts to 0 or 1.
int CallRecorder::SoundsOf(int slot) const {
    int n = 0;
    for (const SoundCall& c : sounds) n += c.slot == slot;
    return n;
}

// elDraw::DrawSprite and elSound::Play.
extern "C" int __real__ZN6elDraw10DrawSpriteEiiiiiii(int, int, int, int, int, int, int);
extern "C" int __real__ZN7elSound4PlayEii(int, int);

// While recording, the sprite is noted with its screen position and source rectangle and 0 is
// returned in place of the real result.
extern "C" int __wrap__ZN6elDraw10DrawSpriteEiiiiiii(int x, int y, int slot, int l, int t, int r, int b) {
    if (!Active) return __real__ZN6elDraw10DrawSpriteEiiiiiii(x, y, slot, l, t, r, b);
    Active->sprites.push_back({x, y, slot, l, t, r, b});
    return 0;
}

extern "C" int __wrap__ZN7elSound4PlayEii(int slot, int copy) {
    if (!Active) return __real__ZN7elSound4PlayEii(slot, copy);
    Active->sounds.push_back({slot, copy});
    return 0;
}
