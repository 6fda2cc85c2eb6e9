// Pull-driven audio output: the stream advances only when a test pulls it, so
// sound tests run on virtual time like everything else here.
#include "platform/headless/headless_audio.h"

#include <cstring>
#include <mutex>

#include "platform/headless/headless_backend.h"

namespace pf {

namespace {
// The mutex guards the callback, its user pointer and the open flag. LockAudio and UnlockAudio
// expose it, so a caller can hold off PullAudio while it changes state the callback reads.
std::mutex audioMutex;
AudioPull audioPull = nullptr;
void* audioUser = nullptr;
bool audioOpen = false;
bool audioAvailable = true;
int audioRate = 44100;
int pullOnOpen = 0;
std::vector<int16_t> pulledOnOpen;
}  // namespace

int HeadlessBackendImpl::OpenAudio(AudioPull pull, void* user) {
    // Availability is checked before locking. A null callback fails like a missing device, with 0
    // as the rate.
    if (!audioAvailable || !pull) return 0;
    std::lock_guard<std::mutex> hold(audioMutex);
    audioPull = pull;
    audioUser = user;
    audioOpen = true;
    // Two samples per stereo frame: 256 frames give 512 zeroed samples. With pullOnOpen at 0 the
    // block is emptied, so no earlier open's block stays.
    pulledOnOpen.assign(2 * size_t(pullOnOpen), 0);
    // The callback runs with audioMutex held, so it must not call LockAudio, which would lock this
    // non-recursive mutex twice on one thread.
    if (pullOnOpen > 0) audioPull(pulledOnOpen.data(), pullOnOpen, audioUser);
    return audioRate;
}

void HeadlessBackendImpl::CloseAudio() {
    std::lock_guard<std::mutex> hold(audioMutex);
    audioPull = nullptr;
    audioUser = nullptr;
    audioOpen = false;
}

void HeadlessBackendImpl::LockAudio() { audioMutex.lock(); }
void HeadlessBackendImpl::UnlockAudio() { audioMutex.unlock(); }

namespace headless {

void SetAudioAvailable(bool available) { audioAvailable = available; }
void SetAudioRate(int rate) { audioRate = rate; }
bool AudioIsOpen() { return audioOpen; }
void SetPullOnOpen(int frames) { pullOnOpen = frames > 0 ? frames : 0; }
const std::vector<int16_t>& BlockPulledOnOpen() { return pulledOnOpen; }

int PullAudio(int16_t* out, int frames) {
    std::lock_guard<std::mutex> hold(audioMutex);
    // A closed output or a frame count of 0 or less returns 0 and leaves out untouched.
    if (!audioOpen || frames <= 0) return 0;
    audioPull(out, frames, audioUser);
    return frames;
}

}  // namespace headless
}  // namespace pf
