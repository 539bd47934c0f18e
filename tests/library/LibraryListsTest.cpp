// The library editor's lists and their transactions without the window: what reaches the
// Library folder, in which order, and what a failed step leaves behind.
#include "library/LibraryLists.h"

#include "library/BookList.h"
#include "support/FileSizeLimit.h"
#include "support/Sandbox.h"

#include <QDir>
#include <QFile>
#include <functional>
#include <gtest/gtest.h>

namespace {

// Each test starts from the same Library folder: a main list file whose first line is "favorites",
// then its entries, and a "Comics" file whose first line is "main". The constructor writes both
// and loads the main list, so each file's first line never shows among the entries: MainLines
// holds "/b/1.cbr", "Comics", "/b/2.cbr".
struct LibraryListsTest : ::testing::Test {
    LibraryListsTest() {
        // The hooks are set before LoadMainList runs, so anything the load reports also lands in
        // failures and names.
        lists.onFailure = [this](const QString& message) { failures << message; };
        lists.onCurrentListChanged = [this](const QString& name) { names << name; };
        Write(QStringLiteral("main"), {QStringLiteral("favorites"), QStringLiteral("/b/1.cbr"),
                                       QStringLiteral("Comics"), QStringLiteral("/b/2.cbr")});
        Write(QStringLiteral("Comics"), {QStringLiteral("main"), QStringLiteral("/b/3.cbr")});
        lists.LoadMainList();
    }
    // Absolute sandbox path of a list's file, used both to check that a file exists and to match
    // the paths that failure messages name.
    QString PathOf(const QString& name) const {
        return box.Path(QStringLiteral("Library/") + name + QStringLiteral(".bks"));
    }
    // Writes lines straight to disk around LibraryLists, so a test can set up or reset a file's
    // contents whatever the lists have loaded.
    void Write(const QString& name, const QStringList& lines) const {
        box.Write(QStringLiteral("Library/") + name + QStringLiteral(".bks"),
                  FormatLineFile(lines));
    }
    // A file that cannot be read comes back as the single line "<missing>", which equals no real
    // list, so a missing file fails a comparison instead of passing as an empty list.
    QStringList Read(const QString& name) const {
        return ReadBookList(PathOf(name)).value_or(QStringList{QStringLiteral("<missing>")});
    }

    Sandbox box;
    LibraryLists lists;
    // Every message passed to onFailure, in order; tests count them to check that a failed step is
    // reported exactly once.
    QStringList failures;
    QStringList names; // every current-list name told, in order
};

} // namespace

