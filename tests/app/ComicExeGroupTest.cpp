// The application's root group: how every handler switches screens, and the edge cases of
// opening comics, book lists, the shelf slider and its counter, the browser pane and sizes.
#include "RootFixtures.h"
#include "app/SettingsFiles.h"
#include "effects/InputLockGuard.h"
#include "library/BookList.h"
#include "library/FormFolder.h"
#include "platform/VirtualKeys.h"
#include "support/CapturedWarnings.h"
#include "support/FileSizeLimit.h"

#include <QCheckBox>
#include <QFileInfo>
#include <QLineEdit>
#include <QScrollBar>
#include <functional>

namespace {
// The shade as the board paints it behind a window of the size.
Bitmap WindowShade(int width, int height) {
    Bitmap shade(width, height);
    ShadeBox()->PaintOver(shade, shade.Rect());
    return shade;
}

enum class Shown { Library, Reader, Browser };

Shown ScreenShown(const TComicExeGroup& root) {
    const int visible =
        root.LibraryScreen->Visible() + root.ReaderScreen->Visible() + root.TopBar->Visible();
    EXPECT_EQ(visible, 1) << "exactly one screen shows";
    if (root.ReaderScreen->Visible()) return Shown::Reader;
    if (root.TopBar->Visible()) return Shown::Browser;
    return Shown::Library;
}

const char* NameOf(Shown s) {
    return s == Shown::Library ? "library" : s == Shown::Reader ? "reader" : "browser";
}

// Header "favorites", then "Name 2", "Name 3", … up to line `count`.
QStringList NamedLines(int count) {
    QStringList lines{QStringLiteral("favorites")};
    for (int n = 2; n <= count; ++n)
        lines << QStringLiteral("Name %1").arg(n);
    return lines;
}

} // namespace

TEST_F(RootGroupTest, StartsOnTheLibraryWithTheScreensInTheirOrderAndPlaces) {
    const QString comic = WritePagedComic(box, QStringLiteral("Start.cbr"), 2);
    WriteList(QStringLiteral("main"), {QStringLiteral("favorites"), comic});
    MakeRoot();
    ASSERT_EQ(root->Children().size(), 3u);
    EXPECT_EQ(root->Children()[0].Widget.get(), root->LibraryScreen);
    EXPECT_EQ(root->Children()[1].Widget.get(), root->ReaderScreen);
    EXPECT_EQ(root->Children()[2].Widget.get(), root->TopBar);
    EXPECT_EQ(ScreenShown(*root), Shown::Library);
    EXPECT_TRUE(root->LibraryVisible());
    EXPECT_EQ(root->LibraryScreen->Rect(), QRect(0, 0, 950, 725));
    EXPECT_EQ(root->LibraryScreen->Shelves->Height(), 598);
    EXPECT_TRUE(root->ReaderScreen->IsEmpty()) << "a start holds none of the reader's pictures";
    EXPECT_TRUE(root->ReaderScreen->Comic->IsEmpty());
    EXPECT_EQ(root->TopBar->Rect().size(), QSize(950, 35));
    EXPECT_EQ(root->LibraryScreen->LinkTiles, root->LinkTiles);
    EXPECT_EQ(root->LibraryScreen->BookListFile(), kMainListFile);
    EXPECT_EQ(Tile(2).ComicBook, comic);
    EXPECT_TRUE(Tile(2).Visible() && !Tile(3).Visible());
    ASSERT_NE(ShadeBox(), nullptr);
    EXPECT_LT(ShadeBox()->Width(), 950) << "the shade holds no picture of the window's size";
    EXPECT_FALSE(root->Opener->ListChanged);
    // What the window shows is the board: the library screen's picture.
    EXPECT_EQ(host.FrontPixel(500, 5), root->LibraryScreen->Pixel(500, 5));
    // The frame is parked at its final bounds before it is first shown.
    EXPECT_TRUE(Frame().Parked());
    EXPECT_EQ(Frame().geometry(), QRect(0, 35, 950, 690));
}

TEST_F(RootGroupTest, EveryHandlerSwitchesWithItsTransitionToItsScreen) {
    const QString comic = WritePagedComic(box, QStringLiteral("Road.cbr"), 3);
    WriteList(QStringLiteral("main"),
              {QStringLiteral("favorites"), comic, QStringLiteral("Comics")});
    WriteList(QStringLiteral("favorites"), {QStringLiteral("main")});
    WriteList(QStringLiteral("Comics"), {QStringLiteral("main"), comic});
    MakeRoot();
    root->UserSettings().menuSpeed = 2;
    root->LinkTiles->Tiles[0]->URL = QStringLiteral("https://links.example.org/one");

    using Kind = TMotionEffectKind;
    struct Step {
        const char* what;
        std::function<void()> act;
        TMotionEffectMaker* effect;
        Kind kind;
        int steps;
        int delay;
        Shown after;
    };
    TMotionEffectMaker* screen = root->ScreenEffect;
    TMotionEffectMaker* shelf = root->ShelfEffect;
    const std::vector<Step> road = {
        {"command line", [&] { root->OpenComic(comic); }, screen, Kind::OpenVertically, 45, 0,
         Shown::Reader},
        {"back button", [&] { ClickOn(*root->ReaderScreen->BackButton); }, screen,
         Kind::OpenSideways, 45, 0, Shown::Library},
        {"open dialog",
         [&] {
             Scripted().openAnswers.push_back({comic});
             ClickOn(*root->LibraryScreen->OpenButton);
         },
         screen, Kind::OpenVertically, 45, 0, Shown::Reader},
        {"Escape", [&] { host.Key(vk::Escape, true); }, screen, Kind::OpenSideways, 45, 0,
         Shown::Library},
        {"book tile", [&] { ClickOn(Tile(2)); }, screen, Kind::OpenVertically, 45, 0,
         Shown::Reader},
        {"Backspace", [&] { host.Key(vk::Back, true); }, screen, Kind::OpenSideways, 45, 0,
         Shown::Library},
        {"help button", [&] { ClickOn(*root->LibraryScreen->HelpButton); }, screen,
         Kind::OpenVertically, 45, 2, Shown::Browser},
        {"library button", [&] { ClickOn(*root->TopBar->LibraryButton); }, screen,
         Kind::OpenVertically, 45, 2, Shown::Library},
        {"link tile", [&] { ClickOn(*root->LinkTiles->Tiles[0]); }, screen, Kind::OpenVertically,
         45, 2, Shown::Browser},
        {"library button again", [&] { root->TopBarToLibrary(); }, screen, Kind::OpenVertically, 45,
         2, Shown::Library},
        {"list tile", [&] { ClickOn(Tile(3)); }, shelf, Kind::PushUp, 40, 4, Shown::Library},
        {"main tile", [&] { ClickOn(Tile(1)); }, shelf, Kind::PushDown, 40, 4, Shown::Library},
    };
    for (const Step& step : road) {
        SCOPED_TRACE(step.what);
        step.effect->Steps = 0;
        step.act();
        EXPECT_TRUE(Scripted().messages.isEmpty()) << Scripted().messages.join('|').toStdString();
        EXPECT_EQ(step.effect->Steps, step.steps) << "the transition ran";
        EXPECT_EQ(step.effect->Kind, step.kind);
        EXPECT_EQ(step.effect->FrameDelay, step.delay);
        EXPECT_EQ(ScreenShown(*root), step.after) << NameOf(step.after);
        EXPECT_FALSE(board.InputLocked);
    }
}

