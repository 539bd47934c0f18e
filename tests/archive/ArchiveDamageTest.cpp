// Damaged, truncated and fake archives fail cleanly: no crash, no hang, and never a file
// with wrong contents.
#include "ArchiveTestSupport.h"
#include "archive/ArchiveFormat.h"
#include "archive/ComicPages.h"
#include "archive/ComicProblem.h"
#include "archive/EntryHeads.h"
#include "platform/AppFolder.h"
#include "support/FailureReason.h"
#include "support/FileSizeLimit.h"
#include "support/Sandbox.h"
#include "support/Watchdog.h"

#include <QFile>
#include <QRandomGenerator>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace {

QByteArray Noise(int size, quint32 seed) {
    QRandomGenerator random(seed);
    QByteArray bytes(size, '\0');
    for (char& c : bytes)
        c = static_cast<char>(random.bounded(256));
    return bytes;
}

TEST(ArchiveDamageTest, FilesThatAreNoArchiveFailToList) {
    Sandbox sandbox;
    // The reasons keep the back end's word: ours for no signature, UnRAR's code, libarchive's
    // message. A signature over nothing the library takes for an entry is an empty archive.
    const char* notArchive = "not a RAR, ZIP, 7z or tar archive";
    const struct {
        const char* label;
        QByteArray bytes;
        const char* listed;    // why the listing fails
        const char* extracted; // why unpacking "p.jpg" then fails
    } cases[] = {
        {"empty", QByteArray(), notArchive, notArchive},
        {"text", QByteArray("This is a plain text file, not a comic.\n"), notArchive, notArchive},
        {"noise", Noise(4096, 1), notArchive, notArchive},
        {"rar4 signature only", QByteArray("Rar!\x1A\x07\x00", 7), "no entries",
         "p.jpg: no such entry"},
        {"rar4 signature and zeros", QByteArray("Rar!\x1A\x07\x00", 7) + QByteArray(512, '\0'),
         "UnRAR code", "p.jpg: not reached: UnRAR code"},
        {"rar4 signature and noise", QByteArray("Rar!\x1A\x07\x00", 7) + Noise(4096, 2),
         "UnRAR code", "p.jpg: not reached: UnRAR code"},
        {"rar5 signature and noise", QByteArray("Rar!\x1A\x07\x01\x00", 8) + Noise(4096, 3),
         "no entries", "p.jpg: no such entry"},
        {"rar5 signature and 0xFF", QByteArray("Rar!\x1A\x07\x01\x00", 8) + QByteArray(64, '\xFF'),
         "UnRAR code", "p.jpg: not reached: UnRAR code"},
        {"zip signature and noise", QByteArray("PK\x03\x04", 4) + Noise(4096, 4),
         "libarchive: ", "p.jpg: not reached: libarchive: "},
        {"7z signature and noise", QByteArray("7z\xBC\xAF\x27\x1C", 6) + Noise(4096, 5),
         "libarchive: ", "p.jpg: not reached: libarchive: "},
        {"sfx stub and noise",
         QByteArray(1000, 'M') + QByteArray("Rar!\x1A\x07\x00", 7) + Noise(512, 6), "UnRAR code",
         "p.jpg: not reached: UnRAR code"},
    };
    for (const auto& [label, bytes, listed, extracted] : cases) {
        SCOPED_TRACE(label);
        const QString path = sandbox.Write(QStringLiteral("Comics/bad.cbr"), bytes);
        TArchiveReader reader;
        const Listing listing = ListEntries(reader, path);
        EXPECT_TRUE(FailedWith(listing.ok, listed));
        EXPECT_TRUE(listing.entries.empty());
        EXPECT_TRUE(FailedWith(
            reader.ExtractEntries(PagesTempFolder(), true, {QStringLiteral("p.jpg")}), extracted));
        EXPECT_TRUE(TreeOf(PagesTempFolder()).isEmpty());
    }
}

