#pragma once
// What a window shows, kept so that any part of it can be painted again, and the paints that
// change it. An animation frame's paints are not copied in: the window paints them straight
// from their own pictures (one copy a frame instead of two), and they are taken in only when
// something needs the whole picture again. A page turn at full screen paints about fifty
// frames of a moving page each; taking them in at the end is one copy of the pages.
#include "platform/Bitmap.h"

#include <QImage>
#include <QPoint>
#include <QRect>
#include <QRegion>
#include <cstddef>
#include <vector>

class QPainter;

class WindowFront {
public:
    // The window's size: what both sizes share keeps showing, the rest is black.
    void SetSize(int width, int height);
    QSize Size() const { return picture_.Rect().size(); }

    // The board whole at the top-left. Returns what the window must paint again.
    QRegion ShowWhole(const Bitmap& board);
    // Part of a picture with its top-left at `at`; with a key colour, source pixels of exactly
    // that colour are left out. Outside a frame only the rows that differ from what the window
    // shows are returned to be painted again (a redraw often shows what is there already).
    QRegion Paint(const Bitmap& src, const QRect& srcRect, QPoint at, TColor key = kNoColor);

    // A frame's paints, from BeginFrame to EndFrame, are kept to be painted straight onto the
    // window; pictures painted from must stay unchanged while the frame is painted (a QImage
    // shares them, so a change later copies them rather than the frame). EndFrame returns
    // what the frame changed, for the window to paint at once.
    void BeginFrame() { composing_ = true; }
    QRegion EndFrame();
    bool Composing() const { return composing_; }

    // The window's paint event: paints `region` of what the window shows (the painter clips
    // to the event's region). The frames' paints are painted from their own pictures.
    void PaintOnto(QPainter& painter, const QRegion& region);

    // What the window shows, the frames' paints taken in.
    const Bitmap& Picture();

private:
    struct FramePaint {
        Bitmap source; // shares the picture painted from
        QRect from;
        QPoint to;
        QRect Landing() const { return QRect(to, from.size()); }
    };
    // Takes every kept paint into the picture.
    void TakeInFrames();
    // Drops kept paints that later ones cover whole: what is kept stays about a screen's worth.
    void DropCoveredPaints();

    Bitmap picture_;               // what the window shows where no kept paint lies
    std::vector<FramePaint> kept_; // oldest first; painted on the window, not into picture_
    std::size_t unshown_ = 0;      // kept_[unshown_..] are not on the window yet
    QRegion unshownRegion_;        // where those lie
    QRegion frameChanged_;         // everything the frame being composed changed
    QRegion owed_;                 // taken into the picture while not on the window yet
    bool composing_ = false;
};
