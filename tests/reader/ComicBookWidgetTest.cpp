/*
 * Drives TComicBookWidget on a test board through its public calls and simulated mouse and wheel
 * input. It checks the page list built from a comic archive, the indices each page mode accepts,
 * scrolling, cursors, placeholders for pages that cannot be shown, reports of a full disk, and how
 * the widget reacts when the comic file changes on disk. The ComicOnBoard fixture makes a 200 ×
 * 100 widget with a white background and no pauses between page turns, and its callbacks record
 * page changes, full-disk reports and lost comics. Comics are RAR archives of single-colour pages
 * written into a Sandbox, so a pixel's colour tells which page and which file it came from. Pixel
 * reads the widget's own picture, and FrontPixel reads what reached the window.
 */
#include "reader/ComicBookWidget.h"

#include "ComicFixtures.h"
#include "platform/AppFolder.h"
#include "reader/PagePlaceholder.h"
#include "support/FileChanges.h"
#include "support/FileSizeLimit.h"
#include "support/PaintLog.h"
#include "support/Watchdog.h"

#include <QDir>
#include <gtest/gtest.h>

namespace {
constexpr TColor kWhite = 0xFFFFFF;
// The paper of a page that cannot be shown.
constexpr TColor kPaper = kPlaceholderPaper & 0xFFFFFF; // grey: the same in either order

// A 200 x 100 comic widget at the board's top-left corner.
struct ComicOnBoard : ::testing::Test {
    Sandbox box;
    TestBoard t{300, 200};
    // The board owns the widget once it is added, and the fixture keeps only this raw pointer to
    // it.
    TComicBookWidget* comic = nullptr;
    std::vector<int> changes;
    int noRoom = 0;
    QStringList lost;

    void SetUp() override {
        auto w = std::make_unique<TComicBookWidget>();
        w->Resize(200, 100);
        w->BGColor = kWhite;
        w->Speed = 1;
        w->PageTurnDelay = 0; // page turns without pauses
        // The callbacks only record, and the tests check changes, noRoom and lost afterwards.
        w->onPageChanged = [this](TWidget*, int i) { changes.push_back(i); };
        w->onNoRoom = [this](TWidget*) { ++noRoom; };
        w->onComicLost = [this](TWidget*, const QString& path) { lost << path; };
        comic = t.board.Add(std::move(w));
    }
    void Open(const std::vector<ComicPage>& pages) {
        comic->SetComicBook(MakeComic(box, QStringLiteral("c.cbr"), pages));
    }
    void Single() { comic->SetDoublePage(false); }
};
} // namespace

TEST_F(ComicOnBoard, PageListTable) {
    struct Case {
        std::vector<QString> names;
        QStringList pages;
        int count;
    };
    const QString B = kBlankPage;
    // The list opens with the blank page and gains a closing blank when the page count is even, so
    // its length is always even: 3 pages give 4 entries and 4 pages give 6. Names sort over the
    // whole path without regard to case, with numbers compared as numbers (9 before 10), and
    // notes.txt, which is not a picture, is no page.
    const Case cases[] = {
        {{"c.jpg", "a.jpg", "b.jpg"}, {B, "a.jpg", "b.jpg", "c.jpg"}, 3},
        {{"4.jpg", "3.jpg", "2.jpg", "1.jpg"}, {B, "1.jpg", "2.jpg", "3.jpg", "4.jpg", B}, 4},
        {{"10.jpg", "9.jpg"}, {B, "9.jpg", "10.jpg", B}, 2},
        {{"page.jpeg", "Z/b.JPG", "a/c.jpg", "notes.txt"},
         {B, "a/c.jpg", "page.jpeg", "Z/b.JPG"},
         3},
    };
    // n gives every comic its own file name, because opening a path that is already open does not
    // reload it.
    int n = 0;
    for (const Case& c : cases) {
        std::vector<ComicPage> pages;
        for (const QString& name : c.names)
            pages.push_back({name});
        comic->SetComicBook(MakeComic(box, QStringLiteral("t%1.cbr").arg(n++), pages));
        EXPECT_EQ(comic->Pages(), c.pages);
        EXPECT_EQ(comic->PageCount(), c.count);
    }
    EXPECT_TRUE(changes.empty()) << "loading raises no page change";
}

TEST_F(ComicOnBoard, EachComicOpenedAsksForItsCoverOnce) {
    QStringList asked;
    comic->onCoverWanted = [&](TWidget* sender, const QString& archive) {
        EXPECT_EQ(sender, comic);
        asked << archive;
    };
    const QString first = MakeComic(box, QStringLiteral("a.cbr"), NumberedPages(2));
    const QString second = MakeComic(box, QStringLiteral("b.cbr"), NumberedPages(3));
    const QString refused[] = {
        box.Write(QStringLiteral("bad.cbr"), "no archive"),
        MakeComic(box, QStringLiteral("none.cbr"), {{QStringLiteral("a.tif")}})};
    // first is opened twice in a row, and the second open must not ask for the cover again; the
    // archive that is no archive and the one holding only a .tif ask for nothing.
    for (const QString& path : {first, first, refused[0], refused[1], second})
        comic->SetComicBook(path);
    EXPECT_EQ(asked, (QStringList{first, second})) << "not again, nor for a comic refused";
    EXPECT_TRUE(QDir(box.Path(QStringLiteral("Library"))).isEmpty())
        << "the widget makes no cover itself";
}