TEST_F(RootGroupTest, OpeningShowsTheFirstRealPageWithKeysAndCaption) {
    const QString comic = WritePagedComic(box, QStringLiteral("My Comic.cbr"), 4);
    MakeRoot();
    EXPECT_EQ(host.Caption(), QString()); // the main window captions itself at start
    root->ReaderScreen->Comic->SetDoublePage(false);
    root->OpenComic(comic);
    EXPECT_EQ(ScreenShown(*root), Shown::Reader);
    EXPECT_EQ(root->ReaderScreen->Comic->PageIndex(), 1) << "not the blank page in front";
    EXPECT_EQ(board.KeyboardInputWidget(), root->ReaderScreen->Comic);
    EXPECT_EQ(host.Caption(), QStringLiteral("quillzen - My Comic.cbr"));
    EXPECT_EQ(QImage(box.Path(QStringLiteral("Library/My Comic.jpg"))).size(), QSize(115, 160))
        << "the comic asked for its cover, and the root group made it";
    EXPECT_FALSE(root->LibraryVisible()) << "drops are refused while the reader shows";
    root->Opener->BackToLibrary();
    EXPECT_EQ(host.Caption(), QStringLiteral("quillzen "));
    EXPECT_TRUE(root->LibraryVisible());
}

// The hidden reader is laid out only when a comic opens, at the window's size of then: after
// the window changed size twice behind it, the comic's pages fill the new size.
TEST_F(RootGroupTest, AComicOpensAtTheSizeTheWindowHasThen) {
    const QString comic = WritePagedComic(box, QStringLiteral("Grown.cbr"), 4);
    MakeRoot();
    root->OpenComic(comic);
    root->Opener->BackToLibrary();
    const int heightBefore = root->ReaderScreen->Comic->Height();
    for (const QSize size : {QSize(1280, 800), QSize(1600, 1000)}) {
        board.SetSize(size.width(), size.height());
        root->Resize(size.width(), size.height());
    }
    EXPECT_EQ(root->ReaderScreen->Comic->Height(), heightBefore) << "not laid out while hidden";
    root->OpenComic(comic);
    ASSERT_EQ(ScreenShown(*root), Shown::Reader);
    EXPECT_EQ(root->ReaderScreen->Rect().size(), QSize(1600, 1000));
    EXPECT_EQ(root->ReaderScreen->Comic->Height(), 1000 - root->ReaderScreen->Bar->Height());
    EXPECT_EQ(host.FrontPixel(800, 500), root->ReaderScreen->Pixel(800, 500))
        << "the window shows the reader at its new size";
}

TEST_F(RootGroupTest, KeysPressedOnTheLibraryNeverReachTheHiddenComic) {
    const QString comic = WritePagedComic(box, QStringLiteral("Keys.cbr"), 6);
    MakeRoot();
    root->OpenComic(comic);
    const int page = root->ReaderScreen->Comic->PageIndex();
    host.Key(vk::Escape, true);
    ASSERT_EQ(ScreenShown(*root), Shown::Library);
    host.paints.clear();
    root->ScreenEffect->Steps = 0;
    for (int key : {vk::Right, vk::Left, vk::Escape, vk::Back})
        host.Key(key, true);
    EXPECT_EQ(root->ReaderScreen->Comic->PageIndex(), page);
    EXPECT_TRUE(host.paints.empty()) << "nothing painted over the library";
    EXPECT_EQ(root->ScreenEffect->Steps, 0) << "no transition";
    EXPECT_EQ(host.FrontPixel(400, 300), board.Pixel(400, 300));
    // Opened again, the comic has the keys.
    root->OpenComic(comic);
    host.Key(vk::Right, true);
    EXPECT_GT(root->ReaderScreen->Comic->PageIndex(), page);
}

TEST_F(RootGroupTest, UnreadableArchivesSayTheirSourcesMessageAndKeepTheLibrary) {
    WriteList(QStringLiteral("main"), {QStringLiteral("favorites")});
    MakeRoot();
    const QString junk = box.Write(QStringLiteral("junk.cbr"), "not an archive");
    const QString noPages =
        box.Write(QStringLiteral("text.cbr"),
                  WriteRar(RarFormat::Rar4, {ArchiveItem::File(QStringLiteral("a.txt"), "x")}));
    const QString locked = box.Write(
        QStringLiteral("Locked.cbr"),
        WriteRar(RarFormat::Rar5,
                 {ArchiveItem::EncryptedFile(QStringLiteral("1.jpg"), SolidJpegBytes(8, 8, 0))}));
    root->OpenComic(junk);
    root->OpenComic(noPages);
    root->OpenComic(locked);
    Scripted().openAnswers.push_back({box.Write(QStringLiteral("bad.rar"), "Rar!")});
    root->Opener->OpenFromDialog();
    // The fixed first line, and under it the reason the user can act on.
    EXPECT_EQ(
        Scripted().messages,
        (QStringList{QStringLiteral("File Error!\nThis kind of file is not a comic archive."),
                     QStringLiteral("File Error!\nNo pictures were found in this archive."),
                     QStringLiteral("File Error!\nThis archive is protected by a password."),
                     QStringLiteral("File Error!\nThis kind of file is not a comic archive.")}));
    EXPECT_EQ(ScreenShown(*root), Shown::Library);
    // The reader holds no comic, and says why the last one failed.
    const ComicLoading& loading = root->ReaderScreen->Comic->Loading();
    EXPECT_EQ(loading.state, ComicLoading::State::LoadingFailed);
    EXPECT_EQ(loading.problem, ComicProblem::NotAComic);
    EXPECT_FALSE(root->Opener->ListChanged);
    EXPECT_EQ(ReadListLines(kMainListFile), QStringList{QStringLiteral("favorites")})
        << "nothing added";
    // The dialog was asked for comics, one file.
    ASSERT_EQ(Scripted().openRequests.size(), 1u);
    EXPECT_EQ(Scripted().openRequests[0].filter,
              QStringLiteral("All ( Cbr, Cbz, Rar ) (*.cbr *.cbz *.cb7 *.cbt *.rar)"));
    EXPECT_FALSE(Scripted().openRequests[0].many);

    // A cancelled dialog changes nothing; the comic of before opens again after a failure.
    root->Opener->OpenFromDialog();
    const QString comic = WritePagedComic(box, QStringLiteral("Good.cbr"), 2);
    root->OpenComic(comic);
    EXPECT_EQ(ScreenShown(*root), Shown::Reader);
    EXPECT_EQ(root->ReaderScreen->Comic->PageCount(), 2);
}

TEST_F(RootGroupTest, TheSameComicFromTheDialogTwiceIsAddedOnceAndThePageIsKept) {
    WriteList(QStringLiteral("main"), NamedLines(31));
    MakeRoot();
    root->LibraryScreen->SetlibraryIndex(1);
    const QString comic = WritePagedComic(box, QStringLiteral("Twice.cbr"), 2);
    for (int round = 0; round < 2; ++round) {
        Scripted().openAnswers.push_back({comic});
        root->Opener->OpenFromDialog();
        EXPECT_TRUE(root->Opener->ListChanged);
        root->Opener->BackToLibrary();
        EXPECT_FALSE(root->Opener->ListChanged);
        EXPECT_EQ(root->LibraryScreen->libraryIndex(), 1);
    }
    const QStringList lines = ReadListLines(kMainListFile);
    EXPECT_EQ(lines.size(), 32);
    EXPECT_EQ(lines.count(comic), 1);
    // The shown list was reloaded, with the new book on the next page.
    EXPECT_EQ(root->LibraryScreen->BookCount(), 32);
    EXPECT_EQ(root->LibraryScreen->Lines().back(), comic);
    EXPECT_EQ(Tile(1).ComicBook, QStringLiteral("Name 16"));
    EXPECT_TRUE(Scripted().messages.isEmpty());
}

