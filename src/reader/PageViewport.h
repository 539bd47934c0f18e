#pragma once
// The geometry of the reader's view of a comic, free of widgets: where the page or spread on
// show stands at each zoom, from fitted to the view's height to the view's full width, and how
// far a page scrolls in the view.
#include <QRect>
#include <QSize>
#include <optional>

// The pages the view fits, by the proportions they show in (an empty size: a blank slot, or a
// page nothing is known of yet, fits at full width).
struct ShownPages {
    bool doublePage = true;
    QSize first;  // in single-page mode the page on show
    QSize second; // in two-page mode the page in the second slot
};

// How far a page `page` pixels high scrolls in a view `view` pixels high. Its offset runs
// from 0 (the page's top at the view's top) down to Lowest (its bottom at the view's
// bottom); a page no taller than the view stays at its top.
struct ScrollRange {
    int view = 0;
    int page = 0;

    int Lowest() const { return view < page ? view - page : 0; }
    int Clamped(int offset) const;
    // The offset a drag shows with the pointer `y` pixels below the view's top: the page's
    // top at the view's top, its bottom at the view's bottom, and in proportion between.
    int AtPointer(int y) const;
};

class PageViewport {
public:
    // The area the comic is read in: `width` wide, `height` high (under the bar), its top at
    // `top` in the reader's screen.
    PageViewport(int width, int height, int top);

    // The width at which the page, or both pages of the spread, fit the area's height; the
    // area's width when they fit at full width.
    int FittedWidth(const ShownPages& pages) const;
    // Where the comic stands at zoom `zoom`: fitted to the area's height at 0, the area's
    // full width at 100, centred between; without pages (no comic) the full width. As high as
    // the area: the pages scroll within it.
    QRect ComicRect(const std::optional<ShownPages>& pages, int zoom) const;

private:
    int width_;
    int height_;
    int top_;
};