TEST_F(ComicOnBoard, FirstSpreadIsBlankBesidePageOne) {
    // Upright pages (a wide one would be a spread alone), short in a tall widget.
    comic->Resize(200, 190);
    // 50 × 60 pages fitted into a 100-wide half become 100 × 120 in a widget 190 tall, which
    // leaves background at y 180.
    auto pages = NumberedPages(3, 50, 60);
    Open(pages);
    EXPECT_EQ(comic->PageIndex(), 0);
    EXPECT_EQ(comic->Pixel(50, 20), kWhite);
    EXPECT_TRUE(Near(comic->Pixel(150, 20), ToTColor(pages[0].colour)));
    EXPECT_EQ(comic->Pixel(150, 180), kWhite) << "below a short page shows the background";
    EXPECT_TRUE(Near(t.host.FrontPixel(150, 20), ToTColor(pages[0].colour)));
}

TEST_F(ComicOnBoard, DoubleModeAcceptsEvenIndicesOnly) {
    auto pages = NumberedPages(4);
    Open(pages); // list: @BLACK p1 p2 p3 p4 @BLACK
    // Index 3 is odd, index 6 lies past the last spread (spreads start at 0, 2 and 4 in a list of
    // 6), and -2 is negative, so all three are refused, yet each call still reports the current
    // index 0.
    comic->SetPageIndex(3);
    comic->SetPageIndex(6);
    comic->SetPageIndex(-2);
    EXPECT_EQ(changes, (std::vector<int>{0, 0, 0})) << "refused writes still report the index";
    // Index 4 is the spread of page 4 beside the closing blank, and SetPageIndex returns with the
    // turn finished on both the widget and the window.
    comic->SetPageIndex(4);
    EXPECT_EQ(changes.back(), 4);
    EXPECT_TRUE(Near(comic->Pixel(50, 20), ToTColor(pages[3].colour)));
    EXPECT_EQ(comic->Pixel(150, 20), kWhite) << "page 4 beside a blank";
    EXPECT_TRUE(Near(t.host.FrontPixel(50, 20), ToTColor(pages[3].colour)))
        << "the turn ended on screen";
    changes.clear();
    comic->SetPageIndex(4);
    EXPECT_TRUE(changes.empty()) << "the same index raises nothing";
}

TEST_F(ComicOnBoard, SingleModeReachesEveryPageButNotTheBlank) {
    for (int count : {3, 4}) {
        auto pages = NumberedPages(count, 100, 200);
        comic->SetComicBook(MakeComic(box, QStringLiteral("s%1.cbr").arg(count), pages));
        Single();
        changes.clear();
        for (int i = 1; i <= count; ++i) {
            comic->SetPageIndex(i);
            EXPECT_EQ(comic->PageIndex(), i);
            EXPECT_TRUE(Near(comic->Pixel(100, 50), ToTColor(pages[i - 1].colour)))
                << count << ":" << i;
        }
        // Index 0, the blank, and count + 1 are both refused and the index stays at count, but
        // each call still reports, so changes holds count + 2 entries.
        comic->SetPageIndex(0);
        comic->SetPageIndex(count + 1);
        EXPECT_EQ(comic->PageIndex(), count);
        EXPECT_EQ(changes.size(), size_t(count + 2));
        // Double mode is switched back on so that the next count starts in the fixture's mode.
        comic->SetDoublePage(true);
    }
}

