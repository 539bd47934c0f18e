#pragma once
// What a group last composed of a widget. A redraw of one area keeps the rest of the group's
// picture as it was, which is right only while everything outside the area still looks as it
// did when it was composed: these snapshots tell whether it does.
#include "widgets/Widget.h"

#include <QRect>
#include <cstdint>

struct TComposedLook {
    QRect Rect; // in the parent's coordinates
    bool Visible = false;
    bool Transparent = false;
    TColor Key = kNoColor;
    // The picture's QImage::cacheKey, which every write to its pixels changes, and the hit
    // map's stamp: a widget repainted without a redraw of its own (a quiet change, or one
    // painted straight to the window) shows as a different look.
    qint64 Picture = 0;
    std::uint64_t Hits = 0;

    bool operator==(const TComposedLook&) const = default;
    bool SamePlace(const TComposedLook& other) const {
        return Rect == other.Rect && Visible == other.Visible;
    }
    bool SameContent(const TComposedLook& other) const {
        return Picture == other.Picture && Hits == other.Hits;
    }
};

inline TComposedLook LookOf(const TWidget& w) {
    return {QRect(w.X(), w.Y(), w.Width(), w.Height()),
            w.Visible(),
            w.TransparentWidget(),
            w.TransparentColor,
            w.Image().cacheKey(),
            w.HitMap.Stamp()};
}

// What a group's background is painted from: its transparent colour, or a picture.
struct TBackgroundLook {
    qint64 Picture = 0;
    TColor Colour = kNoColor;
    bool operator==(const TBackgroundLook&) const = default;
};
