// Stand-in until the display work lands: frames are not shown yet.
#include "platform/headless/headless_backend.h"

namespace pf {
bool HeadlessBackendImpl::Present(const void*, int, int, int, int) { return true; }
void HeadlessBackendImpl::WaitVerticalBlank() {}
}  // namespace pf