TEST_F(ComicOnBoard, FailedLoadLeavesEveryInputInert) {
    Open(NumberedPages(3, 200, 300));
    // These bytes begin like a RAR signature but are no archive, so the open fails as NotAComic
    // and drops the comic opened before it.
    comic->SetComicBook(box.Write(QStringLiteral("broken.cbr"), "Rar!\x1a\x07\x00 not really"));
    EXPECT_EQ(comic->Loading().state, ComicLoading::State::LoadingFailed);
    EXPECT_EQ(comic->Loading().problem, ComicProblem::NotAComic);
    EXPECT_EQ(comic->PageCount(), 0);
    EXPECT_TRUE(comic->ComicBook().isEmpty()) << "a failed open holds no comic";
    // An archive holding only a .tif lists without trouble but has no page, and that case is told
    // apart as Unsupported with the problem UnreadPictures.
    const ComicLoading& noPages = comic->SetComicBook(
        MakeComic(box, QStringLiteral("nopages.cbr"), {{QStringLiteral("a.tif")}}));
    EXPECT_EQ(noPages.state, ComicLoading::State::LoadingFailed);
    EXPECT_EQ(noPages.failure.kind, FailureKind::Unsupported) << "listed, without a page";
    EXPECT_EQ(noPages.problem, ComicProblem::UnreadPictures);

    // With no comic open, clicks, index writes, the wheel and pointer moves raise no page change,
    // do not scroll and leave the arrow cursor.
    t.host.PressMouse(190, 50);
    t.host.ReleaseMouse(190, 50);
    comic->SetPageIndex(2);
    t.host.Wheel(100, 50, true);
    t.host.MoveMouse(10, 10);
    EXPECT_TRUE(changes.empty());
    EXPECT_EQ(comic->ScrollOffset, 0);
    EXPECT_EQ(t.host.Cursor(), CursorId::Arrow);
    // Switching to single mode also keeps index 0 rather than moving to page 1.
    comic->SetDoublePage(false);
    EXPECT_EQ(comic->PageIndex(), 0);
}

TEST_F(ComicOnBoard, SamePathDoesNotReload) {
    Open(NumberedPages(4, 100, 50));
    comic->SetPageIndex(2);
    // The path already open keeps the reader on page 2, because the file is not opened again.
    comic->SetComicBook(comic->ComicBook());
    EXPECT_EQ(comic->PageIndex(), 2);
}

TEST_F(ComicOnBoard, WheelScrollsInStepsAndClamps) {
    Open(NumberedPages(2, 200, 220)); // single: 220 tall in a 100 tall widget
    Single();
    comic->SetPageIndex(1);
    // Each wheel step moves 55 pixels, and a 200 × 220 page in a widget 100 tall can move at most
    // 120. Going down, -165 clamps to -120; going up, the offset goes -65, then -10, then clamps
    // at 0.
    const std::pair<bool, int> steps[] = {{true, -55},  {true, -110}, {true, -120},
                                          {false, -65}, {false, -10}, {false, 0}};
    for (auto [down, expected] : steps) {
        t.host.Wheel(100, 50, down);
        EXPECT_EQ(comic->ScrollOffset, expected);
    }
}

TEST_F(ComicOnBoard, ShortPagesCannotScroll) {
    // A page exactly as tall as the widget (100) or shorter (80) has nothing to scroll.
    for (int height : {100, 80}) {
        comic->SetComicBook(
            MakeComic(box, QStringLiteral("h%1.cbr").arg(height), NumberedPages(2, 200, height)));
        Single();
        comic->SetPageIndex(1);
        t.host.Wheel(100, 50, true);
        EXPECT_EQ(comic->ScrollOffset, 0) << height;
        comic->SetDoublePage(true);
    }
}

TEST_F(ComicOnBoard, DragMapsThePointerToTheScrollPosition) {
    Open(NumberedPages(2, 200, 300));
    Single();
    comic->SetPageIndex(1);
    t.host.PressMouse(100, 10);
    ASSERT_TRUE(comic->Dragging());
    // The pointer's y maps onto the scroll range: y 50 is half the widget's height and gives half
    // of the 300-tall page's 200-pixel overflow, so the offset is -100.
    t.host.MoveMouse(250, 50); // outside the widget sideways: the capture still follows
    EXPECT_EQ(comic->ScrollOffset, -100);
    t.host.MoveMouse(100, 180); // below the widget: capped at its height
    EXPECT_EQ(comic->ScrollOffset, -200);
    EXPECT_TRUE(Near(t.host.FrontPixel(100, 50), comic->Pixel(100, 50), 0))
        << "drawn straight onto the window";
    t.host.ReleaseMouse(100, 180);
    EXPECT_FALSE(comic->Dragging());
    // A move after the release leaves the offset where the drag ended.
    t.host.MoveMouse(100, 0);
    EXPECT_EQ(comic->ScrollOffset, -200) << "no drag after the release";
}

// Dragged above the widget, a page shorter than the widget was lifted, background beneath it.
TEST_F(ComicOnBoard, ADragAboveTheWidgetNeverLiftsAShortPage) {
    // The widget sits 50 down, so a press at board y 80 lands inside it and the move to y 10 goes
    // above its top, while the 60-tall page must stay at offset 0.
    comic->SetY(50);
    Open(NumberedPages(2, 200, 60));
    Single();
    comic->SetPageIndex(1);
    t.host.PressMouse(100, 80);
    ASSERT_TRUE(comic->Dragging());
    t.host.MoveMouse(100, 10);
    EXPECT_EQ(comic->ScrollOffset, 0);
    t.host.ReleaseMouse(100, 10);
}

