// Archives whose headers promise more than any page needs: nothing is unpacked for them,
// nothing is left half-written, and the refusal comes before the data is touched.
#include "ArchiveTestSupport.h"
#include "archive/ExtractionFolder.h"
#include "archive/PageLimits.h"
#include "platform/AppFolder.h"
#include "support/DeflatedZipWriter.h"
#include "support/FailureReason.h"
#include "support/Sandbox.h"

#include <gtest/gtest.h>

namespace {

// 2 << 30 is 2^31 bytes, one past the largest signed 32-bit value.
constexpr qint64 k2GiB = qint64(2) << 30;
constexpr int kDictionary4GiB = 15; // 128 KB << 15

// Keeps the reader together with what it listed and how extraction ended.
struct Refusal {
    TArchiveReader reader;
    Listing listing;
    Result<void> extracted;
};

// Lists first, then asks to extract every listed name. Any refusal must therefore come from
// extraction itself, since listing reports every entry.
Refusal ExtractAll(const QString& path) {
    Refusal result;
    result.listing = ListEntries(result.reader, path);
    result.extracted =
        result.reader.ExtractEntries(PagesTempFolder(), true, result.listing.Names());
    return result;
}

class EntryDeclaring2GiBTest : public testing::TestWithParam<RarFormat> {};

TEST_P(EntryDeclaring2GiBTest, IsListedWithItsSizeButNeverUnpacked) {
    Sandbox box;
    const QString path = box.Write(
        QStringLiteral("huge.cbr"),
        WriteRar(GetParam(), {ArchiveItem::Declaring(QStringLiteral("huge.jpg"), "tiny", k2GiB),
                              ArchiveItem::File(QStringLiteral("fine.jpg"), "page")}));
    const Refusal run = ExtractAll(path);
    ASSERT_TRUE(run.listing.ok);
    ASSERT_EQ(run.listing.entries.size(), 2u);
    // The listing reports the size the header declares, not the four bytes actually stored.
    EXPECT_EQ(run.listing.entries[0].UnpackedSize, k2GiB);
    EXPECT_FALSE(FitsPageLimits(run.listing.entries[0]));
    EXPECT_TRUE(FitsPageLimits(run.listing.entries[1]));
    // The refusal is counted against the two entries, and the other entry is still written.
    EXPECT_TRUE(FailedWith(run.extracted,
                           "1 of 2 entries not written; huge.jpg: beyond the page size limits"));
    // The page beside it still comes out; the huge one leaves no trace.
    EXPECT_EQ(TreeOf(PagesTempFolder()), QStringList{"fine.jpg"});
}

INSTANTIATE_TEST_SUITE_P(Formats, EntryDeclaring2GiBTest,
                         testing::Values(RarFormat::Rar4, RarFormat::Rar5));

TEST(RarDictionary4GiBTest, EntryIsRefusedThoughItsDataIsSound) {
    Sandbox box;
    // Stored data with a valid checksum: only the dictionary in its header is wrong.
    const QString path =
        box.Write(QStringLiteral("dict.cbr"),
                  WriteRar(RarFormat::Rar5, {ArchiveItem::Declaring(QStringLiteral("page.jpg"),
                                                                    "data", -1, kDictionary4GiB)}));
    const Refusal run = ExtractAll(path);
    // Listing succeeds; the dictionary is refused only when extraction is asked for.
    ASSERT_TRUE(run.listing.ok);
    ASSERT_EQ(run.listing.entries.size(), 1u);
    // 128 KB << 15 is 2^17 · 2^15 = 2^32 bytes.
    EXPECT_EQ(run.listing.entries[0].DictionarySize, qint64(4) << 30);
    EXPECT_TRUE(FailedWith(run.extracted, "page.jpg: beyond the page size limits"));
    EXPECT_TRUE(TreeOf(PagesTempFolder()).isEmpty());
}

TEST(RarDictionaryTest, CommonDictionariesStillUnpack) {
    Sandbox box;
    const QString path = box.Write(
        QStringLiteral("dict.cbr"),
        WriteRar(RarFormat::Rar5,
                 {ArchiveItem::Declaring(QStringLiteral("page.jpg"), "data", -1, 8)})); // 32 MB
    const Refusal run = ExtractAll(path);
    // With a dictionary exponent of 8, well under the bound, the entry extracts normally.
    EXPECT_TRUE(run.extracted);
    EXPECT_EQ(ReadAll(PagesTempFolder() + QStringLiteral("page.jpg")), "data");
}

TEST(EntryRunningPastItsSizeTest, WritingStopsAndNothingIsLeft) {
    Sandbox box;
    // 64 KB of data under a header that declares 1000 bytes.
    const QString path =
        box.Write(QStringLiteral("past.cbr"),
                  WriteDeflatedZip(QStringLiteral("page.jpg"), QByteArray(65536, 'x'), 1000));
    const Refusal run = ExtractAll(path);
    ASSERT_TRUE(run.listing.ok);
    EXPECT_TRUE(FailedWith(run.extracted, "page.jpg: libarchive: "));
    // The partial file is removed, leaving nothing under its name.
    EXPECT_TRUE(TreeOf(PagesTempFolder()).isEmpty());
}

TEST(EntryRunningPastItsSizeTest, TheFileRefusesTheFirstByteTooMany) {
    Sandbox box;
    ExtractionFolder folder(PagesTempFolder());
    // A file created with a declared size of 6 bytes accepts at most 6 bytes of writes.
    std::unique_ptr<ExtractedFile> file = folder.CreateFile({QStringLiteral("page.jpg")}, 6);
    ASSERT_TRUE(file);
    EXPECT_TRUE(file->Write("abcd", 4));
    // 4 + 3 = 7 bytes would pass the declared 6, so the whole write is refused.
    EXPECT_FALSE(file->Write("efg", 3));
    EXPECT_FALSE(file->Write("", 0)); // once failed, it stays failed
    EXPECT_FALSE(file->Commit());
    // Dropping the uncommitted file removes what was written, leaving the folder empty.
    file.reset();
    EXPECT_TRUE(TreeOf(PagesTempFolder()).isEmpty());
}

TEST(EntryRunningPastItsSizeTest, ExactlyTheDeclaredSizeIsWritten) {
    Sandbox box;
    ExtractionFolder folder(PagesTempFolder());
    std::unique_ptr<ExtractedFile> file = folder.CreateFile({QStringLiteral("page.jpg")}, 6);
    ASSERT_TRUE(file);
    EXPECT_TRUE(file->Write("abc", 3));
    EXPECT_TRUE(file->Write("def", 3));
    // 3 + 3 = 6 bytes is exactly the declared size, and Commit makes the file appear under its
    // name.
    EXPECT_TRUE(file->Commit());
    EXPECT_EQ(ReadAll(PagesTempFolder() + QStringLiteral("page.jpg")), "abcdef");
}

TEST(PageLimitsTest, BoundsTheDeclaredSizeAndTheDictionary) {
    struct Case {
        qint64 size;
        bool known;
        qint64 dictionary;
        bool fits;
    };
    // Both limits are inclusive. A negative declared size is refused, and a dictionary one byte
    // over the bound is refused even for a 100-byte entry.
    const Case cases[] = {
        {0, true, 0, true},
        {kMaxPageBytes, true, kMaxDictionaryBytes, true},
        {kMaxPageBytes + 1, true, 0, false},
        {-1, true, 0, false},
        {0, false, 0, true}, // unknown size: the page limit bounds the writing instead
        {100, true, kMaxDictionaryBytes + 1, false},
    };
    for (const Case& c : cases) {
        ArchiveEntry entry;
        entry.UnpackedSize = c.size;
        entry.SizeKnown = c.known;
        entry.DictionarySize = c.dictionary;
        EXPECT_EQ(FitsPageLimits(entry), c.fits) << c.size << " " << c.dictionary;
    }
    ArchiveEntry unknown;
    unknown.SizeKnown = false;
    // For an entry of unknown size, writing is capped at kMaxPageBytes.
    EXPECT_EQ(PageSizeLimit(unknown), kMaxPageBytes);
}

} // namespace
