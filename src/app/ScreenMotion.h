#pragma once
// How the root group's screen and shelf changes move: the steps of each kind of change, their
// frame delays from the menu speed, and the quiet change of Visible that each one starts with.
#include "widgets/DetachedFromParent.h"
#include "widgets/Widget.h"

#include <algorithm>
#include <cstdint>
#include <limits>

inline constexpr int kScreenSteps = 45; // between whole screens
inline constexpr int kListSteps = 40;   // from one book list to another
inline constexpr int kShelfSteps = 50;  // from one shelf page to another

// Trunc(factor × menuSpeed) milliseconds, as a frame delay can hold it.
inline std::uint16_t MenuDelay(double menuSpeed, double factor) {
    const double ms = factor * menuSpeed;
    if (!(ms > 0)) return 0;
    return static_cast<std::uint16_t>(
        std::min(ms, double(std::numeric_limits<std::uint16_t>::max())));
}

// A change of Visible that recomposes nothing: the transition that follows shows the change.
inline void SetVisibleQuietly(TWidget& widget, bool visible) {
    const DetachedFromParent quiet(widget);
    widget.SetVisible(visible);
}
