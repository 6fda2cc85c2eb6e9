/*
 * Keeps the chosen backend; SelectBackend must run before CurrentBackend.
 */
#include "platform/backend.h"

namespace pf {

static Backend* current = nullptr;

Backend& CurrentBackend() { return *current; }
void SelectBackend(Backend* backend) { current = backend; }

}  // namespace pf