TEST_F(RootGroupTest, ABookTileOpensItsComicAndMakesItTheFavouritesFirstEntry) {
    const QString comic = WritePagedComic(box, QStringLiteral("Tiled.cbr"), 2);
    const QString other = WritePagedComic(box, QStringLiteral("Other.cbr"), 2);
    WriteList(QStringLiteral("main"), {QStringLiteral("favorites"), other, comic});
    WriteList(QStringLiteral("favorites"), {QStringLiteral("main"), other});
    MakeRoot();
    ClickOn(Tile(3));
    EXPECT_EQ(ScreenShown(*root), Shown::Reader);
    EXPECT_EQ(root->ReaderScreen->Comic->ComicBook(), comic);
    EXPECT_EQ(host.Caption(), QStringLiteral("quillzen - Tiled.cbr"));
    EXPECT_EQ(ReadListLines(kFavoritesListFile),
              (QStringList{QStringLiteral("main"), comic, other}));
    EXPECT_FALSE(root->Opener->ListChanged) << "the shown list did not change";
    EXPECT_EQ(ReadListLines(kMainListFile).size(), 3);
}

// A missing or empty favourites file put a message box over the reader on every book opened
// from the shelves, and the file never came back. Only a library that cannot be written is
// still worth a word.
TEST_F(RootGroupTest, MissingOrEmptyFavouritesFileShowsNoMessageAndIsMadeAnew) {
    enum class Favourites { Missing, Empty, LibraryUnwritable };
    struct Case {
        const char* what;
        Favourites favourites;
        int messages;
    };
    const Case cases[] = {{"missing", Favourites::Missing, 0},
                          {"empty", Favourites::Empty, 0},
                          {"library folder gone", Favourites::LibraryUnwritable, 1}};
    const QString comic = WritePagedComic(box, QStringLiteral("Tiled.cbr"), 2);
    WriteList(QStringLiteral("main"), {QStringLiteral("favorites"), comic});
    MakeRoot();
    const QString favourites = *ListFilePath(kFavoritesListFile);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QFile::remove(favourites);
        if (c.favourites == Favourites::Empty) box.Write(kFavoritesListFile, QByteArray());
        if (c.favourites == Favourites::LibraryUnwritable) {
            ASSERT_TRUE(QDir(box.Path(QStringLiteral("Library"))).removeRecursively());
        }
        Scripted().messages.clear();
        root->BookTileClicked(&Tile(2));
        EXPECT_EQ(ScreenShown(*root), Shown::Reader);
        EXPECT_EQ(Scripted().messages.size(), c.messages)
            << Scripted().messages.join('|').toStdString();
        if (c.messages == 0)
            EXPECT_EQ(ReadListLines(kFavoritesListFile),
                      (QStringList{QStringLiteral("main"), comic}));
        else
            EXPECT_FALSE(QFile::exists(favourites));
        root->Opener->BackToLibrary();
    }
}

// The list path was built from the name's own spelling: on Linux the main list's "FAVORITES"
// header led to "Library/FAVORITES.bks", which the next opened book then wrote.
TEST_F(RootGroupTest, BuiltInListNamesInAnotherLetterCaseLeaveNoStrayListFile) {
    struct Case {
        QString mainHeader;     // the main list's first tile
        QString favoritesEntry; // a list line in the favourites list, leading back
        QString expected;       // where the first tile leads
    };
    const Case cases[] = {
        {QStringLiteral("FAVORITES"), QStringLiteral("MAIN"), kFavoritesListFile},
        {QStringLiteral("Favorites"), QStringLiteral("Main"), kFavoritesListFile},
    };
    const QString old = WritePagedComic(box, QStringLiteral("Old.cbr"), 2);
    const QString opened = WritePagedComic(box, QStringLiteral("Opened.cbr"), 2);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mainHeader.toStdString());
        WriteList(QStringLiteral("main"), {c.mainHeader});
        WriteList(QStringLiteral("favorites"), {c.favoritesEntry, old});
        if (root) board.RemoveWidget(root).reset();
        MakeRoot();

        root->BookTileClicked(&Tile(1));
        EXPECT_EQ(root->LibraryScreen->BookListFile(), c.expected);
        EXPECT_EQ(Tile(2).ComicBook, old) << "the favourites list shows";
        // A book opened while the list shows goes into the built-in file.
        Scripted().openAnswers.push_back({opened});
        root->Opener->OpenFromDialog();
        root->Opener->BackToLibrary();
        EXPECT_EQ(ReadListLines(kFavoritesListFile), (QStringList{c.favoritesEntry, old, opened}));

        root->BookTileClicked(&Tile(1));
        EXPECT_EQ(root->LibraryScreen->BookListFile(), kMainListFile);
        EXPECT_EQ(QDir(box.Path(QStringLiteral("Library")))
                      .entryList({QStringLiteral("*.bks")}, QDir::Files, QDir::Name),
                  (QStringList{QStringLiteral("favorites.bks"), QStringLiteral("main.bks")}));
        EXPECT_TRUE(Scripted().messages.isEmpty()) << Scripted().messages.join(u'|').toStdString();
    }
}

TEST_F(RootGroupTest, AListTileOpensItsListAtPage0AndTheMainTileReturnsToTheSavedPage) {
    QStringList main = NamedLines(31);
    main[16] = QStringLiteral("Comics"); // page 1, tile 2
    WriteList(QStringLiteral("main"), main);
    WriteList(QStringLiteral("Comics"), NamedLines(20).replaceInStrings("favorites", "main"));
    MakeRoot();
    root->LibraryScreen->SetlibraryIndex(1);
    ASSERT_EQ(Tile(2).ComicBook, QStringLiteral("Comics"));

    ClickOn(Tile(2));
    EXPECT_EQ(root->LibraryScreen->BookListFile(), QStringLiteral("Library/Comics.bks"));
    EXPECT_EQ(root->LibraryScreen->libraryIndex(), 0);
    EXPECT_EQ(root->Navigator->SavedMainPage, 1);
    EXPECT_EQ(root->ShelfEffect->Kind, TMotionEffectKind::PushUp);
    EXPECT_EQ(Tile(1).ComicBook, QStringLiteral("main"));
    // A new list puts the knob back and the counter at its start.
    EXPECT_EQ(root->LibraryScreen->PageLabel->Text(), QStringLiteral("0 of 1"));

    ClickOn(Tile(1));
    EXPECT_EQ(root->LibraryScreen->BookListFile(), kMainListFile);
    EXPECT_EQ(root->LibraryScreen->libraryIndex(), 1) << "the saved page of the main list";
    EXPECT_EQ(root->ShelfEffect->Kind, TMotionEffectKind::PushDown);
    EXPECT_EQ(Tile(2).ComicBook, QStringLiteral("Comics"));
    EXPECT_TRUE(Scripted().messages.isEmpty());
}

TEST_F(RootGroupTest, ADotFourPlacesFromTheEndMakesABook) {
    struct Case {
        QString entry;
        bool book;
    };
    const Case cases[] = {
        {QStringLiteral("Notes.txt"), true},  {QStringLiteral("Vol.2 list"), false},
        {QStringLiteral(".abc"), true},       {QStringLiteral("abcd"), false},
        {QStringLiteral(".ab"), true},        {QStringLiteral("a.b"), false},
        {QStringLiteral("Comics.v1"), false},
    };
    QStringList lines{QStringLiteral("favorites")};
    for (const Case& c : cases)
        lines << c.entry;
    WriteList(QStringLiteral("main"), lines);
    MakeRoot();
    int tile = 2;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.entry.toStdString());
        Scripted().messages.clear();
        root->LibraryScreen->LoadBookList(kMainListFile);
        ASSERT_EQ(TrimEntry(Tile(tile).ComicBook), c.entry);
        root->BookTileClicked(&Tile(tile));
        if (c.book) {
            EXPECT_EQ(Scripted().messages,
                      QStringList{c.entry + QStringLiteral(" : File Not Found.")});
            EXPECT_EQ(root->LibraryScreen->BookListFile(), kMainListFile);
        } else {
            EXPECT_TRUE(Scripted().messages.isEmpty());
            EXPECT_EQ(root->LibraryScreen->BookListFile(), ListFileOfName(c.entry))
                << "a list, though it has no file";
            root->BookTileClicked(&Tile(1)); // nothing held changed: back to the main list
        }
        EXPECT_EQ(ScreenShown(*root), Shown::Library);
        ++tile;
    }
}

