// The 60 frames-per-second pacer of the paced builds. It polls: the loop asks
// it on every idle pass whether a frame is due, and it never sleeps.
#include <cstdlib>

#include "engine/elSystem.h"
#include "platform/backend.h"

int32_t PacingEnabled = 0;
int32_t PacerUsesCounter = 0;
int32_t PacerUsesTimeGetTime = 0;
int64_t FramePeriod = 0;
int64_t LastFrameCount = 0;
uint32_t PacerLastTick = 0;

namespace {

int64_t PacerReading() {
    pf::Backend& b = pf::CurrentBackend();
    // Our millisecond clock is the only one, with 1 ms resolution.
    return PacerUsesCounter ? int64_t(b.PerfCounter()) : int64_t(b.TimeMs());
}

}  // namespace

namespace elSystem {

void InitTimerResolution() {
    // The system clock already ticks every millisecond; nothing to raise.
    SetFrameRate(60);
    PacingEnabled = 1;
    static bool registered = false;
    if (!registered) {
        registered = true;
        std::atexit(&RestoreTimerResolution);
    }
}

int SetFrameRate(int fps) {
    pf::Backend& b = pf::CurrentBackend();
    PacerUsesTimeGetTime = 1;
    const uint64_t frequency = b.PerfFrequency();
    if (frequency != 0) {
        PacerUsesCounter = 1;
        FramePeriod = fps > 0 ? int64_t(frequency) / fps : 0;
        LastFrameCount = int64_t(b.PerfCounter());
    } else {
        PacerUsesCounter = 0;
        FramePeriod = fps > 0 ? 1000 / fps : 0;
        LastFrameCount = int64_t(b.TimeMs());
    }
    PacerLastTick = b.TimeMs();
    return 1;
}

int WaitFrame() {
    const int64_t reading = PacerReading();
    if (reading < LastFrameCount) {
        // The clock went back (wrapped): start counting again from here.
        LastFrameCount = reading;
        return 0;
    }
    if (PacingEnabled == 1 && reading - LastFrameCount < FramePeriod) return 0;
    LastFrameCount = reading;
    const uint32_t now = pf::CurrentBackend().TimeMs();
    FrameSeconds = float(uint32_t(now - PacerLastTick)) / 1000.0f;
    PacerLastTick = pf::CurrentBackend().TimeMs();
    return 1;
}

void RestoreTimerResolution() {}

}  // namespace elSystem