TEST_F(LibraryListsTest, CreateRenameAndDissolveGoThroughTheFilesInTurn) {
    ASSERT_EQ(lists.FolderNames(), QStringList({"Comics"}));
    // Create trims " Marvel " to "Marvel", writes a file holding only the "main" line, appends the
    // name to the main list file and makes it the open list.
    ASSERT_TRUE(lists.Create(QStringLiteral(" Marvel ")));
    EXPECT_EQ(Read(QStringLiteral("Marvel")), QStringList({"main"}));
    EXPECT_EQ(Read(QStringLiteral("main")),
              QStringList({"favorites", "/b/1.cbr", "Comics", "/b/2.cbr", "Marvel"}));
    EXPECT_EQ(lists.CurrentList(), QStringLiteral("Marvel"));
    EXPECT_FALSE(lists.Create(QStringLiteral("MARVEL"))) << "a name taken in another case";

    // Row 0 of the main list is "/b/1.cbr", a book, so it copies into the open list "Marvel"; row
    // 1 is "Comics", a list, and is refused.
    EXPECT_TRUE(lists.Copy(ListSide::Main, 0));
    EXPECT_FALSE(lists.Copy(ListSide::Main, 1)) << "a list is never copied into a list";
    EXPECT_EQ(Read(QStringLiteral("Marvel")), QStringList({"main"})) << "a copy saves nothing";
    // A rename to a name already in the main list is refused. The accepted rename moves the file,
    // writes the copied book into it and puts the new name where "Marvel" stood in the main list.
    EXPECT_EQ(lists.Rename(QStringLiteral("Comics")), LibraryLists::RenameResult::Refused);
    EXPECT_EQ(lists.Rename(QStringLiteral("Heroes")), LibraryLists::RenameResult::Renamed);
    EXPECT_FALSE(QFile::exists(PathOf(QStringLiteral("Marvel"))));
    EXPECT_EQ(Read(QStringLiteral("Heroes")), QStringList({"main", "/b/1.cbr"}));
    EXPECT_EQ(Read(QStringLiteral("main")),
              QStringList({"favorites", "/b/1.cbr", "Comics", "/b/2.cbr", "Heroes"}));

    EXPECT_TRUE(
        lists.Delete(ListSide::Main, 1)); // "Comics": its books join the end of the main list
    // MainLines was "/b/1.cbr", "Comics", "/b/2.cbr", "Heroes". Removing row 1 and appending
    // Comics' only book "/b/3.cbr" gives these lines, and the main file is written at once.
    EXPECT_EQ(Read(QStringLiteral("main")),
              QStringList({"favorites", "/b/1.cbr", "/b/2.cbr", "Heroes", "/b/3.cbr"}));
    EXPECT_EQ(lists.FolderNames(), QStringList({"Heroes"}));
    EXPECT_TRUE(QFile::exists(PathOf(QStringLiteral("Comics")))) << "its file stays";
    // Dissolving a list also leaves no list open, though the open one was "Heroes": the last name
    // told is empty, while "Heroes" was told earlier.
    EXPECT_FALSE(lists.HasCurrentList());
    EXPECT_EQ(names.last(), QString());
    EXPECT_TRUE(names.contains(QStringLiteral("Heroes")));
    EXPECT_TRUE(failures.isEmpty()) << failures.join(u'\n').toStdString();
}

TEST_F(LibraryListsTest, ARenameTheMainListCannotTakeLeavesTheOldNameAndItsFile) {
    lists.OpenList(QStringLiteral("Comics"));
    ASSERT_EQ(lists.ContentLines(), QStringList({"/b/3.cbr"}));
    {
        // While this object lives, writes beyond the given byte count fail. With 0 every save
        // fails, so the main list cannot take the new name.
        FileSizeLimit full(0);
        EXPECT_EQ(lists.Rename(QStringLiteral("Marvel")), LibraryLists::RenameResult::NotDone);
    }
    // Exactly one message, naming the main list's file. Comics' file, the list's name and the open
    // list are all as they were before the rename.
    ASSERT_EQ(failures.size(), 1);
    EXPECT_TRUE(failures[0].contains(PathOf(QStringLiteral("main")))) << failures[0].toStdString();
    EXPECT_EQ(Read(QStringLiteral("Comics")), QStringList({"main", "/b/3.cbr"}));
    EXPECT_FALSE(QFile::exists(PathOf(QStringLiteral("Marvel"))));
    EXPECT_EQ(lists.CurrentList(), QStringLiteral("Comics"));
    EXPECT_EQ(lists.FolderNames(), QStringList({"Comics"}));
}