TEST_F(ComicOnBoard, SettleScrollGlidesOnlyPagesFiftyTallerOrMore) {
    Open({{"1.jpg", 200, 300}, {"2.jpg", 200, 149}, {"3.jpg", 200, 150}});
    Single();
    comic->SetPageIndex(1);
    t.host.Wheel(100, 50, true);
    t.host.Wheel(100, 50, true);
    // Two 55-pixel steps on a 300-tall page give -110.
    ASSERT_EQ(comic->ScrollOffset, -110);
    comic->SetPageIndex(2); // 49 taller: keeps the old offset, as far as the page reaches
    // Page 2 is 149 tall, only 49 more than the widget, so -110 is clamped to -49.
    EXPECT_EQ(comic->ScrollOffset, -49);
    comic->SetPageIndex(3); // 50 taller: glides to the top
    EXPECT_EQ(comic->ScrollOffset, 0);
    // Once SetPageIndex has returned, the glide holds no input lock.
    EXPECT_FALSE(t.board.InputLocked);
}

TEST_F(ComicOnBoard, PointerZonesSetTheirCursors) {
    Open(NumberedPages(2, 100, 50));
    // t = 200 / 3 = 66: left below 66, right above 134, both bounds in the middle.
    const std::pair<int, CursorId> zones[] = {
        {0, CursorId::PointLeft},    {65, CursorId::PointLeft},   {66, CursorId::DragScroll},
        {134, CursorId::DragScroll}, {135, CursorId::PointRight}, {199, CursorId::PointRight},
    };
    for (auto [x, cursor] : zones) {
        t.host.MoveMouse(x, 50);
        EXPECT_EQ(t.host.Cursor(), cursor) << x;
        EXPECT_EQ(comic->CursorId(), static_cast<int>(cursor));
    }
    // Outside the widget the host shows the arrow, and the widget's CursorId is 0.
    t.host.MoveMouse(250, 150);
    EXPECT_EQ(t.host.Cursor(), CursorId::Arrow);
    EXPECT_EQ(comic->CursorId(), 0);
}

TEST_F(ComicOnBoard, PressesInTheSideZonesTurnPages) {
    Open(NumberedPages(4));
    // Each click in the right zone turns forward one spread, from 0 to 2 and then to 4, and the
    // click in the left zone turns back to 2.
    t.host.ClickAt(190, 50);
    t.host.ClickAt(190, 50);
    t.host.ClickAt(10, 50);
    EXPECT_EQ(changes, (std::vector<int>{2, 4, 2}));
    EXPECT_FALSE(t.board.InputLocked);
}

TEST_F(ComicOnBoard, SwitchingToDoubleAtAnOddPageShowsItsSpread) {
    auto pages = NumberedPages(4);
    Open(pages);
    Single();
    // In single mode page 3 belongs to the spread at index 2 (pages 2 and 3), which double mode
    // shows without raising a page change.
    comic->SetPageIndex(3);
    changes.clear();
    comic->SetDoublePage(true);
    EXPECT_EQ(comic->PageIndex(), 2);
    EXPECT_TRUE(changes.empty());
    EXPECT_TRUE(Near(comic->Pixel(50, 20), ToTColor(pages[1].colour)));
    EXPECT_TRUE(Near(comic->Pixel(150, 20), ToTColor(pages[2].colour)));
}

TEST_F(ComicOnBoard, ADamagedPageShowsItsPlaceholderNeverTheSlotsLastPicture) {
    // Pages 2 and 3 are damaged: one holds no picture, the other fails its checksum.
    std::vector<ArchiveItem> items = {
        ArchiveItem::File(QStringLiteral("1.jpg"), JpegBytes(200, 100, Qt::red)),
        ArchiveItem::File(QStringLiteral("2.jpg"), QByteArray("this is no picture at all")),
        ArchiveItem::File(QStringLiteral("3.jpg"), QByteArray("x")),
        ArchiveItem::File(QStringLiteral("4.jpg"), JpegBytes(200, 100, Qt::blue)),
    };
    QByteArray rar = WriteRar(RarFormat::Rar4, items);
    // 4.jpg's data and the 7-byte end header follow 3.jpg's one data byte.
    const qsizetype third = rar.size() - 7 - items[3].data.size() - (32 + 5) - 1;
    // The assert checks that the offset landed on 3.jpg's data byte. XOR with 0x55 then changes
    // that byte while every header stays intact, so the data fails its checksum.
    ASSERT_EQ(rar.at(third), 'x');
    rar[third] = char(rar[third] ^ 0x55);
    comic->SetComicBook(box.Write(QStringLiteral("damaged.cbr"), rar));
    ASSERT_EQ(comic->PageCount(), 4);

    // Double: the slots held page 4 (left) and page 1 (right) before the damaged spread.
    comic->SetPageIndex(4);
    comic->SetPageIndex(2);
    EXPECT_EQ(comic->PageIndex(), 2);
    // Both halves must show placeholder paper, both in the widget's picture and on the window.
    for (int x : {50, 150}) {
        EXPECT_EQ(comic->Pixel(x, 20), kPaper) << "a placeholder, not an old page: x " << x;
        EXPECT_EQ(t.host.FrontPixel(x, 20), kPaper) << x;
    }

    Single();
    // Page 1 is shown first so that the single slot holds a real picture before the damaged page 2
    // is shown.
    comic->SetPageIndex(1);
    comic->SetPageIndex(2);
    EXPECT_EQ(comic->PageIndex(), 2);
    EXPECT_EQ(comic->Pixel(100, 50), kPaper);
    comic->SetPageIndex(4);
    EXPECT_TRUE(Near(comic->Pixel(100, 50), RGBColor(0, 0, 255))) << "the others still turn";
}

