// The SDL2 audio device: a callback that pulls the mixed stream. Any driver
// SDL offers works, the "disk" driver included (SDL_AUDIODRIVER=disk).
#include <SDL.h>

#include "platform/sdl/sdl_backend.h"

namespace pf {

namespace {
// Zero means closed; OpenAudio returns 0 without opening while it is set.
SDL_AudioDeviceID device = 0;
AudioPull devicePull = nullptr;
void* deviceUser = nullptr;

// len is in bytes of interleaved 16-bit stereo, 4 per frame: 2048 bytes ask the pull for 512
// frames.
void Callback(void*, Uint8* stream, int len) {
    devicePull(reinterpret_cast<int16_t*>(stream), len / 4, deviceUser);
}
}  // namespace

int SdlBackendImpl::OpenAudio(AudioPull pull, void* user) {
    if (device || !pull) return 0;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return 0;
    devicePull = pull;
    deviceUser = user;
    SDL_AudioSpec want{}, have{};
    want.freq = 44100;
    want.format = AUDIO_S16SYS;
    want.channels = 2;
    want.samples = 512;
    want.callback = &Callback;
    // Only the rate may differ from the request; the caller receives have.freq, the rate really
    // used.
    device = SDL_OpenAudioDevice(nullptr, 0, &want, &have, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
    if (device == 0) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return 0;
    }
    SDL_PauseAudioDevice(device, 0);
    return have.freq;
}

void SdlBackendImpl::CloseAudio() {
    if (!device) return;
    SDL_CloseAudioDevice(device);
    device = 0;
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

// SDL runs no callback while the device is locked, so state the pull reads can be changed in
// between.
void SdlBackendImpl::LockAudio() {
    if (device) SDL_LockAudioDevice(device);
}

void SdlBackendImpl::UnlockAudio() {
    if (device) SDL_UnlockAudioDevice(device);
}

}  // namespace pf
