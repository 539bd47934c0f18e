// The library screen: its children, and how it fills the shelves from a book list.
#include "library/LibraryGroup.h"

#include "ShelfFixtures.h"
#include "library/BookList.h"
#include "library/CoverThumbnails.h"
#include "support/FailureReason.h"
#include "support/FileChanges.h"
#include "support/LibarchiveWriter.h"
#include "support/Watchdog.h"
#include "widgets/WidgetTree.h"

#include <QFile>
#include <functional>
#include <gtest/gtest.h>

namespace {

constexpr TColor kShelf = 0x204060;

struct LibraryScreen : ::testing::Test {
    Sandbox box;
    // skin is built from box, and members are set up in the order they are declared, so it must
    // stay below box.
    SkinTilePictures skin{box};
    PaintLogBoard t{950, 725};
    // screen does not own the widget, because the board owns it after Add.
    // PagesFollowTheNumberOfLines sets screen back to nullptr after removing the widget, so the
    // next round of its loop runs SetUp again.
    TLibraryGroup* screen = nullptr;
    // loads counts how many times onLoadBooks was raised. The tests compare it before and after
    // each LoadBookList to see which loads count as a change of list.
    int loads = 0;

    void SetUp() override {
        auto library = std::make_unique<TLibraryGroup>();
        // The shelves get a 16×16 picture filled with kShelf. Any shelf pixel that no cover hides
        // therefore reads back as kShelf, which NewShelfPictureRendersTheTilesAgain relies on.
        library->Shelves->SetBackgroundPicture(
            WriteSolidPicture(box, "Data/JR1.bmp", 16, 16, kShelf), false);
        library->onLoadBooks = [this](TWidget* sender) {
            EXPECT_EQ(sender, screen);
            ++loads;
        };
        // Add takes ownership of the group and returns a raw pointer to it, which is kept in
        // screen.
        screen = t.board.Add(std::move(library));
        // The screen is sized to the whole 950×725 board. The places checked in
        // ChildrenStandInTheirOrderAtTheirPlaces are the ones after this resize.
        screen->Resize(950, 725);
    }

    // Tiles are numbered from 1 as on the shelves, so Tile(1) is Tiles[0]. Tile(0) would wrap
    // size_t(-1) to the largest index, and at() does not accept it.
    TBookWidget& Tile(int n) const { return *screen->Shelves->Tiles.at(size_t(n - 1)); }
    // Visible() returns a bool, which adds as 0 or 1, so the sum is the number of shown tiles.
    int VisibleTiles() const {
        int visible = 0;
        for (const TBookWidget* tile : screen->Shelves->Tiles)
            visible += tile->Visible();
        return visible;
    }
    // Header and entries "Name 2", "Name 3", … up to line `count`: list names, no files.
    static QStringList NamedLines(int count, const QString& header = QStringLiteral("favorites")) {
        QStringList lines{header};
        for (int n = 2; n <= count; ++n)
            lines << QStringLiteral("Name %1").arg(n);
        return lines;
    }
    QString Data(const char* name) const { return box.Path(QStringLiteral("Data/") + name); }
    // Loads the list, then lets the covers its shelves lack be made and shown.
    void LoadWithCovers(const QString& list) {
        // LoadBookList returns while covers may still be made elsewhere. The spin waits until
        // MakingCovers() turns false.
        screen->LoadBookList(list);
        // An ASSERT inside a void helper returns only from this helper. The calling test goes on
        // after a timeout, but it has already been marked failed.
        ASSERT_TRUE(SpinUntil([this] { return !screen->MakingCovers(); }));
    }
    // What the window shows in the middle of tile n.
    TColor OnWindow(int n) const {
        // The position is taken on the board, so this reads what the window really shows. For tile
        // 2 at board (328, 65), the 138×192 tile is sampled at (397, 161).
        const QPoint at = BoardPosition(&Tile(n)).Position;
        return t.host.FrontPixel(at.x() + Tile(n).Width() / 2, at.y() + Tile(n).Height() / 2);
    }
};

// Channels within a JPEG's tolerance.
bool Near(TColor a, TColor b) {
    // Each channel may differ by up to 24. For example, 0x2060C0 and 0x2C58B0 differ by 12, 8 and
    // 16 per byte, so they count as near.
    auto d = [](int x, int y) { return std::abs(x - y); };
    return d(RedOf(a), RedOf(b)) <= 24 && d(GreenOf(a), GreenOf(b)) <= 24 &&
           d(BlueOf(a), BlueOf(b)) <= 24;
}

} // namespace

