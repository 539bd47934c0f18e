/*
 * Tests reading positions at two levels. ReadingPositions keeps each book's page and two flags in
 * memory, with the most recently left book first and at most kMaxBooks books, and turns them into
 * text and back with Text and Parse. PositionsFile loads that text from one file, answers Find and
 * writes the whole file on each Remember. Parse must refuse damaged text with a reason naming the
 * line. PositionsFile must then start empty, move the damaged file aside to ".damaged" and write
 * its own. A file it cannot read is left untouched, though the new place is kept for the run.
 */
#include "library/ReadingPositions.h"

#include "library/PositionsFile.h"
#include "support/FailureReason.h"
#include "support/Sandbox.h"

#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

namespace {

// Returns an empty array when the file cannot be opened, so a missing file compares as empty
// instead of stopping the test.
QByteArray ReadBytes(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

QString Book(int n) {
    return QStringLiteral("/comics/Book %1.cbz").arg(n);
}

TEST(ReadingPositions, EveryPathReadsBackAsItWasWrittenMostRecentFirst) {
    // These paths would break a naive section format: brackets, a line feed and carriage return,
    // percent signs, edge spaces, non-ASCII letters beside ';', '#' and '=', and a literal "%0A"
    // that must not come back as a line break.
    const QString paths[] = {
        QStringLiteral("/comics/[Group] Title ] v01.cbz"),
        QStringLiteral("/comics/two\nlines\r.cbr"),
        QStringLiteral("/comics/100% done.cb7"),
        QStringLiteral("/comics/ leading and trailing .cbt "),
        QStringLiteral("/komiksy/Żółw ; # = [.cbz"),
        QStringLiteral("/comics/%0A not a line break.cbz"),
    };
    ReadingPositions positions;
    int page = 1;
    for (const QString& path : paths) {
        // Page n gets the first flag when n is even and the second when n is a multiple of 3, so
        // the entries differ from one another.
        positions.Remember(path, {page, page % 2 == 0, page % 3 == 0});
        ++page;
    }
    // Left again: first once more, and in no other place.
    positions.Remember(paths[0], {11, false, true});

    const Result<ReadingPositions> read = ReadingPositions::Parse(positions.Text());
    ASSERT_TRUE(read) << read.error().reason.toStdString();
    // Books() lists paths most recent first, so equal lists show that order survives the round
    // trip as well as content.
    EXPECT_EQ(read->Books(), positions.Books());
    ASSERT_EQ(read->Count(), 6);
    EXPECT_EQ(read->Books().front(), paths[0]);
    for (const QString& path : paths)
        EXPECT_EQ(read->Find(path), positions.Find(path)) << path.toStdString();
    EXPECT_EQ(read->Find(paths[0]), (ReadingPosition{11, false, true}));
    // Each section takes five line feeds (name, Page, DoublePage, RightToLeft, blank line), so six
    // books give exactly 30. An unescaped line break in a path would add more.
    EXPECT_EQ(positions.Text().count('\n'), 6 * 5) << "a line break inside a path is escaped";
}

TEST(ReadingPositions, TheLatestThousandBooksAreKept) {
    ReadingPositions positions;
    // Book 1001 is remembered last. The oldest, Book 1, is pushed out once the count passes
    // kMaxBooks, and the order survives a Parse round trip.
    for (int n = 1; n <= 1001; ++n)
        positions.Remember(Book(n), {n, true, false});
    ASSERT_EQ(positions.Count(), ReadingPositions::kMaxBooks);
    EXPECT_FALSE(positions.Find(Book(1))) << "the book left longest ago goes";
    EXPECT_EQ(positions.Find(Book(2)), (ReadingPosition{2, true, false}));
    EXPECT_EQ(positions.Books().front(), Book(1001));
    const Result<ReadingPositions> read = ReadingPositions::Parse(positions.Text());
    ASSERT_TRUE(read);
    EXPECT_EQ(read->Books(), positions.Books());
}

TEST(ReadingPositions, AFileOfAnotherHandReadsWithItsCommentsCaseAndUnknownKeys) {
    // The text mixes CRLF and LF endings, a ';' comment, a blank line, keys in any case, an
    // unknown "Zoom" key and no RightToLeft key, which reads as false.
    const Result<ReadingPositions> read = ReadingPositions::Parse(
        "; kept by the reader\r\n\r\n[/a.cbz]\r\npage = 7\r\nDOUBLEPAGE=0\r\nZoom=40\r\n"
        "[/b.cbz]\nPage=4\nDoublePage=1\n[/a.cbz]\nPage=9\nDoublePage=1\n");
    ASSERT_TRUE(read) << read.error().reason.toStdString();
    // Text lists the most recent book first, so the first "/a.cbz" section wins: page 7 with
    // DOUBLEPAGE=0 read as false. The later page 9 is ignored and not counted.
    EXPECT_EQ(read->Find(QStringLiteral("/a.cbz")), (ReadingPosition{7, false, false}))
        << "a book named twice keeps its first, latest place";
    EXPECT_EQ(read->Find(QStringLiteral("/b.cbz")), (ReadingPosition{4, true, false}));
    EXPECT_EQ(read->Count(), 2);
}

TEST(ReadingPositions, ADamagedTextIsRefusedWithWhereItIsDamaged) {
    struct Case {
        const char* name;
        QByteArray text;
        const char* reason;
    };
    // Each reason is a piece the failure must contain, with lines counted from 1. The binary case
    // states its length, 18, so the NUL byte and the bytes after it stay in the text.
    const Case cases[] = {
        {"garbage", "Ceci n'est pas une pipe\n", "line 1: neither a section nor a key"},
        {"binary", QByteArray("[/a.cbz]\nPage=\x01\x02\x00\xff", 18), "NUL"},
        {"not UTF-8", "[/\xff\xfe.cbz]\nPage=1\nDoublePage=1\n", "not UTF-8"},
        {"truncated in a name", "[/a.cbz]\nPage=1\nDoublePage=1\n[/comics/Sec", "line 4"},
        {"truncated after a name", "[/a.cbz]\nPage=1\nDoublePage=1\n[/b.cbz]\n",
         "line 4: the section lacks"},
        {"truncated in a key", "[/a.cbz]\nPage=1\nDou", "line 3: neither"},
        {"key before a section", "Page=1\n[/a.cbz]\nPage=1\nDoublePage=1\n",
         "line 1: a key before"},
        {"negative page", "[/a.cbz]\nPage=-2\nDoublePage=1\n", "line 2: Page"},
        {"huge page", "[/a.cbz]\nPage=99999999999\nDoublePage=1\n", "line 2: Page"},
        {"mode not a flag", "[/a.cbz]\nPage=1\nDoublePage=yes\n", "line 3: DoublePage"},
        {"direction not a flag", "[/a.cbz]\nPage=1\nDoublePage=1\nRightToLeft=2\n",
         "line 4: RightToLeft"},
        {"empty name", "[]\nPage=1\nDoublePage=1\n", "line 1"},
    };
    for (const Case& c : cases)
        EXPECT_TRUE(FailedWith(ReadingPositions::Parse(c.text), c.reason)) << c.name;
}

TEST(ReadingPositions, AHugeSectionCountReadsOnlyTheLatestThousand) {
    QByteArray text;
    // 200,000 sections of three lines each, all valid.
    for (int n = 0; n < 200'000; ++n)
        text += "[/c/" + QByteArray::number(n) + "]\nPage=1\nDoublePage=1\n";
    const Result<ReadingPositions> read = ReadingPositions::Parse(text);
    ASSERT_TRUE(read);
    EXPECT_EQ(read->Count(), ReadingPositions::kMaxBooks);
    // Parse keeps the first kMaxBooks sections, which are the most recent. The last one kept is
    // "/c/999", the thousandth from the top.
    EXPECT_EQ(read->Books().back(), QStringLiteral("/c/999"));
}

TEST(PositionsFile, ARememberedPlaceIsReadByTheNextRunUnderEveryNameOfItsPath) {
    Sandbox box;
    const QString path = box.Path(kPositionsFile);
    {
        // This PositionsFile is destroyed at the end of the block, so the next one sees only what
        // reached the disk.
        PositionsFile file(path);
        EXPECT_EQ(file.Positions().Count(), 0) << "no file yet";
        ASSERT_TRUE(file.Remember(QStringLiteral("/comics/./x//Book.cbz"), {11, false, false}));
    }
    const PositionsFile next(path);
    // Paths are matched after "." and ".." steps and doubled slashes are resolved, but case still
    // counts: "book.cbz" is another book.
    EXPECT_EQ(next.Find(QStringLiteral("/comics/x/Book.cbz")), (ReadingPosition{11, false, false}));
    EXPECT_EQ(next.Find(QStringLiteral("/comics/y/../x/Book.cbz")),
              (ReadingPosition{11, false, false}));
    EXPECT_FALSE(next.Find(QStringLiteral("/comics/x/book.cbz")));
}

TEST(PositionsFile, ADamagedFileRemembersNothingAndIsReplacedAtTheNextLeave) {
    Sandbox box;
    const QString path = box.Path(kPositionsFile);
    // The ELF-like bytes state their length, 9, so their NUL bytes are kept. The last entry is one
    // byte over kMaxFileSize and is refused by size alone, though every line in it is blank.
    const QByteArray damaged[] = {
        "garbage\n",
        QByteArray("\x7f"
                   "ELF\0\0\0\x01\x02",
                   9),
        "[/a.cbz]\nPage=3\nDoublePage=1\n[/b.cb",
        QByteArray(PositionsFile::kMaxFileSize + 1, '\n'),
    };
    for (const QByteArray& bytes : damaged) {
        box.Write(kPositionsFile, bytes);
        PositionsFile file(path);
        EXPECT_EQ(file.Positions().Count(), 0);
        EXPECT_FALSE(file.Find(QStringLiteral("/a.cbz")));
        // Remember writes the whole file anew, holding only the new book in the five-line section
        // form.
        ASSERT_TRUE(file.Remember(QStringLiteral("/b.cbz"), {2, true, false}));
        EXPECT_EQ(ReadBytes(path), "[/b.cbz]\nPage=2\nDoublePage=1\nRightToLeft=0\n\n");
    }
}

TEST(PositionsFile, AFileThatCannotBeReadIsLeftAsItIs) {
    Sandbox box;
    const QString path = box.Write(kPositionsFile, "[/a.cbz]\nPage=3\nDoublePage=1\n");
    // Owner write-only permission makes the file unreadable; root reads it anyway, hence the skip.
    ASSERT_TRUE(QFile::setPermissions(path, QFileDevice::WriteOwner));
    if (QFile(path).open(QIODevice::ReadOnly)) GTEST_SKIP() << "running as root: files read";
    PositionsFile file(path);
    // Remember refuses to write over a file whose positions it never saw.
    EXPECT_TRUE(
        FailedWith(file.Remember(QStringLiteral("/b.cbz"), {2, true, false}), "could not be read"));
    EXPECT_EQ(file.Find(QStringLiteral("/b.cbz")), (ReadingPosition{2, true, false}))
        << "kept for this run";
    // Read permission is restored so the bytes can be checked against those written at the start.
    ASSERT_TRUE(QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner));
    EXPECT_EQ(ReadBytes(path), "[/a.cbz]\nPage=3\nDoublePage=1\n");
}

TEST(PositionsFile, AFolderThatCannotBeWrittenSaysWhy) {
    Sandbox box;
    // The folder does not exist, so the write fails, and the reason names the file's path followed
    // by ": ".
    PositionsFile file(box.Path(QStringLiteral("no such folder/Positions.ini")));
    EXPECT_TRUE(FailedWith(file.Remember(QStringLiteral("/b.cbz"), {2, true, false}),
                           "no such folder/Positions.ini: "));
}

} // namespace

namespace {

// A positions file that did not parse still counted as replaceable: the next leave wrote over
// it, and whatever it held was gone. It is kept aside now, and only then replaced.
TEST(PositionsFile, ADamagedFileIsKeptAsideBeforeItIsReplaced) {
    Sandbox box;
    const QString path = box.Path(kPositionsFile);
    const QByteArray damaged = "[/a.cbz]\nPage=3\nDoublePage=1\n[/b.cb";
    box.Write(kPositionsFile, damaged);
    PositionsFile file(path);
    // Remember moves the damaged bytes to path + ".damaged" before writing its own file.
    ASSERT_TRUE(file.Remember(QStringLiteral("/b.cbz"), {2, true, false}));
    EXPECT_EQ(ReadBytes(path), "[/b.cbz]\nPage=2\nDoublePage=1\nRightToLeft=0\n\n");
    EXPECT_EQ(ReadBytes(path + QStringLiteral(".damaged")), damaged);
    // This time the file is the reader's own valid one, so ".damaged" keeps the first damaged
    // bytes.
    ASSERT_TRUE(file.Remember(QStringLiteral("/c.cbz"), {4, true, false}));
    EXPECT_EQ(ReadBytes(path + QStringLiteral(".damaged")), damaged)
        << "kept once: the next write replaces only the reader's own file";
}

TEST(PositionsFile, ALinkToAnEndlessDeviceRemembersNothingAndIsKeptAside) {
    Sandbox box;
    const QString path = box.Path(kPositionsFile);
    // Reading through this link never reaches an end, yet the load must finish and hold no
    // positions.
    ASSERT_TRUE(QFile::link(QStringLiteral("/dev/zero"), path));
    PositionsFile file(path);
    EXPECT_EQ(file.Positions().Count(), 0);
    ASSERT_TRUE(file.Remember(QStringLiteral("/b.cbz"), {2, true, false}));
    // The link itself, not a copy of what it points to, goes to ".damaged", and a plain file takes
    // its place.
    EXPECT_FALSE(QFileInfo(path).isSymLink());
    EXPECT_EQ(QFileInfo(path + QStringLiteral(".damaged")).symLinkTarget(),
              QStringLiteral("/dev/zero"));
}

} // namespace
