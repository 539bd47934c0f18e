// A comic a second launch hands over opens from whatever screen shows, as from the Open
// button, and the comic it replaces in the reader is left where it stood.
#include "RootFixtures.h"
#include "library/PositionsFile.h"
#include "platform/AppFolder.h"
#include "support/FileChanges.h"

#include <QFile>

namespace {

// The screen that is showing when the comic arrives: the reader, the library after BackToLibrary,
// or the help pane shown over the library.
enum class Screen { Library, Reader, Pane };

TEST_F(RootGroupTest, AComicHandedOverOpensFromEveryScreen) {
    const QString first = WritePagedComic(box, QStringLiteral("First.cbr"), 20);
    const QString handed = WritePagedComic(box, QStringLiteral("Handed.cbz"), 4);
    MakeRoot();
    for (const Screen screen : {Screen::Reader, Screen::Library, Screen::Pane}) {
        SCOPED_TRACE(static_cast<int>(screen));
        // Each pass reopens First.cbr at page 10, so every pass replaces the same comic.
        root->OpenComic(first);
        root->ReaderScreen->Comic->SetPageIndex(10);
        if (screen != Screen::Reader) root->Opener->BackToLibrary();
        // The pane case goes to the library first and then shows help, so help is on top when the
        // comic arrives.
        if (screen == Screen::Pane) root->ShowHelp();
        root->OpenFromAnyScreen(handed);
        EXPECT_TRUE(root->ReaderScreen->Visible());
        EXPECT_FALSE(root->LibraryScreen->Visible());
        EXPECT_FALSE(root->TopBar->Visible());
        EXPECT_TRUE(Frame().Parked());
        EXPECT_EQ(root->ReaderScreen->Comic->ComicBook(), handed);
        EXPECT_EQ(host.Caption(), QStringLiteral("quillzen - Handed.cbz"));
        EXPECT_EQ(board.KeyboardInputWidget(), root->ReaderScreen->Comic);
        // First.cbr's place is saved at page 10, even though another comic replaced it.
        EXPECT_EQ(PositionsFile(AppPath(kPositionsFile)).Find(first),
                  (ReadingPosition{10, true, false}));
        // Over three passes the count stays 1, so a comic already on the list is not added twice.
        EXPECT_EQ(ReadListLines(kMainListFile).count(handed), 1) << "added as the Open button adds";
        EXPECT_TRUE(Scripted().messages.isEmpty());
        // Leaves the reader so the next pass starts from the library.
        root->Opener->BackToLibrary();
    }
}

TEST_F(RootGroupTest, TheComicOnShowHandedOverAgainStaysAtItsPage) {
    const QString comic = WritePagedComic(box, QStringLiteral("Same.cbr"), 20);
    MakeRoot();
    root->OpenComic(comic);
    root->ReaderScreen->Comic->SetPageIndex(6);
    // Zeroing Steps makes it a marker: if it is still 0 afterwards, no screen change ran.
    root->ScreenEffect->Steps = 0;
    root->OpenFromAnyScreen(comic);
    EXPECT_EQ(root->ScreenEffect->Steps, 0) << "no screen change";
    EXPECT_EQ(root->ReaderScreen->Comic->PageIndex(), 6);
    EXPECT_TRUE(root->ReaderScreen->Visible());
}

// The comic on show, replaced on disk and handed over again, kept the old file's pages: the same
// path counted as the comic already open.
TEST_F(RootGroupTest, TheComicOnShowHandedOverAgainAfterItsFileWasReplacedShowsTheNewFile) {
    const QString comic = WritePagedComic(box, QStringLiteral("Same.cbr"), 20);
    QFile shorter(WritePagedComic(box, QStringLiteral("Shorter.cbr"), 8));
    ASSERT_TRUE(shorter.open(QIODevice::ReadOnly));
    MakeRoot();
    root->OpenComic(comic);
    root->ReaderScreen->Comic->SetPageIndex(6);
    // The open comic's file is replaced on disk with the 8-page archive's bytes while the reader
    // stays on page 6.
    ASSERT_TRUE(ReplaceFile(comic, shorter.readAll(), 3600));
    root->OpenFromAnyScreen(comic);
    EXPECT_TRUE(root->ReaderScreen->Visible());
    // A count of 8 shows the file was read again; page 6 still fits within 8, so the place is
    // kept.
    EXPECT_EQ(root->ReaderScreen->Comic->PageCount(), 8);
    EXPECT_EQ(root->ReaderScreen->Comic->PageIndex(), 6) << "at the page it was left at";
    EXPECT_TRUE(Scripted().messages.isEmpty());
}

// A comic cut short or deleted while it was read showed the pages past the cut as blanks
// without a word.
TEST_F(RootGroupTest, AComicThatCanNoLongerBeReadSaysSoAtTheNextTurnAndLeavesForTheLibrary) {
    struct Case {
        const char* what;
        std::function<bool(const QString&)> change;
        // A message that begins with a space follows the comic's path; any other message is shown
        // as it stands.
        QString message; // after the path for a file that is gone
    };
    const Case cases[] = {
        {"cut short", [](const QString& p) { return TruncateFile(p, 30); },
         QStringLiteral("File Error!\nThis archive is damaged.")},
        {"deleted", [](const QString& p) { return QFile::remove(p); },
         QStringLiteral(" : File Not Found.")},
    };
    MakeRoot();
    // Numbers each comic so that the second case writes a fresh file rather than the one the first
    // case damaged.
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Scripted().messages.clear();
        const QString comic = WritePagedComic(box, QStringLiteral("Read%1.cbr").arg(n++), 20);
        root->OpenComic(comic);
        root->ReaderScreen->Comic->SetPageIndex(6);
        ASSERT_TRUE(c.change(comic));
        // The page turn triggers the failed read; until then the change goes unnoticed.
        root->ReaderScreen->Comic->SetPageIndex(8);
        // For example, the deleted case expects the comic's path followed by " : File Not Found.",
        // while the cut-short case expects its message unchanged.
        const QString expected = c.message.startsWith(u' ') ? comic + c.message : c.message;
        EXPECT_EQ(Scripted().messages, QStringList{expected});
        EXPECT_TRUE(root->LibraryVisible());
        // A page count of 0 shows the broken comic was closed, not left showing blanks.
        EXPECT_EQ(root->ReaderScreen->Comic->PageCount(), 0);
    }
}

TEST_F(RootGroupTest, AnUnreadableComicHandedOverLeavesTheReaderForTheLibrary) {
    const QString first = WritePagedComic(box, QStringLiteral("First.cbr"), 20);
    const QString junk = box.Write(QStringLiteral("comics/Junk.cbz"), "not an archive");
    MakeRoot();
    root->OpenComic(first);
    root->ReaderScreen->Comic->SetPageIndex(8);
    root->OpenFromAnyScreen(junk);
    EXPECT_EQ(Scripted().messages, QStringList{QStringLiteral(
                                       "File Error!\nThis kind of file is not a comic archive.")});
    EXPECT_TRUE(root->LibraryVisible());
    // First.cbr's place at page 8 was saved before the failed open, so leaving for the library
    // loses nothing.
    EXPECT_EQ(PositionsFile(AppPath(kPositionsFile)).Find(first),
              (ReadingPosition{8, true, false}));
}

} // namespace