// Pages that cannot be unpacked because the disk is full are said once per comic, never left
// as silent blanks; a comic opened with room again says nothing.
TEST_F(ComicOnBoard, AFullDiskIsSaidOncePerComic) {
    const QString first = MakeComic(box, QStringLiteral("first.cbr"), NumberedPages(6, 200, 100));
    const QString second = MakeComic(box, QStringLiteral("second.cbr"), NumberedPages(2, 200, 100));
    {
        // While full is in scope, pages cannot be unpacked for want of room; the scope ends before
        // the last open of first.
        const FileSizeLimit full(16);
        comic->SetComicBook(first);
        EXPECT_EQ(noRoom, 1) << "the first spread could not be unpacked";
        EXPECT_EQ(comic->Pixel(150, 20), kPaper) << "its page says so in its slot";
        // Spreads 2 and 4 cannot be unpacked either, but the report is not repeated for the same
        // comic.
        comic->SetPageIndex(2);
        comic->SetPageIndex(4);
        EXPECT_EQ(noRoom, 1) << "once per comic";
        comic->SetComicBook(second);
        EXPECT_EQ(noRoom, 2) << "another comic says it again";
    }
    EXPECT_EQ(comic->SetComicBook(first).state, ComicLoading::State::Loaded);
    EXPECT_EQ(noRoom, 2) << "room again: nothing to say";
    EXPECT_FALSE(Near(comic->Pixel(150, 20), kWhite)) << "page 1 shows";
}

TEST_F(ComicOnBoard, TemporaryFolderHoldsNoPageAfterTheComicWasReadThrough) {
    Open({{"a/1.jpg"}, {"a/2.jpg"}, {"b/c/3.jpg"}, {"4.jpg"}});
    // Every spread in double mode is shown, then every page in single mode, including pages in the
    // nested folders a/ and b/c/.
    for (int i = 0; i < comic->PageCount(); i += 2)
        comic->SetPageIndex(i);
    Single();
    for (int i = 1; i <= comic->PageCount(); ++i) {
        comic->SetPageIndex(i);
        EXPECT_FALSE(Near(comic->Pixel(100, 20), kWhite)) << "page " << i << " was shown";
    }
    // When the reading is done the pages folder must hold no entry, hidden ones included, and if
    // it does the entries are printed.
    const QDir pages(PagesTempFolder());
    const auto all = QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden;
    EXPECT_TRUE(pages.isEmpty(all)) << pages.entryList(all).join(u' ').toStdString();
}

TEST_F(ComicOnBoard, PageOfTheSameNameFromAnotherArchiveIsNeverShown) {
    comic->SetComicBook(
        MakeComic(box, QStringLiteral("first.cbr"), {{"1.jpg", 200, 100, Qt::green}}));
    std::vector<ArchiveItem> items = {ArchiveItem::File(QStringLiteral("1.jpg"), QByteArray("x"))};
    QByteArray rar = WriteRar(RarFormat::Rar4, items);
    // The entry's one data byte sits just before the 7-byte end header: flip it so the data
    // no longer matches its checksum while every header stays sound.
    rar[rar.size() - 8] = char(rar[rar.size() - 8] ^ 0x55);
    comic->SetComicBook(box.Write(QStringLiteral("second.cbr"), rar));
    ASSERT_EQ(comic->PageCount(), 1);
    Single();
    comic->SetPageIndex(1);
    // The second archive's 1.jpg cannot be unpacked, so page 1 must not show the green 1.jpg held
    // from the first archive.
    EXPECT_FALSE(Near(comic->Pixel(100, 50), RGBColor(0, 255, 0)));
}

