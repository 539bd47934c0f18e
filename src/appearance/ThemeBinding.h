#pragma once
// How the theme editor reaches the live theme. The application's root group binds every hook
// to its own widgets when it makes the editor: the shared gradient box behind everything and
// the background boxes of the library screen, its shelves and its link column. The editor
// never holds those widgets itself. An unbound hook does nothing (a getter gives black or an
// empty picture).
#include "platform/Bitmap.h"
#include "platform/Color.h"

#include <QString>
#include <functional>

using ThemeBackgroundSetter = std::function<void(const QString& file, bool stretched)>;

struct ThemeBinding {
    // The gradient box's two colours, top (LeftColor) and bottom (RightColor).
    std::function<TColor()> topColor;
    std::function<TColor()> bottomColor;
    std::function<void(TColor)> setTopColor;
    std::function<void(TColor)> setBottomColor;

    // A background box's picture and whether it is stretched rather than tiled: the whole
    // library screen's, the shelves', the link column's.
    ThemeBackgroundSetter setBackground;
    ThemeBackgroundSetter setShelvesBackground;
    ThemeBackgroundSetter setLinksBackground;

    // Run after the shelves' background changed: the library screen loads the favourites list,
    // then the main list, shows page 0, and every shelf tile renders its frames again over the
    // new background, a tile whose picture did not change included.
    std::function<void()> reloadShelves;
    // Run after the link column's background changed: each link tile renders its frames again,
    // then the link column recomposes.
    std::function<void()> rerenderLinkTiles;

    // The pictures the previews show: the library screen's and the gradient box's.
    std::function<Bitmap()> libraryPicture;
    std::function<Bitmap()> shadePicture;
};