// The order of the children array is the order Children() must hold, from Background first to
// EditorButton last. Rects are taken after the fixture's Resize.
TEST_F(LibraryScreen, ChildrenStandInTheirOrderAtTheirPlaces) {
    struct Child {
        const TWidget* widget;
        QRect place;
        bool transparent;
    };
    const Child children[] = {
        {screen->Background, {0, 0, 950, 725}, false},
        {screen->Shelves, {178, 50, 738, 613}, true},
        {screen->TopBar, {0, 0, 950, 35}, false},
        {screen->BottomBar, {2, 690, 950, 35}, false},
        {screen->HelpButton, {152, 4, 58, 26}, true},
        {screen->OpenButton, {7, 4, 58, 26}, true},
        {screen->PageSlider, {445, 694, 195, 35}, true},
        {screen->PageLabel, {660, 690, 159, 32}, true},
        {screen->EditorButton, {79, 4, 58, 26}, true},
    };
    // This is an ASSERT, so a wrong count stops the test before the loop indexes past the shorter
    // list.
    ASSERT_EQ(screen->Children().size(), std::size(children));
    for (size_t i = 0; i < std::size(children); ++i) {
        const TWidget& w = *screen->Children()[i].Widget;
        EXPECT_EQ(&w, children[i].widget) << "child " << i;
        EXPECT_EQ(QRect(w.X(), w.Y(), w.Width(), w.Height()), children[i].place) << "child " << i;
        EXPECT_EQ(w.TransparentWidget(), children[i].transparent) << "child " << i;
        // EditorButton is the only child with a WidgetName; every other child's name must be
        // empty.
        EXPECT_EQ(w.WidgetName, &w == screen->EditorButton ? "FolderEdit" : "") << "child " << i;
    }
    EXPECT_EQ(screen->TopBar->TileFile(), Data("bar1.bmp"));
    EXPECT_EQ(screen->BottomBar->TileFile(), Data("bar1.bmp"));
    EXPECT_EQ(screen->HelpButton->BaseFile(), Data("b_back.bmp"));
    EXPECT_EQ(screen->HelpButton->HoverFile(), Data("b_back1.bmp"));
    EXPECT_EQ(screen->OpenButton->BaseFile(), Data("folder_open.bmp"));
    EXPECT_EQ(screen->EditorButton->BaseFile(), Data("folderedit.bmp"));
    EXPECT_EQ(screen->EditorButton->HoverFile(), Data("folderedit1.bmp"));
    EXPECT_EQ(screen->PageSlider->Track->JpgBmpOrPngFile(), Data("SliderBase.bmp"));
    EXPECT_EQ(screen->PageSlider->Slider->SliderFile(), Data("slider1.bmp"));
    // Before any list is paged, the slider has a range ending at 100 and sits at 0.
    EXPECT_EQ(screen->PageSlider->Slider->Max(), 100);
    EXPECT_EQ(screen->PageSlider->Slider->Position(), 0);

    const TLabelWidget& label = *screen->PageLabel;
    EXPECT_EQ(label.Text(), "0");
    EXPECT_EQ(label.FontName(), "Times New Roman");
    EXPECT_EQ(label.FontSize(), 24);
    EXPECT_FALSE(label.Bold() || label.Italic() || label.Underline() || label.AutoSize());
    EXPECT_EQ(label.FontColor(), RGBColor(166, 202, 240));
    EXPECT_EQ(label.BGColor(), 0xFFFFFFu);

    // A new screen names the main list and page 0. LinkTiles stays null until AttachLinkTiles
    // gives it a group.
    EXPECT_EQ(screen->BookListFile(), "Library/main.bks");
    EXPECT_EQ(screen->libraryIndex(), 0);
    EXPECT_EQ(screen->LinkTiles, nullptr);
}

TEST_F(LibraryScreen, ShelvesHoldTheirBackgroundThenFifteenHiddenTiles) {
    const TBooksGroup& shelves = *screen->Shelves;
    // 16 children are the shelf background plus the 15 tiles, with the background first so it is
    // drawn under them.
    ASSERT_EQ(shelves.Children().size(), 16u);
    EXPECT_EQ(shelves.Children()[0].Widget.get(), shelves.Background);
    EXPECT_EQ(shelves.Background->Rect(), QRect(0, 0, 748, 600));
    EXPECT_EQ(QPoint(shelves.Background->X(), shelves.Background->Y()), QPoint(0, 0));
    EXPECT_FALSE(shelves.Background->TransparentWidget());
    EXPECT_EQ(shelves.Background->EdgeRadius(), 0);
    for (int n = 1; n <= 15; ++n) {
        const TBookWidget& tile = Tile(n);
        EXPECT_EQ(shelves.Children()[size_t(n)].Widget.get(), &tile);
        // Tiles run five to a row, 150 apart, and rows are 195 apart below a 15 margin. For
        // example, tile 7 sits in column (7−1)%5 = 1 and row (7−1)/5 = 1, so it is at (150, 210).
        EXPECT_EQ(QPoint(tile.X(), tile.Y()), QPoint(150 * ((n - 1) % 5), 15 + 195 * ((n - 1) / 5)))
            << "tile " << n;
        EXPECT_EQ(tile.Rect().size(), QSize(138, 192));
        EXPECT_FALSE(tile.Visible());
        // The most room a cover may take is 115×160. The list thumbnails written elsewhere in
        // these tests have the same size.
        EXPECT_EQ(tile.maxWidth, 115);
        EXPECT_EQ(tile.maxHeight, 160);
        EXPECT_TRUE(tile.ComicBook.isEmpty());
    }
}

