// Pull-driven audio output: the stream advances only when a test pulls it, so
// sound tests run on virtual time like everything else here.
#include "platform/headless/headless_audio.h"

#include <cstring>
#include <mutex>

#include "platform/headless/headless_backend.h"

namespace pf {

namespace {
std::mutex audioMutex;
AudioPull audioPull = nullptr;
void* audioUser = nullptr;
bool audioOpen = false;
bool audioAvailable = true;
int audioRate = 44100;
}  // namespace

int HeadlessBackendImpl::OpenAudio(AudioPull pull, void* user) {
    if (!audioAvailable || !pull) return 0;
    std::lock_guard<std::mutex> hold(audioMutex);
    audioPull = pull;
    audioUser = user;
    audioOpen = true;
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

int PullAudio(int16_t* out, int frames) {
    std::lock_guard<std::mutex> hold(audioMutex);
    if (!audioOpen || frames <= 0) return 0;
    audioPull(out, frames, audioUser);
    return frames;
}

}  // namespace headless
}  // namespace pf
