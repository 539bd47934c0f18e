#include "library/BookListFiles.h"

#include "platform/AppFolder.h"
#include "platform/LineFileText.h"
#include "support/FailureReason.h"
#include "support/FileSizeLimit.h"
#include "support/Sandbox.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <csignal>
#include <functional>
#include <gtest/gtest.h>
#include <sys/resource.h>

namespace {

QByteArray ReadBytes(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

TEST(BookListFiles, BothSpellingsOfTheFolderNameTheLibrary) {
    Sandbox box;
    const QString main = box.Path(QStringLiteral("Library/main.bks"));
    EXPECT_EQ(ListFilePath(QStringLiteral("Library/main.bks")), main);
    EXPECT_EQ(ListFilePath(QStringLiteral("library\\main.bks")), main);
    EXPECT_EQ(ListFilePath(QStringLiteral("LIBRARY/main.bks")), main);
    EXPECT_EQ(ListFilePath(ListFileOfName(QStringLiteral("My Comics"))),
              box.Path(QStringLiteral("Library/My Comics.bks")));
    EXPECT_EQ(ListFilePath(kFavoritesListFile), box.Path(QStringLiteral("Library/favorites.bks")));
}

// On a file system that tells letter cases apart, "MAIN" and "Favorites" made stray lists of
// their own ("Library/FAVORITES.bks") instead of reaching the built-in files.
TEST(BookListFiles, BuiltInListNamesInAnyLetterCaseReachTheBuiltInFiles) {
    Sandbox box;
    const QString main = box.Path(QStringLiteral("Library/main.bks"));
    const QString favorites = box.Path(QStringLiteral("Library/favorites.bks"));
    struct Case {
        QString name;
        QString listFile;
        QString path;
    };
    const Case cases[] = {
        {QStringLiteral("main"), kMainListFile, main},
        {QStringLiteral("MAIN"), kMainListFile, main},
        {QStringLiteral("Main"), kMainListFile, main},
        {QStringLiteral("favorites"), kFavoritesListFile, favorites},
        {QStringLiteral("FAVORITES"), kFavoritesListFile, favorites},
        {QStringLiteral("Favorites"), kFavoritesListFile, favorites},
        // Not the built-in names: lists of their own, spelt as they are.
        {QStringLiteral("Mainz"), QStringLiteral("Library/Mainz.bks"),
         box.Path(QStringLiteral("Library/Mainz.bks"))},
        {QStringLiteral(" main"), QStringLiteral("Library/ main.bks"),
         box.Path(QStringLiteral("Library/ main.bks"))},
        {QStringLiteral("favourites"), QStringLiteral("Library/favourites.bks"),
         box.Path(QStringLiteral("Library/favourites.bks"))},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ListFileOfName(c.name), c.listFile) << c.name.toStdString();
        EXPECT_EQ(ListFilePath(ListFileOfName(c.name)), c.path) << c.name.toStdString();
    }
    // A list file spelt another way reaches the same file.
    EXPECT_EQ(ListFilePath(QStringLiteral("Library/MAIN.bks")), main);
    EXPECT_EQ(ListFilePath(QStringLiteral("library\\Favorites.BKS")), favorites);
}

TEST(BookListFiles, NamesThatWouldLeaveTheLibraryNeverBecomePaths) {
    Sandbox box;
    const QString refused[] = {
        ListFileOfName(QStringLiteral("../Data/Settings")),
        ListFileOfName(QStringLiteral("..\\Data\\Settings")),
        ListFileOfName(QStringLiteral("a/b")),
        ListFileOfName(QStringLiteral("/etc/passwd")),
        ListFileOfName(QStringLiteral("..")),
        ListFileOfName(QStringLiteral(".")),
        ListFileOfName(QStringLiteral("x") + QChar(0) + QStringLiteral("y")),
        QStringLiteral("/etc/main.bks"),
        QStringLiteral("Data/main.bks"),
        QStringLiteral("Librarymain.bks"),
        QStringLiteral("Library/"),
        QString(),
    };
    for (const QString& listFile : refused)
        EXPECT_FALSE(ListFilePath(listFile).has_value()) << listFile.toStdString();
    // An empty list name stays inside the folder: it is simply a list that does not exist.
    EXPECT_EQ(ListFilePath(ListFileOfName(QString())), box.Path(QStringLiteral("Library/.bks")));
}

TEST(BookListFiles, BuiltInListFilesAndThumbnailPaths) {
    Sandbox box;
    EXPECT_TRUE(IsBuiltInListFile(QStringLiteral("Library\\MAIN.BKS")));
    EXPECT_TRUE(IsBuiltInListFile(QStringLiteral("library/Favorites.bks")));
    EXPECT_FALSE(IsBuiltInListFile(QStringLiteral("Library/mainx.bks")));
    EXPECT_FALSE(IsBuiltInListFile(QStringLiteral("Data/main.bks")));

    const QString cover = box.Path(QStringLiteral("Library/Issue 7.jpg"));
    EXPECT_EQ(CoverThumbnailPath(QStringLiteral("D:\\Comics\\Issue 7.cbr")), cover);
    EXPECT_EQ(CoverThumbnailPath(QStringLiteral("/home/ann/other/Issue 7.rar")), cover);
    EXPECT_EQ(ListThumbnailPath(QStringLiteral("Library\\Comics.bks")),
              box.Path(QStringLiteral("Library/Comics-fol.jpg")));
    EXPECT_FALSE(ListThumbnailPath(QStringLiteral("Library/../Comics.bks")).has_value());
}

// Found by the book-list fuzz target: the last four characters were cut from the whole path,
// so a list named ".s" put its thumbnail beside the Library folder as "Librar-fol.jpg".
TEST(BookListFiles, ThumbnailOfAShortListNameStaysInTheLibrary) {
    Sandbox box;
    EXPECT_EQ(ListThumbnailPath(QStringLiteral("Library/.s")),
              box.Path(QStringLiteral("Library/-fol.jpg")));
    EXPECT_EQ(ListThumbnailPath(QStringLiteral("Library/ab")),
              box.Path(QStringLiteral("Library/-fol.jpg")));
    EXPECT_EQ(ListThumbnailPath(QStringLiteral("Library/x.bks")),
              box.Path(QStringLiteral("Library/x-fol.jpg")));
}

TEST(BookListFiles, MissingFileReadsAsNothingAndIsNotCreated) {
    Sandbox box;
    const QString path = box.Path(QStringLiteral("Library/none.bks"));
    EXPECT_TRUE(FailedWith(ReadBookList(path), (path + ": file not found").toStdString()));
    EXPECT_FALSE(QFile::exists(path));
}

TEST(BookListFiles, WrittenListIsCrLfTextThatReadsBack) {
    Sandbox box;
    const QString path = box.Path(QStringLiteral("Library/main.bks"));
    const QStringList lines = {"favorites", "/home/ann/Ärger.cbr", "", "Comics"};
    ASSERT_TRUE(WriteBookList(path, lines));
    EXPECT_EQ(ReadBytes(path), FormatLineFile(lines));
    EXPECT_EQ(ReadBookList(path), lines);
    // Replacing a longer list leaves nothing of it behind.
    ASSERT_TRUE(WriteBookList(path, {"favorites"}));
    EXPECT_EQ(ReadBookList(path), QStringList{"favorites"});
}

// A 50 MB line reached a tile caption whole and took the reader past 2 GB. A line longer than
// any path is skipped; one of a path's greatest length stays.
TEST(BookListFiles, LineLongerThanAnyPathIsSkipped) {
    Sandbox box;
    const QString path = box.Path(QStringLiteral("Library/main.bks"));
    const QString longest = QLatin1Char('/') + QString(kMaxBookListLine - 1, u'a');
    const QString tooLong = longest + QLatin1Char('a');
    box.Write(QStringLiteral("Library/main.bks"),
              FormatLineFile({"favorites", tooLong, "/a.cbr", longest, QString(5 << 20, u'b')}));
    EXPECT_EQ(ReadBookList(path), QStringList({"favorites", "/a.cbr", longest}));
}

TEST(BookListFiles, FailedWriteLeavesTheOldListAndNoDebris) {
    Sandbox box;
    const QString path = box.Path(QStringLiteral("Library/main.bks"));
    const QStringList old = {"favorites", "/a.cbr"};
    ASSERT_TRUE(WriteBookList(path, old));
    QStringList longer = old;
    for (int i = 0; i < 200; ++i)
        longer.append(QStringLiteral("/comics/book %1.cbr").arg(i));

    std::optional<Result<void>> written;
    {
        FileSizeLimit full(64);
        written = WriteBookList(path, longer);
    }
    ASSERT_TRUE(written.has_value());
    EXPECT_TRUE(FailedWith(*written, (path + ": ").toStdString()));
    EXPECT_EQ(ReadBookList(path), old);
    EXPECT_EQ(QDir(box.Path(QStringLiteral("Library"))).entryList(QDir::Files),
              QStringList{"main.bks"});
}

TEST(BookListFiles, WriteIntoAMissingFolderIsReported) {
    Sandbox box;
    ASSERT_TRUE(QDir(box.Path(QStringLiteral("Library"))).removeRecursively());
    const QString path = box.Path(QStringLiteral("Library/main.bks"));
    EXPECT_TRUE(FailedWith(WriteBookList(path, {"favorites"}), (path + ": ").toStdString()));
    EXPECT_FALSE(QFile::exists(box.Path(QStringLiteral("Library"))));
}

} // namespace