TEST_F(ComicOnBoard, UnshowablePagesAreNotPages) {
    Open(NumberedPages(2, 200, 100));
    const QByteArray jpeg = JpegBytes(200, 100, Qt::blue);
    // An encrypted picture, a symbolic link and a name that climbs out of the archive with ../
    // must each be refused as a page.
    const std::vector<ArchiveItem> unshowable = {
        ArchiveItem::EncryptedFile(QStringLiteral("1.jpg"), jpeg),
        ArchiveItem::Link(ArchiveItem::Kind::Symlink, QStringLiteral("2.jpg"),
                          QStringLiteral("/etc/passwd")),
        ArchiveItem::File(QStringLiteral("../3.jpg"), jpeg),
    };
    // Both RAR formats must refuse the same items in the same way.
    for (RarFormat format : {RarFormat::Rar4, RarFormat::Rar5}) {
        const ComicLoading& loading = comic->SetComicBook(box.Write(
            QStringLiteral("hostile%1.cbr").arg(int(format)), WriteRar(format, unshowable)));
        EXPECT_EQ(comic->PageCount(), 0);
        EXPECT_TRUE(comic->ComicBook().isEmpty());
        EXPECT_EQ(loading.state, ComicLoading::State::LoadingFailed);
        EXPECT_EQ(loading.problem, ComicProblem::Password)
            << "listed whole: its one picture is locked, the others are no pages";
    }

    std::vector<ArchiveItem> mixed = unshowable;
    mixed.push_back(ArchiveItem::File(QStringLiteral("9.jpg"), jpeg));
    comic->SetComicBook(box.Write(QStringLiteral("mixed.cbr"), WriteRar(RarFormat::Rar5, mixed)));
    // Adding one plain picture gives a comic of that one page after the blank, while the refused
    // items still count as no pages.
    EXPECT_EQ(comic->Pages(), (QStringList{kBlankPage, QStringLiteral("9.jpg")}));
    EXPECT_TRUE(Near(comic->Pixel(150, 20), RGBColor(0, 0, 255)));
}

TEST_F(ComicOnBoard, ReopeningTheComicOfBeforeAFailedOpenLoadsIt) {
    auto pages = NumberedPages(2, 100, 50);
    const QString good = MakeComic(box, QStringLiteral("good.cbr"), pages);
    comic->SetComicBook(good);
    // The failed open empties the widget, so opening good again counts as a new comic and loads,
    // instead of being skipped as the same path.
    comic->SetComicBook(box.Write(QStringLiteral("bad.cbr"), "not an archive"));
    ASSERT_EQ(comic->PageCount(), 0);
    comic->SetComicBook(good);
    EXPECT_EQ(comic->PageCount(), 2);
    EXPECT_EQ(comic->ComicBook(), good);
    EXPECT_TRUE(Near(comic->Pixel(150, 20), ToTColor(pages[0].colour)));
    comic->SetPageIndex(2);
    // Only this call's page change is recorded, because opening a comic raises none.
    EXPECT_EQ(changes, std::vector<int>{2}) << "and it takes input again";
}

TEST_F(ComicOnBoard, AShortPageAfterAScrolledTallPageIsOnScreen) {
    Open({{"1.jpg", 200, 400, Qt::red}, {"2.jpg", 200, 60, Qt::blue}});
    Single();
    comic->SetPageIndex(1);
    for (int i = 0; i < 5; ++i)
        t.host.Wheel(100, 50, true);
    // Page 1 is 400 tall in a widget 100 tall, so five 55-pixel steps (275) stay inside its
    // 300-pixel overflow.
    ASSERT_EQ(comic->ScrollOffset, -275);
    comic->SetPageIndex(2);
    // Page 2 is only 60 tall, so the offset goes back to 0 and the page shows from its top.
    EXPECT_EQ(comic->ScrollOffset, 0);
    EXPECT_TRUE(Near(comic->Pixel(100, 30), RGBColor(0, 0, 255)));
    EXPECT_TRUE(Near(t.host.FrontPixel(100, 30), RGBColor(0, 0, 255)));

    // Double mode: the spread is laid out anew after the mode switch, with the same rule.
    comic->SetComicBook(MakeComic(box, QStringLiteral("d.cbr"),
                                  {{"1.jpg", 200, 600, Qt::red},
                                   {"2.jpg", 200, 60, Qt::blue},
                                   {"3.jpg", 200, 60, Qt::blue}}));
    comic->SetDoublePage(true);
    for (int i = 0; i < 4; ++i)
        t.host.Wheel(100, 50, true);
    // Four steps would reach -220, but the 300-tall fitted page overflows by only 200, so the
    // offset clamps at -200.
    ASSERT_EQ(comic->ScrollOffset, -200); // page 1 fitted to 100 wide is 300 tall
    comic->SetPageIndex(2);
    // Index 2 shows pages 2 and 3, each 30 tall once fitted to 100 wide, so the offset returns to
    // 0 and page 2 is at the left.
    EXPECT_EQ(comic->ScrollOffset, 0);
    EXPECT_TRUE(Near(comic->Pixel(50, 10), RGBColor(0, 0, 255)));
}

