// Every key that fires a weapon, for the programs that play with all of them
// held: C, V, B, N, M, Shift and Ctrl.
#pragma once

#include "platform/messages.h"

inline constexpr int FireKeys[] = {'C', 'V', 'B', 'N', 'M', pf::VkShift, pf::VkControl};