// Each case loads a fresh list on page 0, asks for one page, and checks which page stands and what
// it shows. Pages hold 15 lines, counting the header.
TEST_F(LibraryScreen, PagesFollowTheNumberOfLines) {
    struct Case {
        int lines;
        int page;          // asked for after page 0
        int shown;         // the page shown afterwards
        int visibleTiles;  // on that page
        const char* first; // what its first tile stands for
    };
    const Case cases[] = {
        {1, 1, 0, 1, "favorites"},   // the header alone: the favourites tile
        {15, 1, 0, 15, "favorites"}, // one page: page 1 is refused
        {16, 1, 1, 1, "Name 16"},
        {29, 1, 1, 14, "Name 16"},   // 29 / 15 truncates to 1, yet page 1 exists
        {30, 2, 0, 15, "favorites"}, // page 2 would be empty
        {30, -1, 0, 15, "favorites"},
    };
    for (const Case& c : cases) {
        if (!screen) SetUp();
        WriteList("main", NamedLines(c.lines));
        screen->LoadBookList(kMainListFile);
        // Page 0 shows one tile per line, up to 15. For example, 16 lines show 15 tiles before
        // paging.
        EXPECT_EQ(VisibleTiles(), std::min(c.lines, 15)) << c.lines;
        EXPECT_EQ(screen->BookCount(), c.lines);
        screen->SetlibraryIndex(c.page);
        EXPECT_EQ(screen->libraryIndex(), c.shown) << c.lines << " lines, page " << c.page;
        EXPECT_EQ(VisibleTiles(), c.visibleTiles) << c.lines << " lines, page " << c.page;
        EXPECT_EQ(Tile(1).ComicBook, c.first) << c.lines << " lines, page " << c.page;
        for (int n = 1; n <= 15; ++n)
            EXPECT_EQ(Tile(n).Visible(), n <= c.visibleTiles) << c.lines << " lines, tile " << n;
        // The screen leaves the board so the next case starts from a new group, not from the one
        // whose list and page were just changed.
        t.board.RemoveWidget(screen);
        screen = nullptr;
    }
}

// The shelf slider has a place for each page that holds a line, and no more: the last page
// of every list is the one SetlibraryIndex still shows.
TEST_F(LibraryScreen, LastPageIsTheLastThatHoldsALine) {
    // All cases fit last = (lines − 1) / 15. For example, 3016 lines give 3015 / 15 = 201, and
    // 3015 lines give 3014 / 15 = 200.
    struct Case {
        int lines, last;
    };
    for (const Case c : {Case{1, 0}, Case{15, 0}, Case{16, 1}, Case{30, 1}, Case{31, 2},
                         Case{3015, 200}, Case{3016, 201}}) {
        WriteList("main", NamedLines(c.lines));
        screen->LoadBookList(kMainListFile);
        EXPECT_EQ(screen->LastPage(), c.last) << c.lines << " lines";
        screen->SetlibraryIndex(c.last);
        EXPECT_EQ(screen->libraryIndex(), c.last) << c.lines << " lines";
        // Asking one page past the last is refused and leaves the shown page as it was.
        screen->SetlibraryIndex(c.last + 1);
        EXPECT_EQ(screen->libraryIndex(), c.last) << c.lines << " lines: no page beyond";
        // This returns to page 0 before the next case loads its list.
        screen->SetlibraryIndex(0);
    }
}

TEST_F(LibraryScreen, EachEntryKindShowsItsPictureAndCaption) {
    const QString book = WriteComic(box, "Issue 7.cbr");
    WriteSolidPicture(box, "Library/Space Opera-fol.jpg", 115, 160, 0x123456);
    const QString gone = box.Path("comics/Gone 3.cbr");
    // The lines are the header, a list name padded with a space and a tab, a list with no
    // thumbnail, the main list named in capitals, an existing book, a missing book, the favourites
    // named with a capital, an empty line and a relative path. The tiles show the padded name
    // trimmed, and both favourites spellings and "MAIN" without a caption.
    WriteList("main", {"favorites", "  Space Opera\t", "New List", "MAIN", book, gone, "Favorites",
                       "", "../../outside"});
    LoadWithCovers(kMainListFile);

    struct Expected {
        QString comicBook, text, picture, title;
    };
    const Expected expected[] = {
        {"favorites", "", Data("favorites.jpg"), ""},
        {"Space Opera", "Space Opera", box.Path("Library/Space Opera-fol.jpg"), ""},
        {"New List", "New List", Data("folder.jpg"), ""},
        {"MAIN", "", Data("main.jpg"), ""},
        // The cover, made on the way; the title shows while the pointer rests on it.
        {book, "", box.Path("Library/Issue 7.jpg"), "Issue 7"},
        {gone, "Gone 3.cbr", Data("error_FileNotFound.jpg"), ""},
        {"Favorites", "", Data("favorites.jpg"), ""},
        {"", "", Data("folder.jpg"), ""},
        {"../../outside", "../../outside", Data("folder.jpg"), ""},
    };
    for (size_t i = 0; i < std::size(expected); ++i) {
        const TBookWidget& tile = Tile(int(i) + 1);
        EXPECT_TRUE(tile.Visible()) << i;
        EXPECT_EQ(tile.ComicBook, expected[i].comicBook) << "tile " << i + 1;
        EXPECT_EQ(tile.Text, expected[i].text) << "tile " << i + 1;
        EXPECT_EQ(tile.BookCoverImage(), expected[i].picture) << "tile " << i + 1;
        EXPECT_EQ(tile.HoverText, expected[i].title) << "tile " << i + 1;
    }
    // The cover is written into Library under the book's base name, "Issue 7.jpg".
    EXPECT_TRUE(QFileInfo::exists(box.Path("Library/Issue 7.jpg")));
    // The list has nine lines, so the tenth tile stays hidden.
    EXPECT_FALSE(Tile(10).Visible());
}