TEST_F(RootGroupTest, ABookLineWithTrailingBlanksIsABookWhenClicked) {
    const QString comic = WritePagedComic(box, QStringLiteral("Blank.cbr"), 2);
    WriteList(QStringLiteral("main"), {QStringLiteral("favorites"), comic + QStringLiteral("  ")});
    MakeRoot();
    root->BookTileClicked(&Tile(2));
    // The shelves showed a missing book; the click says which file is gone.
    EXPECT_EQ(Scripted().messages, QStringList{comic + QStringLiteral("   : File Not Found.")});
    EXPECT_EQ(root->LibraryScreen->BookListFile(), kMainListFile);
}

// The knob has a place for every shelf page: the counter reads the page of the knob's place,
// one that holds a line, however long the list (3016 lines are pages 0 to 201).
TEST_F(RootGroupTest, TheCounterReadsTheShelfPageOfTheKnobsPosition) {
    struct Case {
        int lines;
        int position;
        const char* text;
    };
    const Case cases[] = {
        {31, 1, "1 of 2"},         {31, 2, "2 of 2"},        {31, 0, "0 of 2"},
        {20, 1, "1 of 1"},         {15, 1, "0 of 1"},        {29, 1, "1 of 1"},
        {45, 2, "2 of 3"},         {3016, 2, "2 of 201"},    {3016, 200, "200 of 201"},
        {3016, 201, "201 of 201"}, {3016, 202, "201 of 201"}};
    MakeRoot();
    TLabelWidget& label = *root->LibraryScreen->PageLabel;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        WriteList(QStringLiteral("main"), NamedLines(c.lines));
        root->LibraryScreen->LoadBookList(kMainListFile);
        host.paints.clear();
        root->Navigator->ShelfCounter(c.position);
        EXPECT_EQ(label.Text(), QString::fromLatin1(c.text));
        // Painted straight onto the window, over what lies beneath it.
        EXPECT_EQ(host.paints, std::vector<QRect>{QRect(660, 690, 159, 32)});
    }
}

// With 201 shelf pages the knob had 101 places: every other page could not be reached, and the
// counter read a page other than the one on show. Each shelf page now has its place: a release
// anywhere shows the page the counter read while dragging, and the knob stays on its place.
TEST_F(RootGroupTest, TheShelfCounterSaidAPageNotOnShowInLongLists) {
    WriteList(QStringLiteral("main"), NamedLines(3016)); // pages 0 to 201
    MakeRoot();
    root->UserSettings().menuSpeed = 1;
    TSpeedSliderWidget& slider = *root->LibraryScreen->PageSlider->Slider;
    ASSERT_EQ(slider.Max(), 201);
    const QPoint grip = BoardPosition(slider.Knob()).Position + QPoint(5, 5);
    for (const int dx : {1, 40, 81, slider.FreeLength(), 3}) {
        SCOPED_TRACE(dx);
        const QPoint from = BoardPosition(slider.Knob()).Position + QPoint(5, 5);
        host.PressMouse(from.x(), from.y());
        host.MoveMouse(grip.x() + dx, grip.y());
        const QString counted = root->LibraryScreen->PageLabel->Text();
        host.ReleaseMouse(grip.x() + dx, grip.y());
        const int page = root->LibraryScreen->libraryIndex();
        EXPECT_EQ(counted, QStringLiteral("%1 of 201").arg(page));
        EXPECT_EQ(root->LibraryScreen->PageLabel->Text(), counted);
        EXPECT_EQ(slider.Position(), page);
        EXPECT_EQ(slider.Knob()->X(), slider.FreeLength() * page / 201);
        EXPECT_EQ(Tile(1).ComicBook, root->LibraryScreen->Lines().at(page * 15));
    }
    // Every page can be reached.
    for (const int page : {1, 2, 199, 200, 201}) {
        root->Navigator->ShelfSlid(page);
        EXPECT_EQ(root->LibraryScreen->libraryIndex(), page);
        EXPECT_EQ(root->LibraryScreen->PageLabel->Text(), QStringLiteral("%1 of 201").arg(page));
        EXPECT_EQ(slider.Position(), page);
    }
}

TEST_F(RootGroupTest, DraggingTheKnobCountsAndReleasingSlidesOnlyToAnotherPage) {
    WriteList(QStringLiteral("main"), NamedLines(31));
    MakeRoot();
    root->UserSettings().menuSpeed = 1;
    TSpeedSliderWidget& slider = *root->LibraryScreen->PageSlider->Slider;
    const QPoint knob = BoardPosition(slider.Knob()).Position + QPoint(5, 5);
    const int free = slider.FreeLength();

    // A small drag stays on page 0: no effect, the shelves as they were.
    root->ShelfEffect->Steps = 0;
    host.PressMouse(knob.x(), knob.y());
    host.MoveMouse(knob.x() + free / 10, knob.y());
    host.ReleaseMouse(knob.x() + free / 10, knob.y());
    EXPECT_EQ(slider.Position(), 0) << "the knob back on page 0's place";
    EXPECT_EQ(root->LibraryScreen->PageLabel->Text(), QStringLiteral("0 of 2"));
    EXPECT_EQ(root->LibraryScreen->libraryIndex(), 0);
    EXPECT_EQ(root->ShelfEffect->Steps, 0) << "no effect on the same page";

    // To the far end: page 2, the new page pushing in from the right.
    host.PressMouse(knob.x(), knob.y());
    host.MoveMouse(knob.x() + free + 50, knob.y());
    host.ReleaseMouse(knob.x() + free + 50, knob.y());
    EXPECT_EQ(slider.Position(), 2);
    EXPECT_EQ(root->LibraryScreen->PageLabel->Text(), QStringLiteral("2 of 2"));
    EXPECT_EQ(root->LibraryScreen->libraryIndex(), 2);
    EXPECT_EQ(root->ShelfEffect->Kind, TMotionEffectKind::PushLeft);
    EXPECT_EQ(root->ShelfEffect->Steps, 50);
    EXPECT_EQ(root->ShelfEffect->FrameDelay, 1);
    EXPECT_EQ(Tile(1).ComicBook, QStringLiteral("Name 31"));

    root->Navigator->ShelfSlid(1);
    EXPECT_EQ(root->LibraryScreen->libraryIndex(), 1);
    EXPECT_EQ(root->ShelfEffect->Kind, TMotionEffectKind::PushRight);
    // A page beyond the list is refused, and nothing moves.
    WriteList(QStringLiteral("main"), NamedLines(15));
    root->LibraryScreen->SetlibraryIndex(0);
    root->LibraryScreen->LoadBookList(kMainListFile);
    root->ShelfEffect->Steps = 0;
    root->Navigator->ShelfSlid(1);
    EXPECT_EQ(root->LibraryScreen->libraryIndex(), 0);
    EXPECT_EQ(root->ShelfEffect->Steps, 0);
}

