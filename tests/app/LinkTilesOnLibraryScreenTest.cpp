// Link tiles where the root group puts them, on the library screen: the two sibling screens
// meet only here, above both.
#include "library/LibraryGroup.h"
#include "library/ShelfFixtures.h"
#include "links/URLGroup.h"

#include <gtest/gtest.h>

TEST(LinkTileFiles, LinkTilesZoomAsBookTilesDoOnTheLibraryScreen) {
    Sandbox box;
    box.Write("Data/URL01.txt", "http://one.example/\r\nsecond line\r\n");
    box.Write("Data/URL03.txt", "none\r\n");
    const TColor pictures[] = {0x0000C0, 0x00C000, 0xC00000};
    for (int n = 1; n <= 3; ++n)
        WriteSolidPicture(box, QStringLiteral("Data/URL0%1.jpg").arg(n), 115, 160, pictures[n - 1]);

    PaintLogBoard t{950, 725};
    auto library = std::make_unique<TLibraryGroup>();
    TURLGroup* links = library->AttachLinkTiles(std::make_unique<TURLGroup>());
    links->SetZoomDelay(0);
    TLibraryGroup* screen = t.board.Add(std::move(library));
    screen->Resize(950, 725);
    // AttachLinkTiles makes the link group the last of the library's children and places it at
    // (10, 50).
    EXPECT_EQ(screen->Children().back().Widget.get(), links);
    EXPECT_EQ(QPoint(links->X(), links->Y()), QPoint(10, 50));

    TURLWidget& tile = *links->Tiles[0];
    // 10+5 and 50+15 reach the first tile's corner, the same spot (15, 65) that its paints use;
    // adding 69 and 96 reaches its middle.
    const QPoint middle(10 + 5 + 69, 50 + 15 + 96);
    t.host.MoveMouse(middle.x(), middle.y());
    // Hovering zooms the tile in, giving 16 paints, frames 0 to 15, all at the tile's corner.
    ASSERT_TRUE(SpinUntil([&] { return !tile.Zooming() && t.host.paints.size() >= 16; }));
    ASSERT_EQ(t.host.paints.size(), 16u);
    for (int k = 0; k < 16; ++k) {
        EXPECT_EQ(t.host.paints[size_t(k)].image, tile.Frame(k).Image()) << k;
        EXPECT_EQ(t.host.paints[size_t(k)].at, QPoint(15, 65));
    }
    t.host.MoveMouse(5, 300);
    ASSERT_TRUE(SpinUntil([&] { return !tile.Zooming(); }));
    // Moving away zooms back out, adding 15 paints for frames 14 down to 0, so 16+15=31.
    EXPECT_EQ(t.host.paints.size(), 31u) << "frames 14 to 0";
    EXPECT_EQ(t.host.paints.back().image, tile.Frame(0).Image());
}