TEST(ArchiveDamageTest, PathsThatAreNoFileFailToList) {
    Sandbox sandbox;
    TArchiveReader reader;
    EXPECT_TRUE(FailedWith(reader.ListArchive(sandbox.Path(QStringLiteral("Comics/missing.cbr"))),
                           "cannot open: No such file or directory"));
    EXPECT_TRUE(
        FailedWith(reader.ListArchive(sandbox.Path(QStringLiteral("Library"))), "cannot open"));
    EXPECT_TRUE(FailedWith(reader.ListArchive(QString()), "cannot open"));
}

// A FIFO without a writer blocks a plain open() for good, and a character device such as
// /dev/zero never ends a read: given as a comic (named directly or through a ".cbr" link),
// each is a file that cannot be read, told at once by every step that reads a comic.
TEST(ArchiveDamageTest, FilesThatWouldBlockAreRefusedWithoutWaiting) {
    Sandbox sandbox;
    const QString fifo = sandbox.Path(QStringLiteral("Comics/pipe.cbr"));
    ASSERT_TRUE(QDir().mkpath(sandbox.Path(QStringLiteral("Comics"))));
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    const QString fifoLink = sandbox.Path(QStringLiteral("Comics/to-pipe.cbr"));
    const QString deviceLink = sandbox.Path(QStringLiteral("Comics/to-zero.cbr"));
    ASSERT_TRUE(QFile::link(fifo, fifoLink));
    ASSERT_TRUE(QFile::link(QStringLiteral("/dev/zero"), deviceLink));
    const Watchdog watchdog(std::chrono::seconds(20), "reading a FIFO or a device as a comic");
    for (const QString& path : {fifo, fifoLink, deviceLink}) {
        SCOPED_TRACE(path.toStdString());
        TArchiveReader reader;
        const Result<void> listed = reader.ListArchive(path);
        EXPECT_TRUE(FailedWith(listed, "cannot open: not a regular file"));
        EXPECT_EQ(WhyNoPages(path, listed), ComicProblem::NotAComic);
        EXPECT_TRUE(
            FailedWith(reader.ExtractEntries(PagesTempFolder(), true, {QStringLiteral("p.jpg")}),
                       "cannot open: not a regular file"));
        EXPECT_FALSE(ReadEntryHeads(path, {QStringLiteral("p.jpg")}, 64).has_value());
        EXPECT_TRUE(FailedWith(ExtractFirstPage(path, PagesTempFolder()), "not a regular file"));
        EXPECT_EQ(SniffArchiveFormat(path), ArchiveFormat::Unknown);
    }
}

// A disk that fills up while a page is unpacked is not damage: the failure says there was no
// room, which the reader tells the user, and the partial file goes.
TEST(ArchiveDamageTest, AFullDiskIsToldApartFromDamage) {
    for (const TestFormat format : AllTestFormats()) {
        SCOPED_TRACE(FormatName(format));
        Sandbox sandbox;
        const QString path = sandbox.Write(
            QStringLiteral("Comics/book.cbr"),
            BuildArchive(format, {ArchiveItem::File(QStringLiteral("p.jpg"), Noise(8192, 7))}));
        TArchiveReader reader;
        ASSERT_TRUE(reader.ListArchive(path));
        Result<void> written;
        {
            const FileSizeLimit full(1024);
            written = reader.ExtractEntries(PagesTempFolder(), true, {QStringLiteral("p.jpg")});
        }
        ASSERT_FALSE(written);
        EXPECT_EQ(written.error().kind, FailureKind::NoRoom)
            << written.error().reason.toStdString();
        EXPECT_TRUE(TreeOf(PagesTempFolder()).isEmpty());
        // Room again: the same entry unpacks whole.
        EXPECT_TRUE(reader.ExtractEntries(PagesTempFolder(), true, {QStringLiteral("p.jpg")}));
    }
}

class TruncationTest : public testing::TestWithParam<TestFormat> {};