// Keys and wheel notches step the shelves as a released knob does: the same motion, then knob
// and counter at the page on show; a step beyond either end moves and paints nothing.
TEST_F(RootGroupTest, ShelfKeysAndTheWheelStepPagesAsTheKnobDoes) {
    constexpr int kNotchDown = -1;
    constexpr int kNotchUp = -2;
    enum class Motion { None, Forward, Back };
    struct Case {
        int lines; // 15 a page: 31 are pages 0 to 2, 3016 pages 0 to 201
        std::vector<int> inputs;
        int page;
        const char* counter;
        Motion lastMotion;
    };
    const Case cases[] = {
        {31, {vk::Right}, 1, "1 of 2", Motion::Forward},
        {31, {vk::Next, vk::Next}, 2, "2 of 2", Motion::Forward},
        {31, {vk::Right, vk::Right, vk::Right}, 2, "2 of 2", Motion::None},
        {31, {vk::End, vk::Left}, 1, "1 of 2", Motion::Back},
        {31, {vk::End, vk::Prior, vk::Prior}, 0, "0 of 2", Motion::Back},
        {31, {vk::Left}, 0, "0 of 2", Motion::None},
        {31, {vk::Prior}, 0, "0 of 2", Motion::None},
        {31, {vk::Home}, 0, "0 of 2", Motion::None},
        {31, {vk::End}, 2, "2 of 2", Motion::Forward},
        {31, {vk::End, vk::End}, 2, "2 of 2", Motion::None},
        {31, {vk::End, vk::Home}, 0, "0 of 2", Motion::Back},
        {31, {kNotchDown}, 1, "1 of 2", Motion::Forward},
        {31, {kNotchDown, kNotchDown, kNotchUp}, 1, "1 of 2", Motion::Back},
        {31, {kNotchUp}, 0, "0 of 2", Motion::None},
        {31, {vk::End, kNotchDown}, 2, "2 of 2", Motion::None},
        {15, {vk::Right}, 0, "0 of 1", Motion::None},
        {15, {vk::End}, 0, "0 of 1", Motion::None},
        {15, {kNotchDown}, 0, "0 of 1", Motion::None},
        {3016, {vk::End}, 201, "201 of 201", Motion::Forward},
        {3016, {vk::End, vk::Left}, 200, "200 of 201", Motion::Back},
        {3016, {kNotchDown, kNotchDown, vk::Next}, 3, "3 of 201", Motion::Forward},
        {3016, {vk::End, vk::Home}, 0, "0 of 201", Motion::Back},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.lines << " lines, to " << c.counter);
        WriteList(QStringLiteral("main"), NamedLines(c.lines));
        MakeRoot();
        root->UserSettings().menuSpeed = 1;
        TSpeedSliderWidget& slider = *root->LibraryScreen->PageSlider->Slider;
        for (size_t n = 0; n < c.inputs.size(); ++n) {
            const int input = c.inputs[n];
            root->ShelfEffect->Steps = 0;
            host.paints.clear();
            const bool taken = input == kNotchDown ? root->ScreenWheel(true)
                               : input == kNotchUp ? root->ScreenWheel(false)
                                                   : root->ScreenKey(input);
            EXPECT_TRUE(taken) << "input " << n;
        }
        EXPECT_EQ(root->LibraryScreen->libraryIndex(), c.page);
        EXPECT_EQ(root->LibraryScreen->PageLabel->Text(), QString::fromLatin1(c.counter));
        EXPECT_EQ(slider.Position(), c.page);
        EXPECT_EQ(slider.Knob()->X(), slider.FreeLength() * c.page / slider.Max());
        EXPECT_EQ(Tile(1).ComicBook, root->LibraryScreen->Lines().at(c.page * 15));
        if (c.lastMotion == Motion::None) {
            EXPECT_EQ(root->ShelfEffect->Steps, 0) << "no motion at an end";
            EXPECT_TRUE(host.paints.empty()) << "nothing painted at an end";
        } else {
            EXPECT_EQ(root->ShelfEffect->Steps, 50);
            EXPECT_EQ(root->ShelfEffect->FrameDelay, 1);
            EXPECT_EQ(root->ShelfEffect->Kind, c.lastMotion == Motion::Forward
                                                   ? TMotionEffectKind::PushLeft
                                                   : TMotionEffectKind::PushRight);
        }
        board.RemoveWidget(root).reset();
        root = nullptr;
    }
}

// The shelves take keys and notches only while the library shows and nothing else holds the
// input: over the reader they go on to the comic, as during a motion or a knob drag.
TEST_F(RootGroupTest, ShelfKeysAndTheWheelLeaveTheShelvesWhenTheyAreNotTheirs) {
    WriteList(QStringLiteral("main"), NamedLines(31));
    const QString comic = WritePagedComic(box, QStringLiteral("Keys.cbr"), 6);
    MakeRoot();
    const auto expectUntouched = [&](const char* when) {
        SCOPED_TRACE(when);
        root->ShelfEffect->Steps = 0;
        for (int key : {vk::Right, vk::Next, vk::End, vk::Left, vk::Home})
            EXPECT_FALSE(root->ScreenKey(key));
        EXPECT_FALSE(root->ScreenWheel(true));
        EXPECT_EQ(root->LibraryScreen->libraryIndex(), 0);
        EXPECT_EQ(root->LibraryScreen->PageLabel->Text(), QStringLiteral("0 of 2"));
        EXPECT_EQ(root->ShelfEffect->Steps, 0);
    };
    {
        const InputLockGuard lock(&board);
        expectUntouched("input locked");
    }
    TSpeedSliderWidget& slider = *root->LibraryScreen->PageSlider->Slider;
    const QPoint knob = BoardPosition(slider.Knob()).Position + QPoint(5, 5);
    host.PressMouse(knob.x(), knob.y());
    expectUntouched("knob held");
    host.ReleaseMouse(knob.x(), knob.y());

    root->OpenComic(comic);
    ASSERT_EQ(ScreenShown(*root), Shown::Reader);
    const int page = root->ReaderScreen->Comic->PageIndex();
    expectUntouched("reader on show");
    // The board still hands the reader its keys.
    host.Key(vk::Right, true);
    EXPECT_GT(root->ReaderScreen->Comic->PageIndex(), page);

    // Back on the library, they are the shelves' again; other keys are not.
    host.Key(vk::Escape, true);
    ASSERT_EQ(ScreenShown(*root), Shown::Library);
    EXPECT_FALSE(root->ScreenKey(vk::Escape));
    EXPECT_TRUE(root->ScreenKey(vk::Right));
    EXPECT_EQ(root->LibraryScreen->libraryIndex(), 1);
}

// The counter read "0" at start, the knob and counter kept their place when the editor's close
// put the shelves on page 0, and the main list came back at its saved page with the knob and
// counter of page 0. After each step they stand for the page on show.
TEST_F(RootGroupTest, ShelfKnobAndCounterShowedAnotherPageThanTheShelves) {
    QStringList main = NamedLines(31);
    main[16] = QStringLiteral("Comics"); // page 1, tile 2
    WriteList(QStringLiteral("main"), main);
    WriteList(QStringLiteral("Comics"), NamedLines(5).replaceInStrings("favorites", "main"));
    MakeRoot();
    TFormFolder editor(root->SpeedsForEditor());
    root->Navigator->SetLibraryEditor(&editor);
    TSpeedSliderWidget& knob = *root->LibraryScreen->PageSlider->Slider;
    const auto expectShown = [&](int page, const char* text, const char* step) {
        SCOPED_TRACE(step);
        EXPECT_EQ(root->LibraryScreen->libraryIndex(), page);
        EXPECT_EQ(root->LibraryScreen->PageLabel->Text(), QString::fromLatin1(text));
        EXPECT_EQ(knob.Position(), page) << "the knob at its page's place";
    };
    expectShown(0, "0 of 2", "at start");

    knob.SetPosition(2);
    root->Navigator->ShelfSlid(2);
    root->Navigator->ShelfCounter(2);
    expectShown(2, "2 of 2", "knob released at the end");
    root->Navigator->ShowLibraryEditor();
    editor.close();
    expectShown(0, "0 of 2", "the editor closed");

    root->LibraryScreen->SetlibraryIndex(1);
    ClickOn(Tile(2));
    ASSERT_EQ(root->LibraryScreen->BookListFile(), QStringLiteral("Library/Comics.bks"));
    ClickOn(Tile(1));
    expectShown(1, "1 of 2", "back on the main list at its saved page");
}

