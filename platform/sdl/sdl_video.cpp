// Stand-in until the display work lands: frames are not shown yet.
#include "platform/sdl/sdl_backend.h"

namespace pf {
bool SdlBackendImpl::Present(const void*, int, int, int, int) { return true; }
void SdlBackendImpl::WaitVerticalBlank() {}
}  // namespace pf
