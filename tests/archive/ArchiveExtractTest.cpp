// Listing and extraction of archives the tests build, in every format the reader takes.
#include "ArchiveTestSupport.h"
#include "platform/AppFolder.h"
#include "support/FailureReason.h"
#include "support/Sandbox.h"

#include <gtest/gtest.h>

namespace {

// Each instance runs every test below against one TestFormat. Write builds the archive in that
// format and saves it under the same .cbr name whatever the format.
class ArchiveExtractTest : public testing::TestWithParam<TestFormat> {
protected:
    QString Write(const std::vector<ArchiveItem>& items) {
        return sandbox_.Write(QStringLiteral("Comics/book.cbr"), BuildArchive(GetParam(), items));
    }
    // Tests append entry names straight onto this, as in Dest() + "p.jpg", so they rely on it
    // ending in a separator. ReplacesAStaleFileOfTheSameName also relies on it being the sandbox's
    // Temp folder.
    QString Dest() const { return PagesTempFolder(); }
    Sandbox sandbox_;
};

// The listing must keep stored order rather than sort it (z.jpg before a.jpg) and keep full folder
// paths. Extracting one nested entry must create only its own folders and leave the other two
// files unwritten.
TEST_P(ArchiveExtractTest, KeepsFolderPathsAndRecreatesThem) {
    const QString path = Write({
        ArchiveItem::File(QStringLiteral("z.jpg"), "zed"),
        ArchiveItem::File(QStringLiteral("sub/deeper/c.jpg"), "see"),
        ArchiveItem::File(QStringLiteral("a.jpg"), "ay"),
    });
    TArchiveReader reader;
    const Listing listing = ListEntries(reader, path);
    ASSERT_TRUE(listing.ok);
    EXPECT_EQ(listing.Names(), (QStringList{"z.jpg", "sub/deeper/c.jpg", "a.jpg"}));

    // true keeps the entry's folders. TreeOf marks folders with a trailing slash.
    EXPECT_TRUE(reader.ExtractEntries(Dest(), true, {QStringLiteral("sub/deeper/c.jpg")}));
    EXPECT_EQ(ReadAll(Dest() + QStringLiteral("sub/deeper/c.jpg")), "see");
    EXPECT_EQ(TreeOf(Dest()), (QStringList{"sub/", "sub/deeper/", "sub/deeper/c.jpg"}));
}

TEST_P(ArchiveExtractTest, WithoutFolderPathsWritesTheLastPartOnly) {
    const QString path = Write({ArchiveItem::File(QStringLiteral("sub/c.jpg"), "see")});
    TArchiveReader reader;
    ASSERT_TRUE(reader.ListArchive(path));
    EXPECT_TRUE(reader.ExtractEntries(Dest(), false, {QStringLiteral("sub/c.jpg")}));
    // With false, ExtractionPath drops the folders, so sub/c.jpg lands at Dest() + "c.jpg" and no
    // sub/ folder is made.
    EXPECT_EQ(ReadAll(TArchiveReader::ExtractionPath(Dest(), QStringLiteral("sub/c.jpg"), false)),
              "see");
    EXPECT_EQ(TreeOf(Dest()), QStringList{"c.jpg"});
}

// Page.jpg and page.jpg must stay two entries, each with its own data, both when listed and when
// extracted.
TEST_P(ArchiveExtractTest, NamesDifferingInCaseAreDifferentEntries) {
    const QString path = Write({ArchiveItem::File(QStringLiteral("Page.jpg"), "upper"),
                                ArchiveItem::File(QStringLiteral("page.jpg"), "lower")});
    TArchiveReader reader;
    ASSERT_EQ(ListEntries(reader, path).Names(), (QStringList{"Page.jpg", "page.jpg"}));

    EXPECT_TRUE(reader.ExtractEntries(Dest(), true, {QStringLiteral("page.jpg")}));
    EXPECT_EQ(TreeOf(Dest()), QStringList{"page.jpg"});
    EXPECT_EQ(ReadAll(Dest() + QStringLiteral("page.jpg")), "lower");

    // The second call writes into the same destination and leaves page.jpg as it was, so
    // extraction adds to what is there instead of clearing it first.
    EXPECT_TRUE(reader.ExtractEntries(Dest(), true, {QStringLiteral("Page.jpg")}));
    EXPECT_EQ(ReadAll(Dest() + QStringLiteral("Page.jpg")), "upper");
    EXPECT_EQ(ReadAll(Dest() + QStringLiteral("page.jpg")), "lower");
    // A name must match exactly: no other case, no partial path.
    EXPECT_TRUE(FailedWith(reader.ExtractEntries(Dest(), true, {QStringLiteral("PAGE.JPG")}),
                           "1 of 1 entries not written; PAGE.JPG: no such entry"));
}

TEST_P(ArchiveExtractTest, ReplacesAStaleFileOfTheSameName) {
    const QString path = Write({ArchiveItem::File(QStringLiteral("sub/p.jpg"), "fresh")});
    // This puts a longer stale file where sub/p.jpg will go. Had the 5 fresh bytes been written
    // over it without truncating, the stale tail would survive and the comparison below would
    // fail.
    sandbox_.Write(QStringLiteral("Temp/sub/p.jpg"), "stale and longer than the fresh data");
    TArchiveReader reader;
    ASSERT_TRUE(reader.ListArchive(path));
    EXPECT_TRUE(reader.ExtractEntries(Dest(), true, {QStringLiteral("sub/p.jpg")}));
    EXPECT_EQ(ReadAll(Dest() + QStringLiteral("sub/p.jpg")), "fresh");
    EXPECT_EQ(TreeOf(Dest()), (QStringList{"sub/", "sub/p.jpg"}));
}

// The listing keeps both p.jpg entries. Extracting by that name must leave the later entry's data
// ("second") in the file.
TEST_P(ArchiveExtractTest, OfTwoEntriesWithOneNameTheLaterWins) {
    const QString path = Write({ArchiveItem::File(QStringLiteral("p.jpg"), "first"),
                                ArchiveItem::File(QStringLiteral("q.jpg"), "other"),
                                ArchiveItem::File(QStringLiteral("p.jpg"), "second")});
    TArchiveReader reader;
    ASSERT_EQ(ListEntries(reader, path).Names(), (QStringList{"p.jpg", "q.jpg", "p.jpg"}));
    EXPECT_TRUE(reader.ExtractEntries(Dest(), true, {QStringLiteral("p.jpg")}));
    EXPECT_EQ(ReadAll(Dest() + QStringLiteral("p.jpg")), "second");
}

TEST_P(ArchiveExtractTest, CreatesAMissingDestinationFolder) {
    const QString path = Write({ArchiveItem::File(QStringLiteral("p.jpg"), "data")});
    // Three levels of this path do not exist yet. The path has no trailing separator, hence the
    // "/p.jpg" below.
    const QString dest = sandbox_.Path(QStringLiteral("Temp/not/yet/there"));
    TArchiveReader reader;
    ASSERT_TRUE(reader.ListArchive(path));
    EXPECT_TRUE(reader.ExtractEntries(dest, true, {QStringLiteral("p.jpg")}));
    EXPECT_EQ(ReadAll(dest + QStringLiteral("/p.jpg")), "data");
}

TEST_P(ArchiveExtractTest, ExtractsLargeEntriesIntact) {
    // 3 145 745 bytes. The +17 makes the size odd, so a copy in any power-of-two block size ends
    // on a partial block.
    QByteArray big(3 * 1024 * 1024 + 17, '\0');
    for (qsizetype i = 0; i < big.size(); ++i)
        big[i] = static_cast<char>((i * 131) ^ (i >> 9));
    const QString path = Write({ArchiveItem::File(QStringLiteral("big.jpg"), big)});
    TArchiveReader reader;
    ASSERT_TRUE(reader.ListArchive(path));
    EXPECT_TRUE(reader.ExtractEntries(Dest(), true, {QStringLiteral("big.jpg")}));
    EXPECT_EQ(ReadAll(Dest() + QStringLiteral("big.jpg")), big);
}

// The archive exists but was never listed. The reader therefore has nothing to read from and must
// refuse without creating anything in the destination.
TEST_P(ArchiveExtractTest, ExtractsNothingBeforeAListing) {
    Write({ArchiveItem::File(QStringLiteral("p.jpg"), "data")});
    TArchiveReader reader;
    EXPECT_TRUE(FailedWith(reader.ExtractEntries(Dest(), true, {QStringLiteral("p.jpg")}),
                           "no archive listed"));
    EXPECT_TRUE(TreeOf(Dest()).isEmpty());
}

// Two archives share an entry name but hold different data, which shows which listing the reader
// follows.
TEST_P(ArchiveExtractTest, FollowsTheArchiveOfTheLastListing) {
    const QString first = sandbox_.Write(
        QStringLiteral("Comics/one.cbr"),
        BuildArchive(GetParam(), {ArchiveItem::File(QStringLiteral("p.jpg"), "one")}));
    const QString second = sandbox_.Write(
        QStringLiteral("Comics/two.cbr"),
        BuildArchive(GetParam(), {ArchiveItem::File(QStringLiteral("p.jpg"), "two")}));
    TArchiveReader reader;
    ASSERT_TRUE(reader.ListArchive(first));
    // The second listing replaces the first, so ArchivePath and the extraction below both refer to
    // two.cbr.
    ASSERT_TRUE(reader.ListArchive(second));
    EXPECT_EQ(reader.ArchivePath(), second);
    EXPECT_TRUE(reader.ExtractEntries(Dest(), true, {QStringLiteral("p.jpg")}));
    EXPECT_EQ(ReadAll(Dest() + QStringLiteral("p.jpg")), "two");
}

// FormatParamName turns each TestFormat into the suffix of the test names.
INSTANTIATE_TEST_SUITE_P(Formats, ArchiveExtractTest, testing::ValuesIn(AllTestFormats()),
                         FormatParamName);

// A Windows host stores names with backslashes. The listing must show them with '/', extraction
// must build the Issue 1/Pages folders, and the Folder item appears as its own entry.
TEST(RarSeparatorTest, WindowsBackslashesBecomeSlashes) {
    Sandbox sandbox;
    const QString path = sandbox.Write(
        QStringLiteral("Comics/win.cbr"),
        WriteRar(RarFormat::Rar4,
                 {ArchiveItem::Folder(QStringLiteral("Issue 1")),
                  ArchiveItem::File(QStringLiteral("Issue 1\\Pages\\01.jpg"), "page one")},
                 RarHost::Windows));
    TArchiveReader reader;
    const Listing listing = ListEntries(reader, path);
    ASSERT_TRUE(listing.ok);
    EXPECT_EQ(listing.Names(), (QStringList{"Issue 1", "Issue 1/Pages/01.jpg"}));
    EXPECT_TRUE(
        reader.ExtractEntries(PagesTempFolder(), true, {QStringLiteral("Issue 1/Pages/01.jpg")}));
    EXPECT_EQ(ReadAll(PagesTempFolder() + QStringLiteral("Issue 1/Pages/01.jpg")), "page one");
}

} // namespace
