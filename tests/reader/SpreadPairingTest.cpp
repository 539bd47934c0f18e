// Spreads in two-page mode when some pages are wide: the pairing itself over a table of page
// shapes, and one comic through the widget, turned forward and back.
#include "reader/SpreadPairing.h"

#include "ComicFixtures.h"
#include "reader/ComicBookWidget.h"
#include "support/LibarchiveWriter.h"
#include "support/PagePictures.h"
#include "support/PaintLog.h"

#include <gtest/gtest.h>
#include <string>

namespace {

// "B" a blank page, "p" an upright page, "W" a wide one; the list as the page store makes it.
SpreadPairing Pair(const std::string& shapes) {
    std::vector<bool> wide, blank;
    for (char c : shapes) {
        wide.push_back(c == 'W');
        blank.push_back(c == 'B');
    }
    return SpreadPairing(wide, blank);
}

// Spreads written "0+1 2W 3 4+5": a pair, a wide page, a page alone beside a blank slot.
std::string Written(const SpreadPairing& pairing) {
    std::string out;
    for (const PairedSpread& s : pairing.Spreads()) {
        if (!out.empty()) out += ' ';
        out += std::to_string(s.first);
        if (s.wide) out += 'W';
        if (s.second >= 0) out += '+' + std::to_string(s.second);
    }
    return out;
}

// The spread starts met turning from the first spread to the last, and back again.
std::string Walk(const SpreadPairing& pairing) {
    std::string forward, back;
    for (int i = pairing.StartOf(0); i >= 0; i = pairing.Next(i))
        forward += std::to_string(i) + ' ';
    for (int i = pairing.StartOf(1000); i >= 0; i = pairing.Previous(i))
        back = std::to_string(i) + ' ' + back;
    return forward == back ? forward : forward + "| back: " + back;
}

} // namespace

TEST(SpreadPairing, WidePagesStandAloneAndPairingGoesOnAfterThem) {
    struct Case {
        const char* shapes;
        const char* spreads;
    };
    const Case cases[] = {
        {"Bppp", "0+1 2+3"},        // no wide page: pairs as always
        {"BppppB", "0+1 2+3 4+5"},  // the trailing blank beside the last page
        {"BpWpB", "0+1 2W 3+4"},    // wide second page, pairing goes on after it
        {"BppWpp", "0+1 2 3W 4+5"}, // the page before a wide one shows alone
        {"BWpp", "1W 2+3"},         // a wide first page: no blank spread before it
        {"BWWpB", "1W 2W 3+4"},     // two wide pages in a row
        {"BpppW", "0+1 2+3 4W"},    // a wide last page
        {"BppWB", "0+1 2 3W"},      // a blank after the last wide page shows nothing
        {"BW", "1W"},               // a comic of one wide page
    };
    for (const Case& c : cases) {
        const SpreadPairing pairing = Pair(c.shapes);
        EXPECT_EQ(Written(pairing), c.spreads) << c.shapes;
        const std::string walk = Walk(pairing);
        EXPECT_EQ(walk.find('|'), std::string::npos) << c.shapes << ": " << walk;
    }
}

TEST(SpreadPairing, EveryPageBelongsToTheSpreadThatShowsIt) {
    const SpreadPairing pairing = Pair("BWppWpB");
    ASSERT_EQ(Written(pairing), "1W 2+3 4W 5+6");
    const int starts[] = {1, 1, 2, 2, 4, 5, 5};
    for (int i = 0; i < 7; ++i)
        EXPECT_EQ(pairing.StartOf(i), starts[i]) << "entry " << i;
    EXPECT_EQ(pairing.StartingAt(3), nullptr) << "page 3 starts no spread";
    EXPECT_EQ(pairing.Next(5), -1);
    EXPECT_EQ(pairing.Previous(1), -1);
}

// The page sizes come from the pictures' headers, read in one pass over the archive of any
// kind; a page whose header says nothing (not a picture after all) counts as upright.
TEST(SpreadPairing, PageShapesAreReadFromEveryArchiveKindAndPictureType) {
    Sandbox box;
    const std::vector<ArchiveItem> items = {
        ArchiveItem::File(QStringLiteral("1.jpg"), SolidPageBytes(40, 60, Qt::red, "jpg")),
        ArchiveItem::File(QStringLiteral("2.png"), SolidPageBytes(120, 60, Qt::green, "png")),
        ArchiveItem::File(QStringLiteral("3.webp"), SolidPageBytes(40, 60, Qt::blue, "webp")),
        ArchiveItem::File(QStringLiteral("4.gif"), SolidPageBytes(90, 90, Qt::cyan, "gif")),
        ArchiveItem::File(QStringLiteral("5.bmp"), SolidPageBytes(40, 60, Qt::gray, "bmp")),
        ArchiveItem::File(QStringLiteral("6.jpg"), "not a picture at all"),
        ArchiveItem::File(QStringLiteral("7.webp"), SolidPageBytes(70, 50, Qt::gray, "webp")),
    };
    const struct {
        const char* name;
        QByteArray bytes;
    } archives[] = {
        {"c.cbr", WriteRar(RarFormat::Rar5, items)},
        {"c.cbz", WriteZip(items)},
        {"c.cb7", Write7z(items)},
        {"c.cbt", WriteTar(items)},
    };
    for (const auto& a : archives) {
        ComicPageStore store;
        ASSERT_EQ(store.Open(box.Write(QString::fromLatin1(a.name), a.bytes)).state,
                  ComicLoading::State::Loaded)
            << a.name;
        ASSERT_TRUE(SpinUntil([&] { return !store.Measuring(); })) << a.name;
        // 1 upright, 2 wide, 3 upright, 4 square (wide), 5 and 6 upright, 7 wide.
        std::string spreads;
        for (const PairedSpread& spread : store.Pairing().Spreads())
            spreads += std::to_string(spread.first) + (spread.wide ? "W " : " ");
        EXPECT_EQ(spreads, "0 2W 3 4W 5 7W ") << a.name;
    }
}

