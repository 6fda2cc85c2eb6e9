// Test controls of the headless backend's audio output: nothing plays by
// itself; a test pulls the mixed stream a block at a time.
#pragma once

#include <cstdint>

namespace pf::headless {

// Whether OpenAudio finds a device (default yes) and the rate it reports.
void SetAudioAvailable(bool available);
void SetAudioRate(int rate);
bool AudioIsOpen();

// Pulls `frames` stereo frames of the mixed stream into `out` (2 x frames
// samples). Returns the frames pulled: 0 while the output is closed.
int PullAudio(int16_t* out, int frames);

}  // namespace pf::headless
