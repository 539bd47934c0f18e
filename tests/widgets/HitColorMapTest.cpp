// Hit maps hold only what they need (no pixels for one colour, a byte a pixel up to 255 hit
// colours) and still read back, compose and answer row scans exactly as full-colour maps.
#include "support/ImageCompare.h"
#include "support/TestWidgets.h"

#include <gtest/gtest.h>
#include <random>
#include <set>

namespace {
constexpr TColor kRed = 0x0000FF, kGreen = 0x00FF00, kBlue = 0xFF0000;

// A map of exactly the colours of `colours`, drawn a pixel at a time.
HitColorMap MapOf(const Bitmap& colours) {
    HitColorMap map;
    map.Reset(colours.Width(), colours.Height(), 0);
    HitColorMap dot;
    for (int y = 0; y < colours.Height(); ++y)
        for (int x = 0; x < colours.Width(); ++x) {
            dot.Reset(1, 1, colours.Pixel(x, y));
            map.Draw(dot, x, y);
        }
    return map;
}

// Random pixels of `count` hit colours (0 among them), the reference a full-colour map keeps.
Bitmap RandomColours(std::mt19937& random, int w, int h, int count) {
    Bitmap b(w, h);
    std::uniform_int_distribution<int> pick(0, count - 1);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const int i = pick(random);
            b.SetPixel(x, y, i == 0 ? 0u : 1000u + static_cast<TColor>(i) * 7919u);
        }
    return b;
}
} // namespace

TEST(HitColorMap, OpaqueLeafHoldsNoPixelsAndTransparentOneAByte) {
    SolidWidget opaque(kRed, 40, 30);
    EXPECT_EQ(opaque.HitMap.BytesPerPixel(), 0);
    EXPECT_EQ(opaque.HitMap.Rect().size(), QSize(40, 30));
    EXPECT_EQ(opaque.HitMap.Pixel(39, 29), opaque.HitColor);
    EXPECT_EQ(opaque.HitMap.Pixel(40, 0), kNoColor);

    SolidWidget keyed(kRed, 40, 30);
    keyed.SetPixel(0, 0, kBlue); // the top-left colour becomes the key
    keyed.SetTransparentWidget(true);
    EXPECT_EQ(keyed.HitMap.BytesPerPixel(), 1);
    EXPECT_EQ(keyed.HitMap.Pixel(0, 0), 0u);
    EXPECT_EQ(keyed.HitMap.Pixel(1, 0), keyed.HitColor);

    keyed.Fill(kBlue); // all key: nothing to hit, and no pixels to say so
    keyed.RebuildHitMap();
    EXPECT_EQ(keyed.HitMap.BytesPerPixel(), 0);
    EXPECT_EQ(keyed.HitMap.Pixel(5, 5), 0u);
}

TEST(HitColorMap, BoardOfManyWidgetsKeepsOneBytePixelsUpTo255Colours) {
    struct Case {
        int widgets;
        int bytes;
    };
    for (const Case c : {Case{1, 0}, Case{255, 1}, Case{256, 4}}) {
        TestBoard t(16 * 4, 20 * 4);
        std::vector<TWidget*> added;
        for (int i = 0; i < c.widgets; ++i)
            added.push_back(t.board.Add(Solid(kGreen, (i % 16) * 4, (i / 16) * 4, 4, 4)));
        if (c.widgets == 1) { // one widget over the whole board: one colour, no pixels
            added[0]->Resize(t.board.Width(), t.board.Height());
            added[0]->Refresh();
        }
        EXPECT_EQ(t.board.HitMap.BytesPerPixel(), c.bytes) << c.widgets << " widgets";
        for (int i = 0; i < c.widgets; ++i)
            EXPECT_EQ(t.board.HitMap.Pixel((i % 16) * 4 + 3, (i / 16) * 4 + 3), added[i]->HitColor)
                << c.widgets << " widgets, widget " << i;
    }
}

TEST(HitColorMap, ColoursCoveredByLaterWidgetsDoNotWidenTheMap) {
    // 300 widgets on one spot, each hiding the one before: the board shows 2 colours at most,
    // however many it met while composing.
    TestBoard t(8, 8);
    t.board.Add(Solid(kGreen, 4, 4, 4, 4));
    TWidget* last = nullptr;
    for (int i = 0; i < 300; ++i)
        last = t.board.Add(Solid(kRed, 0, 0, 2, 2));
    EXPECT_EQ(t.board.HitMap.BytesPerPixel(), 1);
    EXPECT_EQ(t.board.HitMap.Pixel(1, 1), last->HitColor);
    EXPECT_EQ(t.board.HitMap.Pixel(3, 3), 0u);
}

TEST(HitColorMap, ComposesAndScansAsAFullColourMap) {
    // Every pairing of source and destination forms (one colour, a palette, full colours),
    // copied plainly and keyed at offsets that clip on every side, against the full-colour
    // copy the maps replace.
    std::mt19937 random(28);
    const int counts[] = {1, 2, 30, 300};
    const QPoint offsets[] = {{0, 0}, {-5, -3}, {15, 12}, {-35, 0}, {25, 20}, {50, 50}};
    for (int targetColours : counts)
        for (int sourceColours : counts)
            for (const QPoint at : offsets)
                for (const bool keyed : {false, true}) {
                    Bitmap expected = RandomColours(random, 40, 30, targetColours);
                    const Bitmap from = RandomColours(random, 40, 25, sourceColours);
                    HitColorMap map = MapOf(expected);
                    const HitColorMap source = MapOf(from);
                    ASSERT_TRUE(ImagesMatch(map.Image(), expected.Image(), 0));
                    ASSERT_EQ(source.BytesPerPixel(), sourceColours == 1    ? 0
                                                      : sourceColours < 300 ? 1
                                                                            : 4);
                    const bool hadPalette = map.BytesPerPixel() <= 1;
                    if (keyed) {
                        map.DrawKeyed(source, at.x(), at.y());
                        expected.DrawKeyed(from, at.x(), at.y(), 0);
                    } else {
                        map.Draw(source, at.x(), at.y());
                        expected.Draw(from, at.x(), at.y());
                    }
                    const std::string where = std::to_string(targetColours) + " <- " +
                                              std::to_string(sourceColours) + " at " +
                                              std::to_string(at.x()) + "," +
                                              std::to_string(at.y()) + (keyed ? " keyed" : "");
                    EXPECT_TRUE(ImagesMatch(map.Image(), expected.Image(), 0)) << where;

                    std::set<TColor> held;
                    for (int y = 0; y < expected.Height(); ++y)
                        for (int x = 0; x < expected.Width(); ++x)
                            held.insert(expected.Pixel(x, y));
                    if (hadPalette && held.size() <= 256) {
                        EXPECT_LE(map.BytesPerPixel(), 1) << where;
                    }
                    // A held colour and one the map lacks, row by row.
                    for (const TColor asked : {expected.Pixel(3, 2), TColor{12345}}) {
                        bool same = true;
                        for (int y = 0; y < expected.Height(); ++y) {
                            const HitColorMap::Row row = map.RowOf(y, asked);
                            for (int x = 0; x < expected.Width(); ++x)
                                same = same && row.Holds(x) == (expected.Pixel(x, y) == asked);
                        }
                        EXPECT_TRUE(same) << where << ", colour " << asked;
                    }
                }
}
