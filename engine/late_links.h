// Engine parts that are built separately from the shell (display, text, sound
// and music). The shell refers to them weakly so that it links and runs on its
// own; every use checks that the part is linked in first. Where it is, the
// part's own definition is the one used.
#pragma once

#include <cstdint>

#include "engine/elDraw.h"
#include "engine/elSound.h"

namespace elDraw {
void FreeFontBlock() __attribute__((weak));
void Release() __attribute__((weak));
}  // namespace elDraw

namespace elSound {
void Release() __attribute__((weak));
void LoopMidi() __attribute__((weak));
}  // namespace elSound

namespace pf {
uint32_t MciSendString(const char* command, char* reply, uint32_t replySize, void* notifyWindow) __attribute__((weak));
}  // namespace pf

extern int TransitionStep __attribute__((weak));
extern int MidiOpen __attribute__((weak));
extern int DisplayWidth __attribute__((weak));
extern int DisplayHeight __attribute__((weak));
extern int PresentDestRect[4] __attribute__((weak));