TEST_F(ComicOnBoard, AHugeFittedPageShowsItsPlaceholder) {
    // A 16 x 16000 page passes the picture bounds, but fitted to the width it would not.
    comic->SetComicBook(MakeComic(box, QStringLiteral("strip.cbr"),
                                  {{"1.jpg", 16, 16000, Qt::red}, {"2.jpg", 100, 50, Qt::blue}}));
    ASSERT_EQ(comic->PageCount(), 2);
    // In double mode the right half is 100 wide, and the placeholder takes a page shape of 100 ×
    // 150.
    EXPECT_EQ(comic->RightPage().Rect().size(), QSize(100, 150))
        << "double: a page-shaped placeholder";
    EXPECT_EQ(comic->Pixel(105, 5), kPaper);

    Single();
    comic->SetPageIndex(1);
    // Single mode fits pages to the full 200 width, giving a 200 × 300 placeholder that leaves the
    // offset at 0 and does not lock input.
    EXPECT_EQ(comic->LeftPage().Width(), 200);
    EXPECT_EQ(comic->LeftPage().Height(), 300);
    EXPECT_EQ(comic->Pixel(5, 5), kPaper);
    EXPECT_EQ(comic->ScrollOffset, 0);
    EXPECT_FALSE(t.board.InputLocked);
    comic->SetPageIndex(2);
    EXPECT_TRUE(Near(comic->Pixel(50, 20), RGBColor(0, 0, 255)));
}

TEST_F(ComicOnBoard, SettleScrollEndsOnceThePageTopShows) {
    // Pages 4000 tall once fitted: 79 steps of 50 if the glide went by the page's height.
    Open({{"1.jpg", 200, 300}, {"2.jpg", 20, 400}, {"3.jpg", 20, 400}});
    Single();
    comic->SetPageIndex(1);
    t.host.ResetCounts();
    comic->SetPageIndex(2); // from the top of a page to the top of a page: nothing to glide
    // The paint count of a plain turn is the baseline against which the glide's extra paints are
    // counted.
    const int turnOnly = t.host.PaintCount();
    t.host.Wheel(100, 50, true);
    t.host.ResetCounts();
    comic->SetPageIndex(3); // 55 down: two steps of 50 reach the top
    EXPECT_EQ(comic->ScrollOffset, 0);
    // The glide is measured by the 55-pixel offset rather than the page's 4000-pixel height, so it
    // adds exactly two paints.
    EXPECT_EQ(t.host.PaintCount(), turnOnly + 2) << "not a step for every 50 pixels of the page";
}

namespace {

// Comics of 200 × 100 pages, one colour each: what a slot shows tells which file it came from.
std::vector<ComicPage> ColouredPages(const QStringList& names, const std::vector<QColor>& colours) {
    std::vector<ComicPage> pages;
    // names and colours are paired by index, and colours.at throws std::out_of_range if it is
    // shorter than names.
    for (qsizetype i = 0; i < names.size(); ++i)
        pages.push_back({names.at(i), 200, 100, colours.at(size_t(i))});
    return pages;
}

QByteArray ComicBytes(const std::vector<ComicPage>& pages) {
    std::vector<ArchiveItem> items;
    for (const ComicPage& p : pages)
        items.push_back(ArchiveItem::File(p.name, JpegBytes(p.width, p.height, p.colour)));
    return WriteRar(RarFormat::Rar4, items);
}

} // namespace

