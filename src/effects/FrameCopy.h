#pragma once
// The two primitives every animation frame is made of: an exact share of a length, and a
// block copy straight onto the window cut to the animated area.
#include "platform/HostWindow.h"

#include <QPoint>
#include <QRect>

// trunc(length × part / whole) for non-negative values, exact: the real quotient is never
// rounded first, so a band meant to reach the edge does reach it.
int Share(int length, long long part, long long whole);

// Paints src's srcRect onto the window with its top-left at `to`, cut to `area` (window
// coordinates): what would start left of or above the area starts at its edge with the
// cut-off part skipped in the source, what reaches beyond it is cut there. A copy cut away
// entirely is still handed to the window as an empty rectangle, so every frame makes the
// same number of paints whatever its geometry.
void CopyToArea(HostWindow& window, const Bitmap& src, const QRect& srcRect, QPoint to,
                const QRect& area);

// Composes one frame: the window shows the paints made while it lives at once, when it goes
// (an exception included).
class ComposedFrame {
public:
    explicit ComposedFrame(HostWindow& window) : window_(window) { window_.BeginFrame(); }
    ~ComposedFrame() { window_.FlushFrame(); }
    ComposedFrame(const ComposedFrame&) = delete;
    ComposedFrame& operator=(const ComposedFrame&) = delete;

private:
    HostWindow& window_;
};
