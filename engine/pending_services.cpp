// TEMPORARY: empty definitions of services started by the display set-up whose
// owners have not landed yet. Delete this file when they do.
#include "engine/elDraw.h"
#include "engine/elSound.h"
#include "engine/elSystem.h"

namespace elSound {
int Initialize() { return 0; }
void ResetTable() {}
int InitMidi() { return 0; }
}  // namespace elSound

namespace elSystem {
int InitWaits() { return 1; }
}  // namespace elSystem

namespace elDraw {
void InitFonts() {}
}  // namespace elDraw
