/*
 * Implements the exact proportional share and the clipped window copy used by the animation
 * effects.
 */
#include "effects/FrameCopy.h"

int Share(int length, long long part, long long whole) {
    if (whole <= 0) return 0;
    // Multiplying in 64 bits before dividing keeps the quotient exact: Share(100, 2, 3) gives
    // 200/3 truncated, 66.
    return static_cast<int>(static_cast<long long>(length) * part / whole);
}

void CopyToArea(HostWindow& window, const Bitmap& src, const QRect& srcRect, QPoint to,
                const QRect& area) {
    // Where the source rectangle (cut to the picture itself) would land on the window.
    const QRect source = srcRect.intersected(src.Rect());
    const QRect landing = QRect(to + source.topLeft() - srcRect.topLeft(), source.size());
    const QRect shown = landing.intersected(area);
    if (shown.isEmpty()) {
        window.PaintToWindow(src, QRect(), area.x(), area.y());
        return;
    }
    // Landing at x -20 in an area starting at 0 skips 20 source pixels.
    const QPoint skip = shown.topLeft() - landing.topLeft();
    window.PaintToWindow(src, QRect(source.topLeft() + skip, shown.size()), shown.x(), shown.y());
}