// The cover maker reads a book's ComicInfo.xml as it unpacks the cover: the tile's title says
// what the comic says once its cover comes, and again from the cover alone at the next load.
TEST_F(LibraryScreen, ATileTitleSaysWhatTheComicInfoSaysOnceItsCoverIsMade) {
    // Both comics get the same one-page 40×60 JPEG, so only their ComicInfo.xml differs.
    const QByteArray page = SolidJpegBytes(40, 60, 0x2060C0);
    // The Series and Number fields are joined into the title "Night Watch #3".
    const QString tagged = box.Write(
        "comics/nw-003.cbz",
        WriteZip({ArchiveItem::File("01.jpg", page),
                  ArchiveItem::File("ComicInfo.xml", "<ComicInfo><Series>Night Watch</Series>"
                                                     "<Number>3</Number></ComicInfo>")}));
    // The XML here breaks off inside Series. The title then falls back to the file's base name,
    // while the cover is still made from the page.
    const QString damaged =
        box.Write("comics/Damaged Info.cbz",
                  WriteZip({ArchiveItem::File("01.jpg", page),
                            ArchiveItem::File("ComicInfo.xml", "<ComicInfo><Series>Cut")}));
    WriteList("main", {"favorites", tagged, damaged});
    // The same checks run twice: first while the covers are made, then with them already in
    // Library.
    for (const char* load : {"covers made", "covers kept"}) {
        SCOPED_TRACE(load);
        LoadWithCovers(kMainListFile);
        EXPECT_EQ(Tile(2).HoverText, "Night Watch #3");
        EXPECT_EQ(Tile(2).BookCoverImage(), box.Path("Library/nw-003.jpg"));
        EXPECT_EQ(Tile(3).HoverText, "Damaged Info") << "the file name, and the cover all the same";
        EXPECT_EQ(Tile(3).BookCoverImage(), box.Path("Library/Damaged Info.jpg"));
    }
}

// Two books with like covers could not be told apart: each tile says its title once zoomed.
// Two books without a cover share the "no cover" picture, so the tile that keeps its picture
// for the next book must be drawn again with the new title.
TEST_F(LibraryScreen, BooksWithTheSameCoverShowTheirOwnTitlesWhenZoomed) {
    // Neither file is an archive, so both books end on the "no cover" picture.
    const QString first = box.Write("comics/Saga v1.cbz", "no archive, no cover");
    const QString second = box.Write("comics/Saga.v2.cbr", "no archive, no cover");
    WriteList("main", {"favorites", first});
    LoadWithCovers(kMainListFile);
    ASSERT_EQ(Tile(2).BookCoverImage(), Data("nocover.jpg"));
    EXPECT_EQ(Tile(2).HoverText, "Saga v1");
    // Frame 0 is the tile at rest with no caption, and frame 15 carries the title. The later
    // comparison uses that frame.
    EXPECT_TRUE(Tile(2).CaptionOfFrame(0).isEmpty()) << "the cover alone at rest";
    EXPECT_EQ(Tile(2).CaptionOfFrame(15), "Saga v1");
    // The zoomed frame is kept so it can be compared with the one drawn for the second book.
    const QImage zoomed = Tile(2).Frame(15).Image();

    WriteList("main", {"favorites", second});
    LoadWithCovers(kMainListFile);
    ASSERT_EQ(Tile(2).BookCoverImage(), Data("nocover.jpg"));
    // Only the last suffix is cut from "Saga.v2.cbr", leaving "Saga.v2".
    EXPECT_EQ(Tile(2).CaptionOfFrame(15), "Saga.v2");
    EXPECT_NE(Tile(2).Frame(15).Image(), zoomed) << "drawn again with the new title";
}

TEST_F(LibraryScreen, MissingBookKeepsItsPathSoAClickCanNameIt) {
    const QString gone = box.Path("comics/Gone.cbr");
    WriteList("main", {"favorites", gone});
    screen->LoadBookList(kMainListFile);
    // The tile keeps the whole path of the missing book, and IsBookEntry still takes it for a
    // book.
    EXPECT_EQ(Tile(2).ComicBook, gone) << "not the empty name, which would open a list \"\"";
    EXPECT_TRUE(IsBookEntry(Tile(2).ComicBook));
    EXPECT_EQ(Tile(2).Text, "Gone.cbr");
}