TEST_F(LibraryListsTest, ExchangesMovesAndDropsChangeOnlyTheListsHere) {
    // A real file, so DropMissing keeps it; none of the "/b/" paths exist in the sandbox, so those
    // are dropped.
    const QString present = box.Write(QStringLiteral("books/here.cbr"), "x");
    lists.Add(ListSide::Main, present);
    lists.OpenList(QStringLiteral("Comics"));
    // Snapshot of the main file as it stands now, passed through FormatLineFile so the final check
    // compares the same form.
    const QByteArray mainOnDisk = FormatLineFile(Read(QStringLiteral("main")));
    // Exchange returns the row the line lands on, or -1 when the step would leave the list. Row 0
    // cannot go up, and row 3, the last of four, cannot go down.
    EXPECT_EQ(lists.Exchange(ListSide::Main, 0, -1), -1) << "nothing above the first line";
    EXPECT_EQ(lists.Exchange(ListSide::Main, 3, +1), -1) << "nothing below the last line";
    // Row 3 ("present") moved up trades places with "/b/2.cbr" at row 2, so the answer is 2.
    EXPECT_EQ(lists.Exchange(ListSide::Main, 3, -1), 2);
    EXPECT_EQ(lists.MainLines(), QStringList({"/b/1.cbr", "Comics", present, "/b/2.cbr"}));
    // Row 3 is now "/b/2.cbr", which moves into Comics behind "/b/3.cbr". Then "/b/3.cbr" moves to
    // the end of the main list, leaving Comics with "/b/2.cbr" alone.
    EXPECT_TRUE(lists.Move(ListSide::Main, 3));
    EXPECT_TRUE(lists.Move(ListSide::Open, 0)); // /b/3.cbr
    EXPECT_EQ(lists.ContentLines(), QStringList({"/b/2.cbr"}));
    // The books whose files do not exist, "/b/1.cbr" and "/b/3.cbr", go; the list entry "Comics"
    // stays.
    lists.DropMissing(ListSide::Main);
    EXPECT_EQ(lists.MainLines(), QStringList({"Comics", present}));
    lists.DropMissing(ListSide::Open);
    EXPECT_TRUE(lists.ContentLines().isEmpty());
    // None of these steps saved: both files hold what they held before.
    EXPECT_EQ(FormatLineFile(Read(QStringLiteral("main"))), mainOnDisk);
    EXPECT_EQ(Read(QStringLiteral("Comics")), QStringList({"main", "/b/3.cbr"}));
}

// Regression: Create answered success when the main list could not be saved, leaving a list
// file no list names and the editor showing a list that was never kept.
TEST_F(LibraryListsTest, ACreateWhoseMainListCannotBeSavedIsNoSuccess) {
    // A main list too long to write, beside a new list's file that fits.
    lists.Add(ListSide::Main, QStringLiteral("/b/") + QString(5000, u'x') + QStringLiteral(".cbr"));
    {
        // A 4096-byte limit lets the new list's one-line file be written but not the main list
        // with its 5000-character entry. Create therefore fails at the main list's save and must
        // not leave the new file behind.
        FileSizeLimit full(4096);
        EXPECT_FALSE(lists.Create(QStringLiteral("Marvel")));
    }
    ASSERT_EQ(failures.size(), 1);
    EXPECT_TRUE(failures[0].contains(PathOf(QStringLiteral("main")))) << failures[0].toStdString();
    EXPECT_FALSE(QFile::exists(PathOf(QStringLiteral("Marvel")))) << "no file without its line";
    EXPECT_FALSE(lists.MainLines().contains(QStringLiteral("Marvel")));
    EXPECT_EQ(lists.FolderNames(), QStringList({"Comics"}));
    EXPECT_NE(lists.CurrentList(), QStringLiteral("Marvel"));
    // The long entry was never saved, so the main file still holds the fixture's four lines.
    EXPECT_EQ(Read(QStringLiteral("main")),
              QStringList({"favorites", "/b/1.cbr", "Comics", "/b/2.cbr"}));
}

// Regression: Rename answered Renamed when the open list's changes could not be saved.
TEST_F(LibraryListsTest, ARenameWhoseChangesCannotBeSavedIsNoSuccess) {
    lists.OpenList(QStringLiteral("Comics"));
    // The 5000-character line makes the open list's file too large for the 4096-byte limit below,
    // so saving the list's changes fails.
    lists.Add(ListSide::Open, QStringLiteral("/b/") + QString(5000, u'y') + QStringLiteral(".cbr"));
    {
        FileSizeLimit full(4096);
        EXPECT_EQ(lists.Rename(QStringLiteral("Marvel")), LibraryLists::RenameResult::NotDone);
    }
    ASSERT_FALSE(failures.isEmpty());
    // The first message names Comics' file, whose save failed, and neither file changed on disk.
    EXPECT_TRUE(failures[0].contains(PathOf(QStringLiteral("Comics"))))
        << failures[0].toStdString();
    EXPECT_FALSE(QFile::exists(PathOf(QStringLiteral("Marvel"))));
    EXPECT_EQ(Read(QStringLiteral("Comics")), QStringList({"main", "/b/3.cbr"}));
    EXPECT_EQ(Read(QStringLiteral("main")),
              QStringList({"favorites", "/b/1.cbr", "Comics", "/b/2.cbr"}));
    EXPECT_EQ(lists.CurrentList(), QStringLiteral("Comics"));
    EXPECT_TRUE(lists.HasUnsavedChanges()) << "the change stays to be saved again";
}

