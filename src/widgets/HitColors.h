#pragma once
// Hit colours: random, never 0 (no widget), and never shared by two live widgets, so one
// widget's clicks can never reach another.
#include "platform/Color.h"

namespace hitcolors {
inline constexpr TColor kFirst = 1;
inline constexpr TColor kLast = 16384000;

TColor Take();
void Give(TColor colour);
} // namespace hitcolors