// Cut at every length, an archive either fails to list or lists a leading part of its
// entries (a cut between two entries looks like an old archive without an end header), and
// whatever it still extracts has exactly the original contents.
TEST_P(TruncationTest, EveryCutListsAPrefixAndExtractsOnlyIntactFiles) {
    const std::vector<ArchiveItem> items{
        ArchiveItem::File(QStringLiteral("01.jpg"), QByteArray(150, 'a')),
        ArchiveItem::Folder(QStringLiteral("sub")),
        ArchiveItem::File(QStringLiteral("sub/02.jpg"), QByteArray(90, 'b')),
        ArchiveItem::File(QStringLiteral("03.jpg"), QByteArray(60, 'c')),
    };
    const QByteArray whole = BuildArchive(GetParam(), items);
    Sandbox sandbox;
    TArchiveReader full;
    const QStringList names =
        ListEntries(full, sandbox.Write(QStringLiteral("Comics/whole.cbr"), whole)).Names();
    ASSERT_EQ(names.size(), 4);

    for (qsizetype length = 0; length < whole.size(); ++length) {
        SCOPED_TRACE(length);
        const QString path = sandbox.Write(QStringLiteral("Comics/cut.cbr"), whole.left(length));
        QDir(PagesTempFolder()).removeRecursively();
        TArchiveReader reader;
        const Listing listing = ListEntries(reader, path);
        if (listing.ok) {
            const QStringList listed = listing.Names();
            ASSERT_LE(listed.size(), names.size());
            EXPECT_EQ(listed, names.mid(0, listed.size()));
        }
        IgnoreFailure(reader.ExtractEntries(PagesTempFolder(), true, names),
                      "a cut archive unpacks what it still holds: what it wrote is checked below");
        for (const ArchiveItem& item : items) {
            const QString file = PagesTempFolder() + item.name;
            if (item.kind == ArchiveItem::Kind::File && QFileInfo::exists(file)) {
                EXPECT_EQ(ReadAll(file), item.data) << item.name.toStdString();
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Formats, TruncationTest, testing::ValuesIn(AllTestFormats()),
                         FormatParamName);

class CorruptDataTest : public testing::TestWithParam<TestFormat> {};

// Stored data with one byte changed fails its checksum: nothing is written for the entry,
// and an older file at its path stays for the caller to show.
TEST_P(CorruptDataTest, AnEntryFailingItsChecksumLeavesTheOldFile) {
    const QByteArray page = "PAGE-DATA-" + QByteArray(200, 'p');
    QByteArray bytes =
        BuildArchive(GetParam(), {ArchiveItem::File(QStringLiteral("p.jpg"), page),
                                  ArchiveItem::File(QStringLiteral("q.jpg"), "fine")});
    const qsizetype at = bytes.indexOf("PAGE-DATA-");
    ASSERT_GE(at, 0) << "the writer must store data uncompressed";
    bytes[at + 20] = 'X';

    Sandbox sandbox;
    const QString path = sandbox.Write(QStringLiteral("Comics/bad.cbr"), bytes);
    sandbox.Write(QStringLiteral("Temp/p.jpg"), "old page");
    TArchiveReader reader;
    ASSERT_TRUE(reader.ListArchive(path));
    // The checksum's failure comes in the library's words ("UnRAR code 12 (damaged data)",
    // libarchive's "ZIP bad CRC").
    EXPECT_TRUE(FailedWith(
        reader.ExtractEntries(PagesTempFolder(), true,
                              {QStringLiteral("p.jpg"), QStringLiteral("q.jpg")}),
        GetParam() == TestFormat::Zip ? "1 of 2 entries not written; p.jpg: libarchive: "
                                      : "1 of 2 entries not written; p.jpg: UnRAR code 12"));
    EXPECT_EQ(ReadAll(PagesTempFolder() + QStringLiteral("p.jpg")), "old page");
    EXPECT_EQ(ReadAll(PagesTempFolder() + QStringLiteral("q.jpg")), "fine");
    EXPECT_EQ(TreeOf(PagesTempFolder()), (QStringList{"p.jpg", "q.jpg"}));
}

INSTANTIATE_TEST_SUITE_P(StoredFormats, CorruptDataTest,
                         testing::Values(TestFormat::Rar4, TestFormat::Rar5, TestFormat::Zip),
                         FormatParamName);

} // namespace