// Regression: a file that could not take its old name back after the main list failed was
// ignored, and the main list then named a list whose file had gone.
TEST_F(LibraryListsTest, AFailedRollBackRenameIsReportedWithWhereTheFileIs) {
    lists.OpenList(QStringLiteral("Comics"));
    int calls = 0;
    // The first call does the real rename from Comics to Marvel. The second call is the rename
    // back after the main list's save fails under FileSizeLimit(0), and it fails, so the file
    // stays under the new name.
    lists.renameFile = [&calls](const QString& from, const QString& to) -> Result<void> {
        if (++calls == 1) return RenameListFile(from, to);
        return Failure{QStringLiteral("the disk went away")};
    };
    {
        FileSizeLimit full(0);
        EXPECT_EQ(lists.Rename(QStringLiteral("Marvel")), LibraryLists::RenameResult::NotDone);
    }
    // Two calls: the rename and the attempt to undo it. A single message carries the undo's reason
    // and the path "Marvel.bks", telling the user where the file now lies.
    EXPECT_EQ(calls, 2);
    ASSERT_EQ(failures.size(), 1);
    EXPECT_TRUE(failures[0].contains(QStringLiteral("the disk went away")))
        << failures[0].toStdString();
    EXPECT_TRUE(failures[0].contains(PathOf(QStringLiteral("Marvel"))))
        << failures[0].toStdString();
}

// Regression: a rename of a list's file that failed said only that it failed.
TEST_F(LibraryListsTest, AFailedRenameSaysWhy) {
    const QString comics = PathOf(QStringLiteral("Comics"));
    const QString main = PathOf(QStringLiteral("main"));
    struct Case {
        const char* what;
        QString from;
        QString to;
    };
    // Renaming Comics' file onto main's existing file, and renaming a file that does not exist,
    // must both fail.
    const Case cases[] = {{"onto a file already there", comics, main},
                          {"of a file that is gone", PathOf(QStringLiteral("gone")), comics}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Result<void> renamed = RenameListFile(c.from, c.to);
        ASSERT_FALSE(renamed);
        // A reason reads "from -> to: " followed by text. A size greater than the prefix plus
        // three means at least four characters of explanation follow the names.
        const QString names = c.from + QStringLiteral(" -> ") + c.to + QStringLiteral(": ");
        EXPECT_TRUE(renamed.error().reason.startsWith(names))
            << renamed.error().reason.toStdString();
        EXPECT_GT(renamed.error().reason.size(), names.size() + 3) << "a reason after the names";
    }
    EXPECT_EQ(Read(QStringLiteral("Comics")), QStringList({"main", "/b/3.cbr"}));

    // The editor passes it on to the user.
    lists.OpenList(QStringLiteral("Comics"));
    // Every rename the editor asks for is sent onto main's file, which exists, so it fails with
    // the same reason a direct call gives. The check below repeats that direct call to get the
    // text to look for.
    lists.renameFile = [&main](const QString& from, const QString&) {
        return RenameListFile(from, main);
    };
    EXPECT_EQ(lists.Rename(QStringLiteral("Marvel")), LibraryLists::RenameResult::NotDone);
    ASSERT_EQ(failures.size(), 1);
    EXPECT_TRUE(failures[0].contains(RenameListFile(comics, main).error().reason))
        << failures[0].toStdString();
    EXPECT_EQ(lists.CurrentList(), QStringLiteral("Comics"));
}