// Phone photos and scans stored sideways with an EXIF Orientation were each taken for a double
// page by their stored width: pages pair by the size they show at.
TEST(SpreadPairing, PhotosTurnedByTheirExifPairAsTheyShow) {
    Sandbox box;
    const QByteArray landscape = SolidPageBytes(60, 40, Qt::red, "jpg");
    const QByteArray portrait = SolidPageBytes(40, 60, Qt::blue, "jpg");
    const std::vector<ArchiveItem> items = {
        // Stored wide, shown upright: a quarter clockwise, and mirrored across the diagonal.
        ArchiveItem::File(QStringLiteral("1.jpg"), WithExifOrientation(landscape, 6, true)),
        ArchiveItem::File(QStringLiteral("2.jpg"), WithExifOrientation(landscape, 5, false)),
        // Stored wide and shown so.
        ArchiveItem::File(QStringLiteral("3.jpg"), WithExifOrientation(landscape, 1, true)),
        // Stored upright, shown wide.
        ArchiveItem::File(QStringLiteral("4.jpg"), WithExifOrientation(portrait, 8, false)),
    };
    ComicPageStore store;
    ASSERT_EQ(store.Open(box.Write(QStringLiteral("photos.cbz"), WriteZip(items))).state,
              ComicLoading::State::Loaded);
    ASSERT_TRUE(SpinUntil([&] { return !store.Measuring(); }));
    std::string spreads;
    for (const PairedSpread& spread : store.Pairing().Spreads())
        spreads += std::to_string(spread.first) + (spread.wide ? "W " : " ");
    EXPECT_EQ(spreads, "0 2 3W 4W ");
    EXPECT_EQ(store.MeasuredSize(1), QSize(40, 60));
    store.Load({1, 2, 40});
    EXPECT_EQ(store.Held(0).picture.Rect().size(), QSize(40, 60)) << "fitted as it shows";
}

namespace {

// A comic whose pages have the shapes written as for Pair, less the blank pages: "p" upright,
// "W" wide.
QString ShapedComic(const Sandbox& box, const std::string& shapes) {
    std::vector<ComicPage> pages = NumberedPages(static_cast<int>(shapes.size()));
    for (size_t i = 0; i < shapes.size(); ++i)
        if (shapes[i] == 'W') pages[i].width = 120;
    return MakeComic(box, QString::fromStdString(shapes) + QStringLiteral(".cbr"), pages);
}

// The page list's shapes as Pair takes them: the blank in front, and one at the end for an
// even count.
std::string Listed(const std::string& shapes) {
    return "B" + shapes + (shapes.size() % 2 == 0 ? "B" : "");
}

} // namespace

// Opening a comic measures only the pages the spread it shows first depends on (the page
// there and the one after it), never the whole archive; the worker measures the rest, and
// the pairing ends up as if every page had been measured at once.
TEST(SpreadPairing, OpenMeasuresOnlyThePagesOfTheFirstSpreadAndTheWorkerTheRest) {
    struct Case {
        const char* shapes;
        int showing;        // the entry the comic opens at
        int measuredAtOpen; // pages measured before Open returns
    };
    const Case cases[] = {
        {"pppppppWppp", 0, 1}, {"pWppWpppWpp", 0, 1}, {"Wpppp", 0, 1},
        {"ppppWppWpp", 6, 7},  {"ppppppWppW", 9, 10},
    };
    Sandbox box;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shapes);
        const QString path = ShapedComic(box, c.shapes);
        ComicPageStore store;
        const PageShapeCount before = PageShapesSoFar();
        ASSERT_EQ(store.Open(path, c.showing).state, ComicLoading::State::Loaded);
        EXPECT_EQ(PageShapesSoFar().uiThread - before.uiThread, c.measuredAtOpen);
        ASSERT_TRUE(SpinUntil([&] { return !store.Measuring(); }));
        const int pages = static_cast<int>(std::string(c.shapes).size());
        EXPECT_EQ(PageShapesSoFar().uiThread - before.uiThread, c.measuredAtOpen);
        EXPECT_EQ(PageShapesSoFar().otherThreads - before.otherThreads, pages - c.measuredAtOpen);
        EXPECT_EQ(Written(store.Pairing()), Written(Pair(Listed(c.shapes))));
    }
}