// Opened from the shelves in two-page mode, a second comic showed the first one's counter and
// knob until its first page turn.
TEST_F(RootGroupTest, ASecondComicInTwoPageModeShowedTheFirstOnesCounter) {
    const QString first = WritePagedComic(box, QStringLiteral("First.cbr"), 40);
    const QString second = WritePagedComic(box, QStringLiteral("Second.cbr"), 4);
    WriteList(QStringLiteral("main"), {QStringLiteral("favorites"), first, second});
    WriteList(QStringLiteral("favorites"), {QStringLiteral("main")});
    MakeRoot();
    TReaderGroup& reader = *root->ReaderScreen;
    ClickOn(Tile(2));
    ASSERT_TRUE(reader.Comic->DoublePage());
    reader.Comic->SetPageIndex(10);
    ASSERT_EQ(reader.Counter->Text(), QStringLiteral("10 of 40"));
    root->Opener->BackToLibrary();
    ClickOn(Tile(3));
    ASSERT_EQ(reader.Comic->ComicBook(), second);
    EXPECT_EQ(reader.Counter->Text(), QStringLiteral("0 of 4"));
    EXPECT_EQ(reader.PageSlider->Slider->Position(), 0);
}

TEST_F(RootGroupTest, TheHeldComicOpenedAgainShowsTheReaderAtThePageLeft) {
    const QString comic = WritePagedComic(box, QStringLiteral("Held.cbr"), 8);
    WriteList(QStringLiteral("main"), {QStringLiteral("favorites"), comic});
    MakeRoot();
    root->OpenComic(comic);
    root->ReaderScreen->Comic->SetPageIndex(4);
    const int left = root->ReaderScreen->Comic->PageIndex();
    ASSERT_GT(left, 1);
    root->Opener->BackToLibrary();
    root->OpenComic(comic); // as from the command line or a drop
    EXPECT_TRUE(Scripted().messages.isEmpty());
    EXPECT_EQ(ScreenShown(*root), Shown::Reader);
    EXPECT_EQ(root->ReaderScreen->Comic->PageIndex(), left);
    EXPECT_TRUE(root->Opener->ListChanged) << "offered to the list again";
    EXPECT_EQ(ReadListLines(kMainListFile).count(comic), 1);
}

TEST_F(RootGroupTest, HelpAndLinksShowInThePaneBelowTheBarAndOnlyWebAddressesGo) {
    MakeRoot();
    root->ShowHelp();
    EXPECT_EQ(ScreenShown(*root), Shown::Browser);
    EXPECT_EQ(Frame().parentWidget(), &mainWindow);
    EXPECT_EQ(Frame().geometry(), QRect(0, 35, 950, 690));
    ASSERT_EQ(navigated.size(), 1u);
    EXPECT_EQ(navigated.back(), QUrl::fromLocalFile(box.Path(QStringLiteral("Help/help.htm"))));
    EXPECT_EQ(Frame().EditURL->text(), box.Path(QStringLiteral("Help/help.htm")));
    root->TopBarToLibrary();
    EXPECT_TRUE(Frame().Parked());
    EXPECT_EQ(ScreenShown(*root), Shown::Library);

    for (const char* address :
         {"none", "", "file:///etc/passwd", "javascript:alert(1)", "ftp://example.org/x"}) {
        SCOPED_TRACE(address);
        root->LinkTiles->Tiles[1]->URL = QString::fromLatin1(address);
        root->ScreenEffect->Steps = 0;
        root->ShowLink(root->LinkTiles->Tiles[1]);
        EXPECT_EQ(root->ScreenEffect->Steps, 0);
        EXPECT_EQ(ScreenShown(*root), Shown::Library);
        EXPECT_TRUE(Frame().Parked());
    }
    EXPECT_EQ(navigated.size(), 1u);

    root->LinkTiles->Tiles[2]->URL = QStringLiteral("http://links.example.org/3");
    root->ShowLink(root->LinkTiles->Tiles[2]);
    EXPECT_EQ(ScreenShown(*root), Shown::Browser);
    EXPECT_EQ(navigated.back(), QUrl(QStringLiteral("http://links.example.org/3")));
    EXPECT_EQ(Frame().EditURL->text(), QStringLiteral("http://links.example.org/3"));
}

// Without the web engine, help and the link tiles did nothing at all when the desktop could
// start no browser either.
TEST_F(RootGroupTest, WithoutEngineOrBrowserHelpAndLinksSaySoNamingTheAddress) {
    std::vector<QUrl> handed;
    SystemBrowserOpener previous = SetSystemBrowserOpener([&handed](const QUrl& url) {
        handed.push_back(url);
        return false;
    });
    MakeRoot(false);
    const QString link = QStringLiteral("https://links.example.org/2");
    root->LinkTiles->Tiles[1]->URL = link;
    root->ShowHelp();
    root->ShowLink(root->LinkTiles->Tiles[1]);
    SetSystemBrowserOpener(std::move(previous));

    const QString help = box.Path(QStringLiteral("Help/help.htm"));
    EXPECT_EQ(handed, (std::vector<QUrl>{QUrl::fromLocalFile(help), QUrl(link)}));
    const QString text = QStringLiteral("No web browser could be started to show this page:\n");
    EXPECT_EQ(Scripted().messages, (QStringList{text + help, text + link}));
    EXPECT_EQ(ScreenShown(*root), Shown::Library) << "the library stays";
    EXPECT_TRUE(Frame().Parked());
    EXPECT_TRUE(navigated.empty());
}

TEST_F(RootGroupTest, TheBarPictureOpensOverTheLibraryAndTheLibraryComesBack) {
    MakeRoot();
    root->ShowHelp();
    // The bar's strip on top, the shade below it where the pane shows.
    EXPECT_EQ(host.FrontPixel(300, 10), root->TopBar->Pixel(300, 10));
    EXPECT_EQ(host.FrontPixel(300, 400), WindowShade(950, 725).Pixel(300, 400));
    root->TopBarToLibrary();
    EXPECT_EQ(host.FrontPixel(300, 400), root->LibraryScreen->Pixel(300, 400));
}

TEST_F(RootGroupTest, ALargeWindowCentresTheLibraryAndTheFrameSpansItBelowTheBar) {
    MakeRoot();
    root->ShowHelp();
    root->Resize(1920, 1080);
    board.SetSize(1920, 1080);
    EXPECT_EQ(QRect(root->LibraryScreen->X(), root->LibraryScreen->Y(),
                    root->LibraryScreen->Width(), root->LibraryScreen->Height()),
              QRect(485, 177, 950, 725));
    EXPECT_TRUE(root->ReaderScreen->IsEmpty()) << "hidden, it is laid out when a comic opens";
    EXPECT_EQ(root->TopBar->Rect().size(), QSize(1920, 35));
    EXPECT_EQ(root->TopBar->BarStrip->Width(), 1920);
    EXPECT_EQ(Frame().geometry(), QRect(0, 35, 1920, 1045));

    root->TopBarToLibrary();
    board.DrawGroup();
    // Around the centred library the shade shows, its gradient over the whole window's height.
    const Bitmap shade = WindowShade(1920, 1080);
    for (QPoint p : {QPoint(100, 100), QPoint(1800, 1000), QPoint(960, 1050)})
        EXPECT_EQ(board.Pixel(p.x(), p.y()), shade.Pixel(p.x(), p.y()));
    EXPECT_NE(shade.Pixel(100, 100), shade.Pixel(1800, 1000));
    EXPECT_EQ(board.Pixel(485 + 500, 177 + 5), root->LibraryScreen->Pixel(500, 5));
    // Back to 950 × 725: the library at the corner again.
    root->Resize(950, 725);
    EXPECT_EQ(QPoint(root->LibraryScreen->X(), root->LibraryScreen->Y()), QPoint(0, 0));
    EXPECT_EQ(Frame().geometry(), QRect(0, 35, 950, 690));
}