namespace {

struct HostileListCase {
    const char* name;
    std::function<void(const QString& path)> make;
    const char* reason;
};

// A list tile whose ".bks" was a link to an endless device grew without bound (4 GB in 8 s), and
// a 50 MB list of short lines peaked at 1.1 GB. Such a file is refused before it is read whole,
// and the first write of the list keeps it aside instead of dropping it.
TEST(BookListFiles, ListsPastTheBoundsOrNotRegularFilesAreRefusedAndKeptAside) {
    const HostileListCase cases[] = {
        {"link to an endless device",
         [](const QString& path) { ASSERT_TRUE(QFile::link(QStringLiteral("/dev/zero"), path)); },
         "not a regular file"},
        {"larger than any list",
         [](const QString& path) {
             QFile file(path);
             ASSERT_TRUE(file.open(QIODevice::WriteOnly));
             ASSERT_TRUE(file.resize(kMaxBookListBytes + 1));
         },
         "more than the"},
        {"more lines than any list",
         [](const QString& path) {
             QFile file(path);
             ASSERT_TRUE(file.open(QIODevice::WriteOnly));
             file.write(QByteArray("a\n").repeated(kMaxBookListLines + 1));
         },
         "lines, more than the"},
    };
    for (const HostileListCase& c : cases) {
        SCOPED_TRACE(c.name);
        Sandbox box;
        const QString path = box.Path(QStringLiteral("Library/Comics.bks"));
        c.make(path);
        const bool wasLink = QFileInfo(path).isSymLink();
        const qint64 size = wasLink ? 0 : QFileInfo(path).size();
        EXPECT_TRUE(FailedWith(ReadBookList(path), (path + ": ").toStdString()));
        EXPECT_TRUE(FailedWith(ReadBookList(path), c.reason));

        ASSERT_TRUE(WriteBookList(path, {"main", "/a.cbr"}));
        EXPECT_EQ(ReadBookList(path), QStringList({"main", "/a.cbr"}));
        const QFileInfo aside(path + QStringLiteral(".damaged"));
        EXPECT_TRUE(aside.exists() || aside.isSymLink()) << "the old file was kept aside";
        EXPECT_EQ(aside.isSymLink(), wasLink);
        EXPECT_EQ(wasLink ? 0 : aside.size(), size);
    }
}

// The bounds are far above what a real library holds.
TEST(BookListFiles, AListAtTheLineBoundIsRead) {
    Sandbox box;
    const QString path = box.Path(QStringLiteral("Library/Comics.bks"));
    box.Write(QStringLiteral("Library/Comics.bks"), QByteArray("a\n").repeated(kMaxBookListLines));
    const Result<QStringList> read = ReadBookList(path);
    ASSERT_TRUE(read);
    EXPECT_EQ(read->size(), kMaxBookListLines);
}

} // namespace