TEST_F(LibraryScreen, BookThatGivesNoCoverShowsTheNoCoverPictureNotTheLastBooks) {
    const QString good = WriteComic(box, "Good.cbr");
    // The three failing books are an empty RAR4 archive, a file that is no archive, and a book
    // whose cover in Library exists but does not decode.
    const QString empty = box.Write("comics/Empty.cbr", WriteRar(RarFormat::Rar4, {}));
    const QString garbage = box.Write("comics/Garbage.cbr", "not an archive at all");
    box.Write("Library/Broken.jpg", "a cover file that does not decode");
    const QString broken = box.Write("comics/Broken.cbr", "its cover exists but is broken");
    for (const QString& book : {empty, garbage, broken}) {
        WriteList("main", {"favorites", good});
        LoadWithCovers(kMainListFile);
        ASSERT_EQ(Tile(2).BookCoverImage(), box.Path("Library/Good.jpg"));
        WriteList("main", {"favorites", book});
        LoadWithCovers(kMainListFile);
        EXPECT_EQ(Tile(2).ComicBook, book);
        EXPECT_EQ(Tile(2).BookCoverImage(), Data("nocover.jpg")) << book.toStdString();
        EXPECT_TRUE(Tile(2).Text.isEmpty());
    }
}

// A damaged cover kept the tile on the "no cover" picture for good, and a Library that could
// not take covers (here a folder in the cover's place) gave every book "no page to show".
TEST_F(LibraryScreen, DamagedOrUnsavableCoverStillShowsTheBooksFirstPage) {
    // damage runs before each load. inLibrary tells whether the picture shown is expected to be
    // the cover file in Library.
    struct Case {
        const char* what;
        std::function<void()> damage;
        bool inLibrary;
    };
    const Case cases[] = {
        {"damaged cover", [&] { box.Write("Library/Book.jpg", "not a picture any more"); }, true},
        {"Library cannot take it",
         [&] {
             // The cover file from the first case is removed first, so the folder can take its
             // path. No cover file can then be written there.
             QFile::remove(box.Path("Library/Book.jpg"));
             QDir().mkpath(box.Path("Library/Book.jpg"));
         },
         false},
    };
    // The lambdas capture box by reference and run only in the loop, after this book and its first
    // page exist.
    const QString book = WriteComic(box, "Book.cbr", 0x2060C0);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.damage();
        WriteList("main", {"favorites", book});
        LoadWithCovers(kMainListFile);
        const QString shown = Tile(2).BookCoverImage();
        EXPECT_NE(shown, Data("nocover.jpg"));
        EXPECT_EQ(shown == box.Path("Library/Book.jpg"), c.inLibrary) << shown.toStdString();
        // The middle of the tile's image must come from the book's first page, which is filled
        // with 0x2060C0, matched channel by channel within 24 as Near does.
        const QColor middle = Tile(2).Image().pixelColor(Tile(2).Width() / 2, Tile(2).Height() / 2);
        EXPECT_NEAR(middle.blue(), 0x20, 24);
        EXPECT_NEAR(middle.green(), 0x60, 24);
        EXPECT_NEAR(middle.red(), 0xC0, 24);
    }
}

TEST_F(LibraryScreen, TwoListsOnTheSameTileOfConsecutivePagesShowTheirOwnNames) {
    QStringList lines = NamedLines(17);
    lines[1] = QStringLiteral("Alpha");
    lines[16] = QStringLiteral("Beta");
    WriteList("main", lines);
    screen->LoadBookList(kMainListFile);
    ASSERT_EQ(Tile(2).Text, "Alpha");
    const QImage alpha = Tile(2).Image();

    screen->SetlibraryIndex(1);
    ASSERT_EQ(Tile(2).Text, "Beta");
    EXPECT_EQ(Tile(2).BookCoverImage(), Data("folder.jpg")) << "the same picture";
    EXPECT_NE(Tile(2).Image(), alpha) << "yet drawn again with the new caption";

    screen->SetlibraryIndex(0);
    // Coming back to page 0 draws "Alpha" exactly as before.
    EXPECT_EQ(Tile(2).Image(), alpha);
}

TEST_F(LibraryScreen, ListThumbnailOnlyForUserListsWithFourCovers) {
    // The header and four books whose 115×160 covers already exist in Library make five lines.
    QStringList books{"main"};
    for (const char* name : {"A", "B", "C", "D"}) {
        books << box.Path(QStringLiteral("comics/%1.cbr").arg(name));
        WriteSolidPicture(box, QStringLiteral("Library/%1.jpg").arg(name), 115, 160, 0x336699);
    }
    struct Case {
        QString list;
        QString header;
        bool made;
    };
    // Only the list's own name decides: "Space Opera" gets a thumbnail, while "main", "favorites"
    // and "MAIN" do not, whatever their header.
    for (const Case& c : {Case{"Space Opera", "main", true}, Case{"main", "favorites", false},
                          Case{"favorites", "main", false}, Case{"MAIN", "favorites", false}}) {
        QStringList lines = books;
        lines[0] = c.header;
        const QString file = WriteList(c.list, lines);
        screen->LoadBookList(file);
        EXPECT_EQ(QFileInfo::exists(box.Path("Library/" + c.list + "-fol.jpg")), c.made)
            << c.list.toStdString();
    }
    // mid(0, 4) keeps the header and the books A, B and C, so only three covers are there to join.
    QStringList four = books.mid(0, 4);
    screen->LoadBookList(WriteList("Short", four));
    EXPECT_FALSE(QFileInfo::exists(box.Path("Library/Short-fol.jpg"))) << "only 4 lines";
}

