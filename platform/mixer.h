// The software mixer behind the sound buffers and the music: one stereo 16-bit
// stream at the device rate, pulled by the backend's audio output. Sound
// buffers and the music sequencer share it; whoever uses it first opens the
// backend's output, the last user to leave closes it.
//
// The buffers and the music are summed with room to spare, then pass a
// look-ahead peak limiter on their way to 16 bits, so that many loud sounds at
// once never reach full scale. Every sample leaves LatencyFrames() after it was
// summed. The limiter's gain is below 1 only from the look-ahead before a frame
// above LimitLevel until up to LimiterRecoveryMs after the last such frame;
// at all other times it is exactly 1 and every sample leaves as it was summed.
// When the output closes and opens again, the limiter starts afresh.
#pragma once

#include <cstdint>

namespace pf::mixer {

// The highest sample the stream carries: 1 dB under full scale, leaving room
// for the peaks a converter's reconstruction filter makes between samples.
constexpr int32_t LimitLevel = 29205;
// After the last frame above LimitLevel has left the stream, the gain is back
// at exactly 1 within this time.
constexpr int LimiterRecoveryMs = 250;

// Opens the backend's audio output on first use. Returns the device rate, or 0
// when the backend has no audio output (nothing is held then).
int Acquire();
void Leave();
int DeviceRate();

// How long a frame waits in the limiter's look-ahead, in frames at the device rate.
int LatencyFrames();

// What the limiter did since the last call: frames mixed, frames whose gain
// was below 1, and the smallest gain (1 when none was).
struct LimiterCounts {
    uint64_t frames = 0;
    uint64_t limitedFrames = 0;
    double smallestGain = 1.0;
};
LimiterCounts TakeLimiterCounts();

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
