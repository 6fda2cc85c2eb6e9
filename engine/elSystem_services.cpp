// Shell services that the game calls directly.
#include "engine/elSystem.h"
#include "platform/backend.h"
#include "platform/messages.h"

namespace elSystem {

void PostQuit(int exitCode) { pf::PostQuitMessage(exitCode); }

void SleepMs(uint32_t milliseconds) { pf::CurrentBackend().SleepMs(milliseconds); }

}  // namespace elSystem
