#pragma once
// The paints a Qt window owes the screen, each shown straight from the picture that asked:
// the window's paint event draws them into Qt's backing store, so a frame is copied once on
// its way to the display instead of first into a picture of the whole window.
//
// A piece only points at its picture: the picture must stay, unchanged, until the paint event
// that shows it (PiecesShownGuard drops the pieces when the paint is through).
#include "platform/Bitmap.h"

#include <QPoint>
#include <QRect>
#include <QRegion>
#include <vector>

class QPainter;

class WindowPieces {
public:
    // srcRect of src with its top-left at `to`; with a key colour, the source pixels of
    // exactly that colour are left out. The part of srcRect outside src is cut off.
    void Add(const Bitmap& src, const QRect& srcRect, QPoint to, TColor key = kNoColor);
    // Where the pieces land.
    const QRegion& Region() const { return region_; }
    bool Empty() const { return pieces_.empty(); }
    void Clear();
    // Draws the pieces in the order they came, a later one over an earlier one.
    void PaintOnto(QPainter& painter) const;

private:
    struct Piece {
        const Bitmap* src;
        QRect srcRect;
        QPoint to;
        TColor key;
    };
    std::vector<Piece> pieces_;
    QRegion region_;
};

// Drops the pieces on every way out of the paint that shows them, so none outlives its
// picture.
class PiecesShownGuard {
public:
    explicit PiecesShownGuard(WindowPieces& pieces) : pieces_(pieces) {}
    ~PiecesShownGuard() { pieces_.Clear(); }
    PiecesShownGuard(const PiecesShownGuard&) = delete;
    PiecesShownGuard& operator=(const PiecesShownGuard&) = delete;

private:
    WindowPieces& pieces_;
};