// Turned at once after opening, before the worker has measured anything more, every spread
// still pairs as its pages are: a wide page shows alone.
TEST(SpreadPairing, TurnsBeforeTheWorkerIsDoneStillShowWidePagesAlone) {
    Sandbox box;
    TestBoard t{300, 200};
    auto w = std::make_unique<TComicBookWidget>();
    w->Resize(200, 300);
    w->Speed = 1;
    w->PageTurnDelay = 0;
    TComicBookWidget* comic = t.board.Add(std::move(w));
    const std::string shapes = "ppWpWWppWp";
    comic->SetComicBook(ShapedComic(box, shapes));
    const SpreadPairing expected = Pair(Listed(shapes));
    auto shown = [&] {
        return std::to_string(comic->PageIndex()) + (comic->WideOnShow() ? "W" : "");
    };
    std::string walked = shown();
    for (int turns = 0; turns < 20; ++turns) {
        const int before = comic->PageIndex();
        comic->SetPageIndex(comic->NextPageIndex());
        if (comic->PageIndex() == before) break;
        walked += ' ' + shown();
    }
    std::string starts;
    for (const PairedSpread& s : expected.Spreads())
        starts += (starts.empty() ? "" : " ") + std::to_string(s.first) + (s.wide ? "W" : "");
    EXPECT_EQ(walked, starts);
}

namespace {
constexpr TColor kWhite = 0xFFFFFF;

struct SpreadsOnBoard : ::testing::Test {
    Sandbox box;
    TestBoard t{300, 200};
    TComicBookWidget* comic = nullptr;
    std::vector<int> changes;

    void SetUp() override {
        auto w = std::make_unique<TComicBookWidget>();
        w->Resize(200, 300);
        w->BGColor = kWhite;
        w->Speed = 1;
        w->PageTurnDelay = 0;
        w->onPageChanged = [this](TWidget*, int i) { changes.push_back(i); };
        comic = t.board.Add(std::move(w));
    }
    bool Shows(int x, int y, const ComicPage& page) const {
        return Near(comic->Pixel(x, y), ToTColor(page.colour));
    }
};
} // namespace

TEST_F(SpreadsOnBoard, AWidePageShowsAloneAcrossBothSlotsInEitherDirection) {
    // Pages 1, 2, 4 and 5 upright, 3 a 2:1 double page: blank|1, then 2 beside a blank slot,
    // 3 across both slots, then 4|5.
    std::vector<ComicPage> pages = NumberedPages(5, 40, 60);
    pages[2].width = 120;
    pages[2].height = 60;
    comic->SetComicBook(MakeComic(box, QStringLiteral("spread.cbr"), pages));
    ASSERT_EQ(comic->PageCount(), 5);

    struct Step {
        int index;
        const char* left; // what the left slot's middle shows: a page number or "blank"
        const char* right;
    };
    auto check = [&](const Step& s) {
        auto page = [&](const char* what) { return pages[static_cast<size_t>(what[0] - '1')]; };
        EXPECT_EQ(comic->PageIndex(), s.index);
        for (auto [x, what] : {std::pair{50, s.left}, {150, s.right}}) {
            if (std::string(what) == "blank")
                EXPECT_EQ(comic->Pixel(x, 10), kWhite) << "index " << s.index << " x " << x;
            else
                EXPECT_TRUE(Shows(x, 10, page(what))) << "index " << s.index << " x " << x;
        }
    };
    const Step forward[] = {{0, "blank", "1"}, {2, "2", "blank"}, {3, "3", "3"}, {4, "4", "5"}};
    check(forward[0]);
    for (int i = 1; i < 4; ++i) {
        t.host.ClickAt(190, 20); // the right zone turns forward
        check(forward[i]);
    }
    EXPECT_EQ(changes, (std::vector<int>{2, 3, 4}));
    EXPECT_FALSE(comic->WideOnShow());
    // The wide page is fitted across the whole width: 200 wide, so 100 tall.
    comic->SetPageIndex(3);
    EXPECT_TRUE(comic->WideOnShow());
    EXPECT_TRUE(Shows(199, 99, pages[2]));
    EXPECT_EQ(comic->Pixel(100, 101), kWhite) << "below the wide page";
    for (int i = 1; i >= 0; --i) {
        t.host.ClickAt(10, 20); // the left zone turns back
        check(forward[i]);
    }
    changes.clear();
    comic->SetPageIndex(1);
    EXPECT_EQ(changes, (std::vector<int>{0})) << "page 1 starts no spread: refused";
    comic->SetDoublePage(false);
    comic->SetPageIndex(3);
    EXPECT_FALSE(comic->WideOnShow()) << "one page at a time, as always";
    EXPECT_TRUE(Shows(150, 10, pages[2]));
    comic->SetPageIndex(5);
    comic->SetDoublePage(true);
    EXPECT_EQ(comic->PageIndex(), 4) << "page 5 shows in the spread 4|5";
    EXPECT_EQ(comic->IndexShowing(3), 3);
    EXPECT_EQ(comic->IndexShowing(5), 4);
}
