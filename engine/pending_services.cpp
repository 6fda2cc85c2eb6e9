// TEMPORARY: empty definitions of services started by the display set-up whose
// owners have not landed yet. Delete this file when they do.
#include "engine/elDraw.h"

namespace elDraw {
void InitFonts() {}
}  // namespace elDraw