// Each editing button works alike on both sides, by its side's rules: what the lists then
// hold, and what reached each file.
TEST_F(LibraryListsTest, EachSideEditsItsOwnListByTheSameRules) {
    const QString here = box.Write(QStringLiteral("books/here.cbr"), "x");
    const QStringList mainFile{"favorites", "/b/1.cbr", "Comics", "/b/2.cbr"};
    const QStringList openFile{"main", "/b/3.cbr", "/b/4.cbr"};
    // The lists as LibraryLists shows them: each file without its first line.
    const QStringList main = mainFile.mid(1), open = openFile.mid(1);
    constexpr ListSide M = ListSide::Main, O = ListSide::Open;
    struct Case {
        const char* what;
        ListSide side;
        std::function<int(LibraryLists&, ListSide)> act;
        int answer;
        QStringList mainAfter;
        QStringList openAfter;
        bool saved; // the side's files hold what the lists hold
    };
    // Each helper wraps a button as a call on a given side that returns an int. A bool result
    // counts as 0 or 1, and Exchange's row or -1 passes through as it is.
    const auto add = [](const QString& entry) {
        return [entry](LibraryLists& l, ListSide s) {
            l.Add(s, entry);
            return 0;
        };
    };
    const auto exchange = [](int row, int step) {
        return [row, step](LibraryLists& l, ListSide s) { return l.Exchange(s, row, step); };
    };
    const auto del = [](int row) {
        return [row](LibraryLists& l, ListSide s) { return int(l.Delete(s, row)); };
    };
    const auto copy = [](int row) {
        return [row](LibraryLists& l, ListSide s) { return int(l.Copy(s, row)); };
    };
    const auto move = [](int row) {
        return [row](LibraryLists& l, ListSide s) { return int(l.Move(s, row)); };
    };
    const auto dropMissing = [](LibraryLists& l, ListSide s) {
        l.DropMissing(s);
        return 0;
    };
    // Only "here" exists and fits on one line. The path holding a line break is left out, so the
    // import adds just "here".
    const auto import = [&here](LibraryLists& l, ListSide s) {
        l.Import(s, {here, QStringLiteral("/b/two\nlines.cbr")});
        return 0;
    };
    // Save answers 1 when it wrote, and the added line must then be on disk.
    const auto save = [](LibraryLists& l, ListSide s) {
        l.Add(s, QStringLiteral("/b/9.cbr"));
        return int(l.Save(s));
    };
    // Deletes, imports and saves write at once; adds, exchanges, copies, moves and drops only
    // change the lists. A book deleted from the open list, "/b/3.cbr", joins the end of the main
    // list, so both files are written.
    const Case cases[] = {
        {"add", M, add("/b/9.cbr"), 0, main + QStringList{"/b/9.cbr"}, open, false},
        {"add", O, add("/b/9.cbr"), 0, main, open + QStringList{"/b/9.cbr"}, false},
        {"add a line already there", M, add("/b/2.cbr"), 0, main, open, true},
        {"add a line already there", O, add("/b/4.cbr"), 0, main, open, true},
        {"exchange down", M, exchange(0, +1), 1, {"Comics", "/b/1.cbr", "/b/2.cbr"}, open, false},
        {"exchange down", O, exchange(0, +1), 1, main, {"/b/4.cbr", "/b/3.cbr"}, false},
        {"exchange past the end", M, exchange(2, +1), -1, main, open, true},
        {"exchange past the end", O, exchange(0, -1), -1, main, open, true},
        {"delete a book", M, del(0), 1, {"Comics", "/b/2.cbr"}, open, true},
        {"delete a book, which stays in the main list",
         O,
         del(0),
         1,
         main + QStringList{"/b/3.cbr"},
         {"/b/4.cbr"},
         true},
        {"delete beyond the last line", M, del(3), 0, main, open, true},
        {"delete beyond the last line", O, del(2), 0, main, open, true},
        {"copy a book across", M, copy(0), 1, main, open + QStringList{"/b/1.cbr"}, false},
        {"copy a book across", O, copy(1), 1, main + QStringList{"/b/4.cbr"}, open, false},
        {"copy a list into a list", M, copy(1), 0, main, open, true},
        {"move a book across",
         M,
         move(2),
         1,
         {"/b/1.cbr", "Comics"},
         open + QStringList{"/b/2.cbr"},
         false},
        {"move a book across", O, move(0), 1, main + QStringList{"/b/3.cbr"}, {"/b/4.cbr"}, false},
        {"drop missing books, keeping list entries", M, dropMissing, 0, {"Comics"}, open, false},
        {"drop missing books", O, dropMissing, 0, main, {}, false},
        {"import, one line a file", M, import, 0, main + QStringList{here}, open, true},
        {"import, one line a file", O, import, 0, main, open + QStringList{here}, true},
        {"save", M, save, 1, main + QStringList{"/b/9.cbr"}, open, true},
        {"save", O, save, 1, main, open + QStringList{"/b/9.cbr"}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.side == M ? "main: " : "open: ") + c.what);
        // Each case starts from freshly written files and reloaded lists, because earlier cases
        // save changes to both files.
        Write(QStringLiteral("main"), mainFile);
        Write(QStringLiteral("Comics"), openFile);
        lists.LoadMainList();
        lists.OpenList(QStringLiteral("Comics"));
        ASSERT_EQ(lists.Lines(M), main);
        ASSERT_EQ(lists.Lines(O), open);

        EXPECT_EQ(c.act(lists, c.side), c.answer);
        EXPECT_EQ(lists.Lines(M), c.mainAfter);
        EXPECT_EQ(lists.Lines(O), c.openAfter);
        EXPECT_EQ(lists.HasUnsavedChanges(), !c.saved);
        // An open list's save writes the main list too: a book it let go may have joined it.
        const bool mainWritten = c.saved && c.mainAfter != main;
        // A written file keeps its own first line ahead of the list's lines; a file not written
        // still holds exactly the lines written at the start of the case.
        EXPECT_EQ(Read(QStringLiteral("main")),
                  mainWritten ? QStringList{"favorites"} + c.mainAfter : mainFile);
        const bool openWritten = c.saved && c.openAfter != open;
        EXPECT_EQ(Read(QStringLiteral("Comics")),
                  openWritten ? QStringList{"main"} + c.openAfter : openFile);
        // No button closes or switches the open list.
        EXPECT_EQ(lists.CurrentList(), QStringLiteral("Comics"));
    }
    EXPECT_TRUE(failures.isEmpty()) << failures.join(u'\n').toStdString();
}

