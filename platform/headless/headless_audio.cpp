// Stand-in until the sound work lands: no audio device.
#include "platform/headless/headless_backend.h"

namespace pf {
int HeadlessBackendImpl::OpenAudio(AudioPull, void*) { return 0; }
void HeadlessBackendImpl::CloseAudio() {}
void HeadlessBackendImpl::LockAudio() {}
void HeadlessBackendImpl::UnlockAudio() {}
}  // namespace pf