TEST_F(LibraryScreen, ListThumbnailIsMadeBeforeTheTilesLookForIt) {
    // A user list whose four covers exist shows its new thumbnail at once on a list that
    // names it.
    QStringList books{"main"};
    for (const char* name : {"A", "B", "C", "D"}) {
        books << box.Path(QStringLiteral("comics/%1.cbr").arg(name));
        WriteSolidPicture(box, QStringLiteral("Library/%1.jpg").arg(name), 115, 160, 0x336699);
    }
    // Loading the user list writes its -fol.jpg. The main list, loaded next, finds the thumbnail
    // for its "Space Opera" tile.
    screen->LoadBookList(WriteList("Space Opera", books));
    WriteList("main", {"favorites", "Space Opera"});
    screen->LoadBookList(kMainListFile);
    EXPECT_EQ(Tile(2).BookCoverImage(), box.Path("Library/Space Opera-fol.jpg"));
}

TEST_F(LibraryScreen, LoadingAnotherListRaisesOnLoadBooks) {
    WriteList("main", NamedLines(3));
    WriteList("favorites", NamedLines(2, "main"));
    struct Step {
        QString file;
        int loads; // raised so far
    };
    // loads rises only when the list's name changes. Loading favourites twice raises the event
    // once.
    for (const Step& s : {Step{kMainListFile, 0}, // the screen starts on the main list
                          Step{kFavoritesListFile, 1}, Step{kFavoritesListFile, 1},
                          Step{"library/favorites.bks", 2}, // compared with case
                          Step{kMainListFile, 3}}) {
        screen->LoadBookList(s.file);
        EXPECT_EQ(loads, s.loads) << s.file.toStdString();
        EXPECT_EQ(screen->BookListFile(), s.file);
    }
}

// A missing list takes over the name, but the tiles and lines of the list held before stay.
TEST_F(LibraryScreen, MissingListShowsTheHeldLinesUnderItsName) {
    WriteList("main", NamedLines(3));
    screen->LoadBookList(kMainListFile);
    for (const QString& file : {QStringLiteral("Library/Gone.bks"), QStringLiteral("../Gone.bks"),
                                QStringLiteral("Library/../../Gone.bks")}) {
        const int before = loads;
        screen->LoadBookList(file);
        EXPECT_EQ(screen->BookListFile(), file);
        EXPECT_EQ(loads, before + 1);
        EXPECT_EQ(screen->BookCount(), 3);
        EXPECT_EQ(Tile(3).ComicBook, "Name 3");
    }
    // A later book is written under the new name with the held lines.
    screen->LoadBookList(QStringLiteral("Library/Gone.bks"));
    // AddBookToList writes the held lines, then the new book, into a file under the new name.
    ASSERT_TRUE(screen->AddBookToList("/comics/New.cbr"));
    EXPECT_EQ(ReadBookList(box.Path("Library/Gone.bks")),
              QStringList({"favorites", "Name 2", "Name 3", "/comics/New.cbr"}));
    // This name lies outside Library, so adding to it is refused with the reason checked.
    screen->LoadBookList(QStringLiteral("../Gone.bks"));
    EXPECT_TRUE(FailedWith(screen->AddBookToList("/comics/Other.cbr"), "not a list of the library"))
        << "never outside Library";
}

TEST_F(LibraryScreen, NothingHeldNothingChanges) {
    // With nothing held yet, a missing list changes neither the name nor the tiles, and raises no
    // event.
    screen->LoadBookList(QStringLiteral("Library/Gone.bks"));
    EXPECT_EQ(screen->BookListFile(), kMainListFile);
    EXPECT_EQ(loads, 0);
    EXPECT_EQ(VisibleTiles(), 0);
    screen->SetlibraryIndex(0);
    // With no lines held there is no page 1, so the page stays 0.
    screen->SetlibraryIndex(1);
    EXPECT_EQ(screen->libraryIndex(), 0);
}

TEST_F(LibraryScreen, PageChangeReloadsTheFileAndTheSamePageDoesNothing) {
    WriteList("main", NamedLines(20));
    screen->LoadBookList(kMainListFile);
    WriteList("main", NamedLines(20, "changed"));
    // Asking for the page already shown reads nothing, so tile 1 still shows the old header.
    screen->SetlibraryIndex(0);
    EXPECT_EQ(Tile(1).ComicBook, "favorites") << "the same page: not reloaded";
    screen->SetlibraryIndex(1);
    // Leaving page 0 and coming back reads the file again, so the new header shows.
    screen->SetlibraryIndex(0);
    EXPECT_EQ(Tile(1).ComicBook, "changed") << "another page: the file is read again";
}