// The open side's buttons while no list is open beside the main list: nothing changes and
// nothing is written.
TEST_F(LibraryListsTest, TheOpenSideDoesNothingWithoutAnOpenList) {
    const QString here = box.Write(QStringLiteral("books/here.cbr"), "x");
    const QStringList mainBefore = lists.MainLines();
    const QStringList mainFile = Read(QStringLiteral("main"));
    // The fixture loads only the main list, so no list is open here.
    ASSERT_FALSE(lists.HasCurrentList());
    EXPECT_FALSE(lists.Delete(ListSide::Open, 0));
    EXPECT_FALSE(lists.Copy(ListSide::Open, 0));
    EXPECT_FALSE(lists.Move(ListSide::Open, 0));
    // Copy and Move from the main side need an open list to receive the book, so they fail even
    // for the book at row 0.
    EXPECT_FALSE(lists.Copy(ListSide::Main, 0)) << "nowhere to copy a book to";
    EXPECT_FALSE(lists.Move(ListSide::Main, 0));
    // An import to the open side adds nothing, even a path that exists.
    lists.Import(ListSide::Open, {here});
    EXPECT_TRUE(lists.ContentLines().isEmpty());
    EXPECT_EQ(lists.MainLines(), mainBefore);
    EXPECT_EQ(Read(QStringLiteral("main")), mainFile);
}