TEST_F(RootGroupTest, SpeedsReachTheScreensAndTheEditorsCloseReloadsTheMainListAtPage0) {
    box.Write(QStringLiteral("Data/Settings.ini"),
              "[settings]\nmenuspeed=0\ncomicbookmenuspeed=60000\nbookIconspeed=7\n");
    WriteList(QStringLiteral("main"), NamedLines(31));
    WriteList(QStringLiteral("Comics"), NamedLines(5));
    MakeRoot();
    EXPECT_EQ(root->ReaderScreen->Comic->PageTurnDelay, 5) << "kept within the editor's range";
    EXPECT_EQ(Tile(1).ZoomDelay, 7);
    EXPECT_EQ(root->LinkTiles->Tiles[0]->ZoomDelay, 7);

    TFormFolder editor(root->SpeedsForEditor());
    root->Navigator->SetLibraryEditor(&editor);
    root->LibraryScreen->LoadBookList(QStringLiteral("Library/Comics.bks"));
    root->Navigator->ShowLibraryEditor();
    ASSERT_TRUE(editor.isVisible());
    editor.ScrollBarBookIcons->setValue(3);
    editor.ScrollBarComicPage->setValue(2);
    EXPECT_EQ(Tile(1).ZoomDelay, 7) << "the screens take the speeds when the editor closes";
    editor.close();
    EXPECT_EQ(root->LibraryScreen->BookListFile(), kMainListFile);
    EXPECT_EQ(root->LibraryScreen->libraryIndex(), 0);
    EXPECT_EQ(root->LibraryScreen->PageLabel->Text(), QStringLiteral("0 of 2"));
    EXPECT_EQ(Tile(1).ZoomDelay, 3);
    EXPECT_EQ(root->LinkTiles->Tiles[2]->ZoomDelay, 3);
    EXPECT_EQ(root->ReaderScreen->Comic->PageTurnDelay, 2);

    // Each showing binds the close again; without an editor the button does nothing.
    root->LibraryScreen->SetlibraryIndex(1);
    ClickOn(*root->LibraryScreen->EditorButton);
    ASSERT_TRUE(editor.isVisible());
    editor.close();
    EXPECT_EQ(root->LibraryScreen->libraryIndex(), 0);
    root->Navigator->SetLibraryEditor(nullptr);
    ClickOn(*root->LibraryScreen->EditorButton);
    EXPECT_FALSE(editor.isVisible());
}

// The parts of the root group share the run's one settings value: a menu speed the library
// editor sets while the library shows is what the next shelf slide (the shelf navigator's)
// and the next pane change (the root group's) take, without a copy of their own going stale.
TEST_F(RootGroupTest, TheMenuSpeedTheEditorSetsIsWhatTheNextMotionsTake) {
    WriteList(QStringLiteral("main"), NamedLines(31));
    MakeRoot();
    TFormFolder editor(root->SpeedsForEditor());
    root->Navigator->SetLibraryEditor(&editor);
    struct Case {
        int bar;         // the editor's "Menu" bar
        int shelfDelay;  // a shelf page: the menu speed once
        int screenDelay; // the browser pane: the menu speed once
    };
    const Case cases[] = {{3, 3, 3}, {0, 0, 0}, {5, 5, 5}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bar);
        root->Navigator->ShowLibraryEditor();
        ASSERT_TRUE(editor.isVisible());
        editor.ScrollBarLibrary->setValue(c.bar);
        editor.close(); // back on page 0
        EXPECT_EQ(root->UserSettings().menuSpeed, c.bar);

        root->ShelfEffect->Steps = 0;
        root->Navigator->ShelfSlid(2);
        EXPECT_EQ(root->ShelfEffect->Steps, 50) << "the shelves slid";
        EXPECT_EQ(root->ShelfEffect->FrameDelay, c.shelfDelay);

        root->ShowHelp();
        EXPECT_EQ(root->ScreenEffect->FrameDelay, c.screenDelay);
        root->TopBarToLibrary();
        EXPECT_EQ(root->ScreenEffect->FrameDelay, c.screenDelay);
    }
    root->Navigator->SetLibraryEditor(nullptr);
}

TEST_F(RootGroupTest, SettingsAndTheLiveThemeAreWrittenWhenTheRootClosesDown) {
    MakeRoot();
    root->UserSettings().menuSpeed = 3;
    const QString shelves = WriteSolidPicture(box, "Data/shelves.png", 16, 16, 0x336699);
    const QString links = WriteSolidPicture(box, "Data/links.png", 16, 16, 0x996633);
    ThemeBinding theme = root->ThemeHooks();
    theme.setTopColor(0x112233);
    theme.setBottomColor(0x445566);
    theme.setShelvesBackground(shelves, true);
    theme.reloadShelves();
    theme.setLinksBackground(links, false);
    theme.rerenderLinkTiles();
    theme.setBackground(QString(), true);
    root->CloseDown();
    board.RemoveWidget(root).reset();
    root = nullptr;

    Settings read;
    ASSERT_TRUE(ReadSettings(read));
    ASSERT_TRUE(ReadTheme(read.theme));
    EXPECT_EQ(read.menuSpeed, 3);
    EXPECT_EQ(read.theme.shadeLeft, 0x112233u);
    EXPECT_EQ(read.theme.shadeRight, 0x445566u);
    EXPECT_EQ(read.theme.library, shelves);
    EXPECT_TRUE(read.theme.libraryStretched);
    EXPECT_EQ(read.theme.url, links);
    EXPECT_FALSE(read.theme.urlStretched);
    EXPECT_TRUE(read.theme.backgroundStretched);
}

// A settings file that could not be written at close (a full disk) lost the run's changes with
// no word anywhere. Standard error now names the file and why, for the settings and the theme.
TEST_F(RootGroupTest, ASettingsSaveThatFailedAtCloseWasSilent) {
    MakeRoot();
    root->UserSettings().menuSpeed = 3;
    const auto bytesOf = [](const QString& path) {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(none)");
    };
    const QByteArray before = bytesOf(SettingsFilePath());
    CapturedWarnings warnings;
    {
        FileSizeLimit full(16);
        root->CloseDown();
    }
    board.RemoveWidget(root).reset();
    root = nullptr;
    EXPECT_EQ(
        warnings.LinesWith({QStringLiteral("The settings were not saved"), SettingsFilePath()})
            .size(),
        1)
        << warnings.Lines().join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(
        warnings.LinesWith({QStringLiteral("The theme was not saved"), ThemeFilePath()}).size(), 1);
    EXPECT_EQ(bytesOf(SettingsFilePath()), before) << "nothing half written";
}