TEST_F(LibraryScreen, AddBookToListWritesOnceAndLeavesTheTiles) {
    WriteList("main", NamedLines(2));
    screen->LoadBookList(kMainListFile);
    EXPECT_TRUE(screen->AddBookToList("/comics/A.cbr"));
    // A second identical path is not written again, yet the call still returns true.
    EXPECT_TRUE(screen->AddBookToList("/comics/A.cbr"));
    EXPECT_TRUE(screen->AddBookToList("/comics/a.cbr")); // differs in case: added
    EXPECT_EQ(ReadBookList(box.Path("Library/main.bks")),
              QStringList({"favorites", "Name 2", "/comics/A.cbr", "/comics/a.cbr"}));
    EXPECT_EQ(screen->BookCount(), 4);
    // BookCount follows the file's four lines, while the two shown tiles are left for the owner to
    // refill.
    EXPECT_EQ(VisibleTiles(), 2) << "the shelves are refilled by the owner";
}

TEST_F(LibraryScreen, NewShelfPictureRendersTheTilesAgain) {
    WriteList("main", NamedLines(2));
    screen->LoadBookList(kMainListFile);
    // The corner of tile 2's rest frame shows the shelf picture behind it, so a new shelf picture
    // must change this pixel.
    ASSERT_EQ(Tile(2).Frame(0).Pixel(0, 0), kShelf);
    screen->Shelves->SetBackgroundPicture(WriteSolidPicture(box, "Data/other.bmp", 8, 8, 0x00FF00),
                                          false);
    EXPECT_EQ(Tile(2).Frame(0).Pixel(0, 0), 0x00FF00u);
    EXPECT_EQ(Tile(2).Pixel(0, 0), 0x00FF00u);
    // The shelves start at (178, 50) and tile 2 at (150, 15) within them, so this board pixel is
    // tile 2's corner.
    EXPECT_EQ(t.board.Pixel(178 + 150, 50 + 15), 0x00FF00u) << "and the screen is recomposed";
}

TEST_F(LibraryScreen, SpeedReachesEveryTile) {
    // A single call on the shelves must set the delay on all 15 tiles.
    screen->Shelves->SetZoomDelay(7.5);
    for (const TBookWidget* tile : screen->Shelves->Tiles)
        EXPECT_EQ(tile->ZoomDelay, 7.5);
}

TEST_F(LibraryScreen, ResizeKeepsTheChildrensOwnSizesAndAttachedLinkTilesComeLast) {
    screen->Shelves->SetHeight(598); // as the root group lowers the shelves
    auto links = std::make_unique<TWidgetGroup>();
    TWidgetGroup* attached = screen->AttachLinkTiles(std::move(links));
    EXPECT_EQ(screen->LinkTiles, attached);
    EXPECT_EQ(screen->Children().back().Widget.get(), attached);
    EXPECT_EQ(QRect(attached->X(), attached->Y(), attached->Width(), attached->Height()),
              QRect(10, 50, 158, 600));
    // A second group replaces the first, so the count is the nine fixed children plus one link
    // group.
    screen->AttachLinkTiles(std::make_unique<TWidgetGroup>());
    EXPECT_EQ(screen->Children().size(), 10u) << "the first link group was replaced";

    screen->Resize(950, 725);
    EXPECT_EQ(screen->Shelves->Rect().size(), QSize(738, 598));
    EXPECT_EQ(screen->LinkTiles->Rect().size(), QSize(158, 600));
    EXPECT_EQ(screen->PageSlider->Rect().size(), QSize(195, 35));
}

// With 15 comics without covers on the shelves the window took seconds to appear: every cover
// was made on the user-interface thread while the shelves were drawn.
TEST_F(LibraryScreen, MissingCoversAreMadeOffTheUiThreadAfterTheShelvesShow) {
    // The watchdog bounds the run to 60 seconds in case cover making never ends.
    const Watchdog dog(std::chrono::seconds(60), "covers on a worker");
    const TColor colours[] = {0x2060C0, 0xC06020};
    const QString books[] = {WriteComic(box, "First.cbr", colours[0]),
                             WriteComic(box, "Second.cbr", colours[1])};
    WriteList("main", {"favorites", books[0], books[1]});
    // Both books lack covers, so the load returns with the covers still being made.
    screen->LoadBookList(kMainListFile);

    // The shelves are on the window at once, a stand-in where each cover is to come. Nothing
    // was made yet: covers are written on this thread, once the worker hands them over.
    EXPECT_TRUE(screen->MakingCovers());
    for (int n : {2, 3}) {
        EXPECT_EQ(Tile(n).BookCoverImage(), Data("covercoming.jpg")) << n;
        EXPECT_TRUE(Near(OnWindow(n), SkinTilePictures::kCoverComing)) << n;
    }
    EXPECT_EQ(Tile(2).HoverText, "First") << "the title tells the books apart meanwhile";
    EXPECT_FALSE(QFileInfo::exists(box.Path("Library/First.jpg")));

    ASSERT_TRUE(SpinUntil([this] { return !screen->MakingCovers(); }));
    for (int n : {2, 3}) {
        const QString name = n == 2 ? "First" : "Second";
        EXPECT_EQ(Tile(n).BookCoverImage(), box.Path("Library/" + name + ".jpg")) << n;
        // colours[n − 2] maps tile 2 to First's page colour and tile 3 to Second's.
        EXPECT_TRUE(Near(OnWindow(n), colours[n - 2])) << "the tile drawn again: " << n;
    }

    // Covers made are current: the next load shows them at once and makes nothing.
    screen->LoadBookList(kMainListFile);
    // The covers now exist, so this load starts no cover making.
    EXPECT_FALSE(screen->MakingCovers());
    EXPECT_EQ(Tile(2).BookCoverImage(), box.Path("Library/First.jpg"));
}