// A comic changed on disk while it was read showed pages of both files in one reading, kept
// the old page count, or showed the pages past a cut as blanks without a word: what was held
// and prepared ahead was keyed by the path alone.
TEST_F(ComicOnBoard, AComicChangedOnDiskIsNeverShownStaleOrMixed) {
    const Watchdog dog(std::chrono::seconds(120), "changed comics");
    const QStringList names{"1.jpg", "2.jpg", "3.jpg", "4.jpg"};
    const std::vector<QColor> before{Qt::red, Qt::green, Qt::blue, Qt::yellow};
    const std::vector<QColor> after{Qt::cyan, Qt::magenta, Qt::darkRed, Qt::darkGreen};
    struct Case {
        const char* what;
        std::function<bool(const QString&)> change;
        int pages; // after the change; 0: the comic is lost
        // What the turn to page 2, then back to page 1, shows: nothing given for a page the
        // cut left unreadable, which must at least not be the old page.
        std::optional<QColor> page2, page1;
    };
    const Case cases[] = {
        {"replaced by a comic with the same page names",
         [&](const QString& p) { return ReplaceFile(p, ComicBytes(ColouredPages(names, after))); },
         4, after[1], after[0]},
        {"replaced by a comic with other page names",
         [&](const QString& p) {
             return ReplaceFile(p, ComicBytes(ColouredPages({"a.jpg", "b.jpg", "c.jpg"}, after)));
         },
         3, after[1], after[0]},
        {"replaced by a comic with the same names and an older time",
         [&](const QString& p) {
             // With the same page names and an older file time, only the contents tell the new
             // file from the old one.
             return ReplaceFile(p, ComicBytes(ColouredPages(names, after)), 3600);
         },
         4, after[1], after[0]},
        // The pages past the cut are no pages any more; the one it went through cannot be
        // unpacked.
        {"cut short in its second page",
         [](const QString& p) { return TruncateFile(p, QFileInfo(p).size() / 2); }, 2, std::nullopt,
         before[0]},
        {"cut short before its first page", [](const QString& p) { return TruncateFile(p, 30); }, 0,
         std::nullopt, std::nullopt},
        {"deleted", [](const QString& p) { return QFile::remove(p); }, 0, std::nullopt,
         std::nullopt},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The fixture's lost list lasts across the whole loop, so it is cleared for each case.
        lost.clear();
        // Each case writes to a new path so that no case reopens a comic held over from the case
        // before.
        const QString path = box.Write(QStringLiteral("comics/changed%1.cbr").arg(n++),
                                       ComicBytes(ColouredPages(names, before)));
        comic->SetComicBook(path);
        Single();
        comic->SetPageIndex(1);
        ASSERT_TRUE(Near(comic->Pixel(100, 50), ToTColor(before[0])));
        // Page 2 of the old file is prepared ahead and held for the turn.
        ASSERT_TRUE(SpinUntil([&] { return !comic->Preparing(); }));
        // Exactly one spread, page 2, is prepared ahead of the turn before the file changes.
        ASSERT_EQ(comic->PreparedSpreads(), 1);

        // The file changes only after page 2 was prepared, so the turn must notice that the file
        // differs and must not show what was prepared.
        ASSERT_TRUE(c.change(path));
        comic->SetPageIndex(2);
        // A count of 0 means the file was deleted or cut before its first page: the widget drops
        // the comic, reports it once through onComicLost and shows only background.
        if (c.pages == 0) {
            EXPECT_EQ(lost, QStringList{path}) << "said once, naming the file";
            EXPECT_EQ(comic->PageCount(), 0);
            EXPECT_TRUE(comic->ComicBook().isEmpty());
            EXPECT_EQ(comic->Pixel(100, 50), kWhite) << "nothing of the old file stays on show";
        } else {
            EXPECT_TRUE(lost.isEmpty());
            EXPECT_EQ(comic->ComicBook(), path);
            EXPECT_EQ(comic->PageCount(), c.pages);
            EXPECT_EQ(comic->PageIndex(), 2) << "the page turned to, in the new file";
            EXPECT_FALSE(Near(comic->Pixel(100, 50), ToTColor(before[1])))
                << "not page 2 prepared from the old file";
            // page2 is empty when the cut left page 2 unreadable, and then only the earlier check
            // that it is not the old page 2 applies.
            if (c.page2) {
                EXPECT_TRUE(Near(comic->Pixel(100, 50), ToTColor(*c.page2)))
                    << "page 2 of the new file";
            }
            // Turning back must show page 1 of the new file; in the cut case that is still
            // before[0], since the cut leaves page 1 whole.
            comic->SetPageIndex(1);
            EXPECT_TRUE(Near(comic->Pixel(100, 50), ToTColor(*c.page1)))
                << "page 1 of the new file, not the one kept for a turn back";
        }
        // Double mode is switched back on so that the next case opens the way the fixture expects.
        comic->SetDoublePage(true);
    }
}

// Replaced and opened again by its path, a comic showed the old file's pages and page count:
// the same path counted as the comic already open.
TEST_F(ComicOnBoard, AReplacedComicOpenedAgainByItsPathShowsTheNewFile) {
    const QString path =
        box.Write(QStringLiteral("comics/again.cbr"),
                  ComicBytes(ColouredPages({"1.jpg", "2.jpg"}, {Qt::red, Qt::green})));
    // The comic opens at page 2, and the green pixel shows it is the second page.
    comic->SetComicBook(path, 2, false);
    ASSERT_TRUE(Near(comic->Pixel(100, 50), RGBColor(0, 255, 0)));
    // A second open of the unchanged file at page 1 is ignored, so page 2 stays on show.
    comic->SetComicBook(path, 1, false);
    EXPECT_EQ(comic->PageIndex(), 2) << "the same file is not opened again";

    // The replacement has three pages and an older file time, yet the same path must now open as a
    // new file.
    ASSERT_TRUE(ReplaceFile(
        path,
        ComicBytes(ColouredPages({"1.jpg", "2.jpg", "3.jpg"}, {Qt::blue, Qt::cyan, Qt::yellow})),
        3600));
    // This open is honoured: the file has three pages and shows page 2 of the new file in cyan.
    comic->SetComicBook(path, 2, false);
    EXPECT_EQ(comic->PageCount(), 3);
    EXPECT_EQ(comic->PageIndex(), 2);
    EXPECT_TRUE(Near(comic->Pixel(100, 50), RGBColor(0, 255, 255)));
}
