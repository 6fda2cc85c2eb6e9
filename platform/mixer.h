// The software mixer behind the sound buffers and the music: one stereo 16-bit
// stream at the device rate, pulled by the backend's audio output. Sound
// buffers and the music sequencer share it; whoever uses it first opens the
// backend's output, the last user to leave closes it.
#pragma once

#include <cstdint>

namespace pf::mixer {

// Opens the backend's audio output on first use. Returns the device rate, or 0
// when the backend has no audio output (nothing is held then).
int Acquire();
void Leave();
int DeviceRate();

// Keep the audio thread out while shared state changes. Not re-entrant.
void Lock();
void Unlock();

// The music source: renders `frames` stereo frames into `out` (overwriting).
// Called on the audio thread with the lock held. Set and cleared under Lock.
using MusicRender = void (*)(int16_t* out, int frames, void* user);
void SetMusicLocked(MusicRender render, void* user);

// One block of the mixed stream (what the backend's output pulls).
void Mix(int16_t* out, int frames);

}  // namespace pf::mixer