// The page mode and zoom come from the settings file at start, hold for every comic opened,
// and what the reader shows when the program closes is what the next start reads.
TEST_F(RootGroupTest, TheReaderLayoutIsReadAtStartKeptForTheNextComicAndWrittenAtExit) {
    box.Write(QStringLiteral("Data/Settings.ini"),
              "[settings]\nmenuspeed=0\ncomicbookmenuspeed=0\nreaderzoom=40\n"
              "readerdoublepage=0\n");
    // Pages of 40 x 60 fit the 690-high area 460 wide: at 40 the page is
    // 460 + (950 - 460) * 40 / 100 = 656 wide.
    const QString first = WritePagedComic(box, QStringLiteral("First.cbr"), 4);
    const QString second = WritePagedComic(box, QStringLiteral("Second.cbr"), 4);
    MakeRoot();
    TReaderGroup& reader = *root->ReaderScreen;
    EXPECT_FALSE(reader.PageModeSwitch->Switched());
    EXPECT_FALSE(reader.Comic->DoublePage());
    EXPECT_EQ(reader.ZoomLevel(), 40);
    for (const QString& comic : {first, second}) {
        root->OpenComic(comic);
        EXPECT_EQ(reader.Comic->PageIndex(), 1);
        EXPECT_EQ(reader.Comic->Width(), 656) << comic.toStdString();
        EXPECT_EQ(reader.Comic->X(), (950 - 460) * 60 / 100 / 2);
        root->Opener->BackToLibrary();
    }

    root->OpenComic(first);
    ClickOn(*reader.PageModeSwitch);
    ASSERT_TRUE(reader.Comic->DoublePage());
    reader.ZoomSlider->Slider->SetPosition(70);
    reader.ZoomSlider->Slider->onEndSliding(reader.ZoomSlider->Slider, 70);
    root->Resize(1200, 800); // a resize keeps the zoom on the knob
    EXPECT_EQ(reader.ZoomLevel(), 70);
    root->CloseDown();
    board.RemoveWidget(root).reset();
    root = nullptr;

    Settings read;
    ASSERT_TRUE(ReadSettings(read));
    EXPECT_EQ(read.readerZoom, 70);
    EXPECT_TRUE(read.readerDoublePage);
}

// Until books keep a direction of their own, each book opens in the default direction of the
// settings file, which the library editor's box changes; the switch on the reader's bar
// turns the book on show.
TEST_F(RootGroupTest, BooksOpenInTheDefaultDirectionAndTheBarsSwitchTurnsTheOneOnShow) {
    box.Write(QStringLiteral("Data/Settings.ini"),
              "[settings]\nmenuspeed=0\ncomicbookmenuspeed=0\nrighttoleft=1\n");
    const QString first = WritePagedComic(box, QStringLiteral("First.cbr"), 4);
    const QString second = WritePagedComic(box, QStringLiteral("Second.cbr"), 4);
    MakeRoot();
    TReaderGroup& reader = *root->ReaderScreen;
    std::vector<bool> changes;
    reader.onDirectionChanged = [&](bool rtl) { changes.push_back(rtl); };
    root->OpenComic(first);
    EXPECT_TRUE(reader.Comic->RightToLeft());
    EXPECT_TRUE(reader.DirectionSwitch->Switched());
    EXPECT_TRUE(changes.empty()) << "the default is not the user's change";

    ClickOn(*reader.DirectionSwitch);
    EXPECT_FALSE(reader.Comic->RightToLeft());
    EXPECT_EQ(changes, std::vector<bool>{false});
    EXPECT_EQ(board.KeyboardInputWidget(), reader.Comic);

    root->Opener->BackToLibrary();
    TFormFolder editor(root->SpeedsForEditor());
    root->Navigator->SetLibraryEditor(&editor);
    root->Navigator->ShowLibraryEditor();
    ASSERT_TRUE(editor.CheckBoxRightToLeft->isChecked());
    editor.CheckBoxRightToLeft->click();
    editor.close();
    root->OpenComic(second);
    EXPECT_FALSE(reader.Comic->RightToLeft());
    EXPECT_FALSE(reader.DirectionSwitch->Switched());
    root->Navigator->SetLibraryEditor(nullptr);
}

TEST_F(RootGroupTest, TheThemeHooksChangeWhatTheWindowShows) {
    WriteList(QStringLiteral("main"), NamedLines(20));
    WriteList(QStringLiteral("favorites"), {QStringLiteral("main")});
    MakeRoot();
    root->LibraryScreen->SetlibraryIndex(1);
    ThemeBinding theme = root->ThemeHooks();
    theme.setTopColor(0x0000FF);
    EXPECT_EQ(theme.topColor(), 0x0000FFu);
    EXPECT_EQ(host.FrontPixel(0, 0) == root->LibraryScreen->Pixel(0, 0), true);
    EXPECT_EQ(theme.shadePicture().Pixel(0, 0), ShadeBox()->Pixel(0, 0));

    constexpr TColor kNewShelves = 0x10C020;
    theme.setShelvesBackground(WriteSolidPicture(box, "Data/new.bmp", 16, 16, kNewShelves), false);
    theme.reloadShelves();
    EXPECT_EQ(root->LibraryScreen->BookListFile(), kMainListFile);
    EXPECT_EQ(root->LibraryScreen->libraryIndex(), 0);
    // Behind every tile the new picture, also behind a tile hidden on this page.
    for (const TBookWidget* tile : root->LibraryScreen->Shelves->Tiles)
        EXPECT_EQ(tile->Frame(0).Pixel(1, 1), kNewShelves);
    EXPECT_EQ(theme.libraryPicture().Pixel(178 + 145, 50 + 5), kNewShelves);
    EXPECT_EQ(host.FrontPixel(178 + 145, 50 + 5), kNewShelves);
}

// Regression: an unreadable settings file gave the defaults without a word, and every change
// of every run was then lost at exit as silently. The start tells the user once, naming the
// file, and says so on standard error; the file is left as it was.
TEST_F(RootGroupTest, AnUnreadableSettingsFileIsToldOnceThatChangesWillNotBeSaved) {
    const QByteArray huge = "[settings]\r\nmenuspeed=0\r\n" + QByteArray(1 << 20, ';');
    box.Write(QStringLiteral("Data/Settings.ini"), huge);
    CapturedWarnings warnings;
    MakeRoot();
    ASSERT_EQ(Scripted().messages.size(), 1) << Scripted().messages.join('|').toStdString();
    EXPECT_TRUE(Scripted().messages[0].contains(SettingsFilePath()));
    EXPECT_TRUE(Scripted().messages[0].contains(QStringLiteral("will not be saved")));
    EXPECT_EQ(warnings.LinesWith({SettingsFilePath(), QStringLiteral("will not be saved")}).size(),
              1)
        << warnings.Lines().join('\n').toStdString();
    root->CloseDown();
    EXPECT_EQ(Scripted().messages.size(), 1) << "told once, not again at exit";
    QFile file(SettingsFilePath());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), huge);
}

// Regression: a favourites list that could not be saved showed the user the developer's
// reason (a path and a system error text); the user now sees a fixed text, and the reason goes
// to standard error.
TEST_F(RootGroupTest, AFavouritesListThatCannotBeSavedShowsTheUserAFixedText) {
    const QString comic = WritePagedComic(box, QStringLiteral("Tiled.cbr"), 2);
    WriteList(QStringLiteral("main"), {QStringLiteral("favorites"), comic});
    MakeRoot();
    const QString favourites = *ListFilePath(kFavoritesListFile);
    ASSERT_TRUE(QDir(box.Path(QStringLiteral("Library"))).removeRecursively());
    CapturedWarnings warnings;
    root->BookTileClicked(&Tile(2));
    EXPECT_EQ(ScreenShown(*root), Shown::Reader);
    EXPECT_EQ(Scripted().messages,
              QStringList{
                  QStringLiteral("The comic is open, but the favorites list could not be saved.")});
    EXPECT_EQ(warnings
                  .LinesWith({QStringLiteral("favourites list was not updated"),
                              QFileInfo(favourites).absolutePath()})
                  .size(),
              1)
        << warnings.Lines().join('\n').toStdString();
}
