// Where the comic stands at each zoom and how far its pages scroll, over tables of view sizes,
// page shapes and zooms.
#include "reader/PageViewport.h"

#include <gtest/gtest.h>

namespace {
constexpr int kTop = 35; // the reader's bar above the view
} // namespace

TEST(PageViewport, ZoomRunsFromThePagesFittedToTheHeightToTheFullWidth) {
    struct Case {
        int width, height; // of the view under the bar
        std::optional<ShownPages> pages;
        int zoom;
        QRect comic;
    };
    const QSize tall(1000, 2000), taller(1000, 1500), wide(2000, 1000);
    const Case cases[] = {
        // No comic: the full width whatever the zoom.
        {800, 500, std::nullopt, 0, QRect(0, kTop, 800, 500)},
        {801, 500, std::nullopt, 40, QRect(0, kTop, 801, 500)},
        // One tall page: 250 wide at the view's height, centred; the full width at 100.
        {800, 500, ShownPages{false, tall, {}}, 0, QRect(275, kTop, 250, 500)},
        {800, 500, ShownPages{false, tall, {}}, 50, QRect(137, kTop, 525, 500)},
        {800, 500, ShownPages{false, tall, {}}, 100, QRect(0, kTop, 800, 500)},
        // A page that fits the height at full width fills it at every zoom.
        {800, 500, ShownPages{false, wide, {}}, 0, QRect(0, kTop, 800, 500)},
        // A spread: both slots as wide, the taller page decides.
        {800, 500, ShownPages{true, taller, tall}, 0, QRect(150, kTop, 500, 500)},
        {800, 500, ShownPages{true, tall, taller}, 30, QRect(105, kTop, 590, 500)},
        // A blank slot, or a page not known yet, takes any width: the other page decides.
        {800, 500, ShownPages{true, tall, {}}, 0, QRect(150, kTop, 500, 500)},
        // Two slots of an odd width leave its last pixel column.
        {801, 500, ShownPages{true, {}, {}}, 0, QRect(0, kTop, 800, 500)},
        // A view no higher than the bar: nothing to fit to, and never a width below nothing.
        {800, -10, ShownPages{false, tall, {}}, 0, QRect(400, kTop, 0, 0)},
        {800, 0, ShownPages{true, tall, tall}, 100, QRect(0, kTop, 800, 0)},
    };
    for (const Case& c : cases) {
        const PageViewport viewport(c.width, c.height, kTop);
        EXPECT_EQ(viewport.ComicRect(c.pages, c.zoom), c.comic)
            << c.width << "x" << c.height << " zoom " << c.zoom
            << (c.pages ? c.pages->doublePage ? " spread" : " page" : " no comic");
    }
}

TEST(PageViewport, APageScrollsFromItsTopToItsBottomAndNoFurther) {
    struct Case {
        int view, page;
        int lowest;
        int offset, clamped;
    };
    const Case cases[] = {
        {500, 1200, -700, -300, -300}, {500, 1200, -700, -800, -700}, {500, 1200, -700, 10, 0},
        {500, 500, 0, -1, 0},          {500, 300, 0, -50, 0},         {0, 300, -300, -400, -300},
    };
    for (const Case& c : cases) {
        const ScrollRange range{c.view, c.page};
        EXPECT_EQ(range.Lowest(), c.lowest) << c.page << " in " << c.view;
        EXPECT_EQ(range.Clamped(c.offset), c.clamped) << c.page << " in " << c.view;
    }
}

TEST(PageViewport, ADragShowsThePageInProportionToThePointer) {
    struct Case {
        int view, page;
        int y; // the pointer below the view's top
        int offset;
    };
    const Case cases[] = {
        {500, 1200, 0, 0},      {500, 1200, 250, -350},
        {500, 1200, 500, -700}, {500, 1200, 900, -700}, // below the view: the page's bottom
        {500, 1200, -20, 0},                            // above it: the top
        {500, 300, 250, 0}, // a page shorter than the view does not scroll
        {0, 300, 10, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ((ScrollRange{c.view, c.page}.AtPointer(c.y)), c.offset)
            << c.page << " in " << c.view << " at " << c.y;
}

// Dragged above the view, a page shorter than the view was lifted by the pointer's distance
// in proportion, showing background beneath it.
TEST(PageViewport, ADragAboveTheViewNeverLiftsAShortPage) {
    for (int y : {-1, -40, -500})
        EXPECT_EQ((ScrollRange{500, 300}.AtPointer(y)), 0) << y;
}
