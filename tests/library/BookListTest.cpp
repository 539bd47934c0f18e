/*
 * Checks the book-list helpers. FavoritesAfterOpening rebuilds a favourites list with the header
 * "main" and the opened book on top. UpdateFavorites applies that to Library/favorites.bks on
 * disk, and AddBookToList appends a book to held lines and writes the list file. Each case builds
 * its lines with the two helpers below, runs one function and compares the returned or reread
 * lines. Disk cases work inside their own Sandbox, and failures are matched by their reason text
 * through FailedWith.
 */
#include "library/BookList.h"

#include "support/FailureReason.h"
#include "support/Sandbox.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

namespace {

// Builds `count` paths numbered from 1, so Books(3) gives "/comics/b1.cbr", "/comics/b2.cbr" and
// "/comics/b3.cbr"; a count of zero or less gives an empty list.
QStringList Books(int count, const QString& stem = QStringLiteral("/comics/b")) {
    QStringList books;
    for (int i = 1; i <= count; ++i)
        books.append(QStringLiteral("%1%2.cbr").arg(stem).arg(i));
    return books;
}

// Puts the header "main" before the books, the shape a favourites list takes in these cases.
QStringList Favorites(const QStringList& books) {
    return QStringList{"main"} + books;
}

// Fourteen books behind the header make the list full: the new book goes first after the header
// and b14 is dropped, leaving b1 to b13 behind it.
TEST(Favorites, FullListDropsTheOldestForANewBook) {
    const QStringList books = Books(14);
    const QStringList after = FavoritesAfterOpening(Favorites(books), QStringLiteral("/new.cbr"));
    EXPECT_EQ(after, Favorites(QStringList{"/new.cbr"} + books.mid(0, 13)));
}

// b9 sits at index 8 of books; reopened in capitals it is taken out there and the capitalised
// spelling goes to the top, so the match ignores case and the new spelling replaces the old.
TEST(Favorites, ReopenedBookMovesToTheTopAlsoWhenItsCaseDiffers) {
    const QStringList books = Books(14);
    const QString reopened = QStringLiteral("/COMICS/B9.CBR");
    QStringList expected = books;
    expected.removeAt(8);
    expected.prepend(reopened);
    EXPECT_EQ(FavoritesAfterOpening(Favorites(books), reopened), Favorites(expected));
}

// Only the first match ignoring case, "/a.cbr", is taken out and put back on top; the later
// "/A.cbr" stays, so here the list comes out unchanged.
TEST(Favorites, OnlyTheFirstMatchGoes) {
    const QStringList before = {"main", "/a.cbr", "/b.cbr", "/A.cbr"};
    EXPECT_EQ(FavoritesAfterOpening(before, QStringLiteral("/a.cbr")),
              (QStringList{"main", "/a.cbr", "/b.cbr", "/A.cbr"}));
}

TEST(Favorites, ListThatHadGrownLongerLosesOnlyLine16) {
    const QStringList books = Books(19);
    const QStringList after = FavoritesAfterOpening(Favorites(books), QStringLiteral("/new.cbr"));
    ASSERT_EQ(after.size(), 20);
    EXPECT_EQ(after.at(1), QStringLiteral("/new.cbr"));
    EXPECT_FALSE(after.contains(books.at(13))) << "line 16 after the insert";
    EXPECT_TRUE(after.contains(books.at(14)));
    EXPECT_EQ(after.last(), books.last());
}

// Whatever the first line holds, it is taken as the header and replaced by "main", never kept as a
// book.
TEST(Favorites, HeaderIsAlwaysMain) {
    EXPECT_EQ(FavoritesAfterOpening({"favorites"}, QStringLiteral("/a.cbr")),
              (QStringList{"main", "/a.cbr"}));
}

// UpdateFavorites reads Library/favorites.bks, applies the reopening and writes it back, so the
// capitalised B2 replaces b2 at the top.
TEST(Favorites, UpdateRewritesTheFile) {
    Sandbox box;
    const QString file = box.Path(QStringLiteral("Library/favorites.bks"));
    ASSERT_TRUE(WriteBookList(file, Favorites(Books(3))));
    ASSERT_TRUE(UpdateFavorites(QStringLiteral("/comics/B2.cbr")));
    EXPECT_EQ(ReadBookList(file),
              (QStringList{"main", "/comics/B2.cbr", "/comics/b1.cbr", "/comics/b3.cbr"}));
}

// A missing or empty favourites file made every book opened from the shelves report a failure,
// and nothing ever made the file again.
TEST(Favorites, MissingOrEmptyFavoritesFileIsMadeAnewWithTheBook) {
    // One case writes no file and the other a file of no bytes; both must end as the header plus
    // the one book.
    struct Case {
        const char* what;
        std::optional<QByteArray> content; // nothing: no file
    };
    const Case cases[] = {{"missing", std::nullopt}, {"empty", QByteArray()}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Sandbox box;
        if (c.content) box.Write(QStringLiteral("Library/favorites.bks"), *c.content);
        const Result<void> updated = UpdateFavorites(QStringLiteral("/a.cbr"));
        // The reason text is streamed only when the update failed, to show why.
        EXPECT_TRUE(updated) << updated.error().reason.toStdString();
        EXPECT_EQ(ReadBookList(box.Path(QStringLiteral("Library/favorites.bks"))),
                  (QStringList{"main", "/a.cbr"}));
    }
}

// With the Library folder gone the write fails, the reason names favorites.bks, and no file is
// left behind.
TEST(Favorites, UnwritableLibraryIsReportedAndWritesNothing) {
    Sandbox box;
    ASSERT_TRUE(QDir(box.Path(QStringLiteral("Library"))).removeRecursively());
    EXPECT_TRUE(FailedWith(UpdateFavorites(QStringLiteral("/a.cbr")), "favorites.bks"));
    EXPECT_FALSE(QFile::exists(box.Path(QStringLiteral("Library/favorites.bks"))));
}

// The same path added twice gives one line, while "/NEW.cbr" is added again, so AddBookToList
// compares with case; the held lines and Library/main.bks agree afterwards.
TEST(AddBook, SamePathIsAddedOnceAndADifferentCaseAgain) {
    Sandbox box;
    QStringList lines = {"favorites", "/a.cbr"};
    for (int i = 0; i < 2; ++i)
        ASSERT_TRUE(AddBookToList(lines, kMainListFile, "/new.cbr"));
    ASSERT_TRUE(AddBookToList(lines, kMainListFile, "/NEW.cbr"));
    const QStringList expected = {"favorites", "/a.cbr", "/new.cbr", "/NEW.cbr"};
    EXPECT_EQ(lines, expected);
    EXPECT_EQ(ReadBookList(box.Path(QStringLiteral("Library/main.bks"))), expected);
}

// A path equal to the header counts as present, so the lines stay and Library/Comics.bks is never
// written.
TEST(AddBook, PathEqualToTheHeaderCountsAsPresent) {
    Sandbox box;
    QStringList lines = {"main"};
    ASSERT_TRUE(AddBookToList(lines, ListFileOfName("Comics"), "main"));
    EXPECT_EQ(lines, QStringList{"main"});
    EXPECT_FALSE(QFile::exists(box.Path(QStringLiteral("Library/Comics.bks"))));
}

// With no lines there is no header to keep, and the file holds just the book; a list path spelled
// with a backslash and a lower-case folder still lands in Library/Comics.bks.
TEST(AddBook, ListWithoutLinesGetsTheBookInPlaceOfTheHeader) {
    Sandbox box;
    QStringList lines;
    ASSERT_TRUE(AddBookToList(lines, QStringLiteral("library\\Comics.bks"), "/a.cbr"));
    EXPECT_EQ(ReadBookList(box.Path(QStringLiteral("Library/Comics.bks"))), QStringList{"/a.cbr"});
}

// A list name that climbs out of the Library is refused before the held lines change or any file
// is written.
TEST(AddBook, ListFileOutsideTheLibraryIsRefusedAndLinesStay) {
    Sandbox box;
    QStringList lines = {"main"};
    EXPECT_TRUE(FailedWith(AddBookToList(lines, ListFileOfName("../Data/evil"), "/a.cbr"),
                           "not a list of the library"));
    EXPECT_EQ(lines, QStringList{"main"});
    EXPECT_FALSE(QFile::exists(box.Path(QStringLiteral("Data/evil.bks"))));
}

// When the write fails the held lines keep their old content, so memory never runs ahead of the
// file.
TEST(AddBook, FailedWriteLeavesTheHeldLines) {
    Sandbox box;
    ASSERT_TRUE(QDir(box.Path(QStringLiteral("Library"))).removeRecursively());
    QStringList lines = {"favorites"};
    EXPECT_TRUE(FailedWith(AddBookToList(lines, kMainListFile, "/a.cbr"), "main.bks"));
    EXPECT_EQ(lines, QStringList{"favorites"});
}

} // namespace
