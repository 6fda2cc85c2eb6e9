// Test controls of the headless backend's audio output: nothing plays by
// itself; a test pulls the mixed stream a block at a time.
#pragma once

#include <cstdint>
#include <vector>

namespace pf::headless {

// Whether OpenAudio finds a device (default yes) and the rate it reports.
void SetAudioAvailable(bool available);
void SetAudioRate(int rate);
bool AudioIsOpen();

// A real device starts pulling inside its open. With `frames` above 0 (the
// default is 0) every open pulls that many frames at once, kept for
// BlockPulledOnOpen (2 x frames samples).
void SetPullOnOpen(int frames);
const std::vector<int16_t>& BlockPulledOnOpen();

// Pulls `frames` stereo frames of the mixed stream into `out` (2 x frames
// samples). Returns the frames pulled: 0 while the output is closed.
int PullAudio(int16_t* out, int frames);

}  // namespace pf::headless
