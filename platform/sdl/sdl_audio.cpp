// Stand-in until the sound work lands: no audio device.
#include "platform/sdl/sdl_backend.h"

namespace pf {
int SdlBackendImpl::OpenAudio(AudioPull, void*) { return 0; }
void SdlBackendImpl::CloseAudio() {}
void SdlBackendImpl::LockAudio() {}
void SdlBackendImpl::UnlockAudio() {}
}  // namespace pf
