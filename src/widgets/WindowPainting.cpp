/*
 * Pushes a widget's pixels to the window or into the board's picture directly, using BoardPosition
 * for the offset and the board's hit map to find where w is topmost. SnapshotBeneath instead
 * repaints, from the leaves painted before w, what lies under it.
 */
#include "widgets/WindowPainting.h"

#include "widgets/WidgetBoard.h"
#include "widgets/WidgetTree.h"

namespace {
// The part of w's rectangle (in board coordinates) that lies on the board's hit map.
QRect VisibleRect(const TWidgetBoard& board, const TWidget& w, QPoint at) {
    return QRect(at, w.Rect().size()).intersected(board.HitMap.Rect());
}
} // namespace

void PaintToWindow(TWidget* w) {
    const TBoardPosition bp = BoardPosition(w);
    if (!bp.Board || !bp.Board->Parent()) return;
    bp.Board->Parent()->PaintToWindow(*w, w->Rect(), bp.Position.x(), bp.Position.y(),
                                      w->TransparentWidget() ? w->TransparentColor : kNoColor);
}

void PaintVisibleToWindow(TWidget* w) {
    const TBoardPosition bp = BoardPosition(w);
    if (!bp.Board || !bp.Board->Parent()) return;
    Bitmap visible(w->Width(), w->Height());
    // Pixels where w is covered keep TransparentColor, which the keyed paint below leaves out of
    // the window.
    visible.Fill(w->TransparentColor);
    const QRect r = VisibleRect(*bp.Board, *w, bp.Position);
    for (int y = r.top(); y <= r.bottom(); ++y) {
        const HitColorMap::Row hitRow = bp.Board->HitMap.RowOf(y, w->HitColor);
        // Board row y maps to w's row y minus its position: a w at (100, 50) fills board pixel
        // (105, 52) from its own pixel (5, 2).
        const QRgb* from = w->ScanLine(y - bp.Position.y());
        QRgb* to = visible.ScanLine(y - bp.Position.y());
        for (int x = r.left(); x <= r.right(); ++x)
            if (hitRow.Holds(x)) to[x - bp.Position.x()] = from[x - bp.Position.x()];
    }
    bp.Board->Parent()->PaintToWindow(visible, visible.Rect(), bp.Position.x(), bp.Position.y(),
                                      w->TransparentColor);
}

void UpdateBoardWhereVisible(TWidget* w) {
    const TBoardPosition bp = BoardPosition(w);
    if (!bp.Board) return;
    TWidgetBoard& board = *bp.Board;
    // Also clipped to the board's picture, because the loop writes straight into its scan lines.
    const QRect r = VisibleRect(board, *w, bp.Position).intersected(board.Rect());
    for (int y = r.top(); y <= r.bottom(); ++y) {
        const HitColorMap::Row hitRow = board.HitMap.RowOf(y, w->HitColor);
        const QRgb* from = w->ScanLine(y - bp.Position.y());
        QRgb* to = board.ScanLine(y);
        for (int x = r.left(); x <= r.right(); ++x)
            if (hitRow.Holds(x)) to[x] = from[x - bp.Position.x()];
    }
}

namespace {
// Paints the visible leaves of `list` that come before w; true once w is reached.
bool PaintLeavesBefore(const std::vector<TChildEntry>& list, const TWidget& w, QPoint wAt,
                       QPoint offset, Bitmap& bitmap) {
    for (const TChildEntry& entry : list) {
        const TWidget& q = *entry.Widget;
        // w is recognised by its hit colour; reaching it returns true, and every enclosing call
        // passes that up to stop.
        if (q.HitColor == w.HitColor) return true;
        const QPoint qAt = offset + QPoint(q.X(), q.Y());
        if (const auto* group = dynamic_cast<const TWidgetGroup*>(&q)) {
            // A hidden group skips its whole subtree, and a group's own pixels are never drawn,
            // only its leaves' pixels.
            if (!q.Visible()) continue;
            if (PaintLeavesBefore(group->Children(), w, wAt, qAt, bitmap)) return true;
            continue;
        }
        if (!q.Visible()) continue;
        // The source offset is w's position minus q's; a negative part means q starts inside w's
        // rectangle and is drawn that far in. For w at (100, 100) and q at (90, 120), sx is 10 and
        // dy is 20.
        int sx = wAt.x() - qAt.x(), sy = wAt.y() - qAt.y(), dx = 0, dy = 0;
        if (sx < 0) {
            dx = -sx;
            sx = 0;
        }
        if (sy < 0) {
            dy = -sy;
            sy = 0;
        }
        if (q.TransparentWidget())
            bitmap.DrawKeyed(q, dx, dy, QRect(sx, sy, q.Width() - sx, q.Height() - sy),
                             q.TransparentColor);
        else
            bitmap.Draw(q, dx, dy, QRect(sx, sy, w.Width(), w.Height()));
    }
    return false;
}
} // namespace

void SnapshotBeneath(TWidget* w, Bitmap& bitmap) {
    bitmap.SetSize(w->Width(), w->Height());
    const TBoardPosition bp = BoardPosition(w);
    if (!bp.Board) return;
    PaintLeavesBefore(bp.Board->Children(), *w, bp.Position, QPoint(0, 0), bitmap);
}