TEST_F(LibraryScreen, ACoverOfABookNoLongerOnShowGoesToNoTile) {
    const Watchdog dog(std::chrono::seconds(60), "covers of another page");
    QStringList lines = NamedLines(16);
    lines[15] = WriteComic(box, "Later.cbr", 0x2060C0);
    lines[1] = WriteComic(box, "Early.cbr", 0xC06020);
    WriteList("main", lines);
    screen->LoadBookList(kMainListFile);
    screen->SetlibraryIndex(1); // before the covers of page 0 arrive
    ASSERT_TRUE(SpinUntil([this] { return !screen->MakingCovers(); }));
    // After all covers are made, page 1 shows only Later on tile 1. Early's cover did not land on
    // tile 2, which stays hidden.
    EXPECT_EQ(Tile(1).BookCoverImage(), box.Path("Library/Later.jpg"));
    for (int n = 2; n <= 15; ++n)
        EXPECT_FALSE(Tile(n).Visible()) << n;
}

// The screen going while its covers are made stops the worker at once: no hang, and nothing
// handed over afterwards to tiles that are gone.
TEST_F(LibraryScreen, TheScreenGoingWhileCoversAreMadeStopsTheWorker) {
    const Watchdog dog(std::chrono::seconds(60), "screen going while covers are made");
    QStringList lines{"favorites"};
    for (int n = 1; n <= 15; ++n) {
        // Fifteen RAR4 books, each with a single 1600×2400 page, make cover making slow enough to
        // still be running when the screen goes.
        lines << box.Write(
            QStringLiteral("comics/Big %1.cbr").arg(n),
            WriteRar(RarFormat::Rar4,
                     {ArchiveItem::File("p1.jpg", SolidJpegBytes(1600, 2400, 0x2060C0))}));
    }
    WriteList("main", lines);
    screen->LoadBookList(kMainListFile);
    ASSERT_TRUE(screen->MakingCovers());
    SpinFor(std::chrono::milliseconds(20)); // a hand-over may be queued now
    auto covers = [this] {
        return QDir(box.Path("Library")).entryList({"Big *.jpg"}, QDir::Files).size();
    };
    // Covers already written by the worker are counted before the screen is removed, so only later
    // writes would change the count.
    const qsizetype made = covers();
    t.board.RemoveWidget(screen);
    screen = nullptr;
    // The wait gives any queued hand-over time to write a cover file, which would raise the count.
    SpinFor(std::chrono::milliseconds(300));
    EXPECT_EQ(covers(), made) << "nothing was handed over once the screen went";
}

// A comic replaced and opened kept its old cover on the shelves: the cover made anew keeps its
// name, and a tile given the name it already showed loaded nothing.
TEST_F(LibraryScreen, ACoverMadeAgainUnderItsNameShowsOnTheTile) {
    const QString book = WriteComic(box, "Replaced.cbr", 0x2060C0);
    WriteList("main", {"favorites", book});
    LoadWithCovers(kMainListFile);
    const QPoint middle(Tile(2).Width() / 2, Tile(2).Height() / 2);
    // The first cover shows the book's first colour in the middle of the tile.
    ASSERT_TRUE(Near(Tile(2).Pixel(middle.x(), middle.y()), 0x2060C0));

    ASSERT_TRUE(ReplaceFile(
        book,
        WriteRar(RarFormat::Rar4, {ArchiveItem::File("p1.jpg", SolidJpegBytes(40, 60, 0xC06020))}),
        3600));
    // As the reader does when it opens the comic.
    ASSERT_TRUE(MakeCoverThumbnail(book, "Library", kThumbnailWidth, kThumbnailHeight));
    LoadWithCovers(kMainListFile);
    EXPECT_EQ(Tile(2).BookCoverImage(), box.Path("Library/Replaced.jpg"));
    EXPECT_TRUE(Near(Tile(2).Pixel(middle.x(), middle.y()), 0xC06020));
    // The new colour must reach both the tile's image and the composed window.
    EXPECT_TRUE(Near(OnWindow(2), 0xC06020));
}
