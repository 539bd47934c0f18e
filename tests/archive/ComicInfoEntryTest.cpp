// A comic's ComicInfo.xml read from its archive along with its first page: only the file at
// the top of the archive the pages come from, within its bound, and never at the cost of the
// cover.
#include "archive/ComicInfoEntry.h"

#include "ArchiveTestSupport.h"
#include "archive/ArchivePageNames.h"
#include "archive/ComicPages.h"
#include "archive/CoverSource.h"
#include "support/Sandbox.h"

#include <gtest/gtest.h>

namespace {

// A small well-formed file that sets series, number and title, with the Manga value that turns on
// right-to-left reading.
const QByteArray kInfo = "<?xml version=\"1.0\"?>\n<ComicInfo><Series>Night Watch</Series>"
                         "<Number>3</Number><Title>The Long Night</Title>"
                         "<Manga>YesAndRightToLeft</Manga></ComicInfo>\n";
// What kInfo is expected to read as: series, number, title, and rightToLeft true.
const ComicInfo kInfoSays{"Night Watch", "3", "The Long Night", true};

class ComicInfoEntryTest : public testing::TestWithParam<TestFormat> {
protected:
    QString Write(const std::vector<ArchiveItem>& items) {
        // Every call writes to the same path, so each case in a loop replaces the previous
        // archive.
        return box_.Write(QStringLiteral("Comics/book.cbz"), BuildArchive(GetParam(), items));
    }
    // The Covers/ folder in the sandbox, where extraction writes; tests compare its tree after
    // each case.
    QString Folder() const { return box_.Path(QStringLiteral("Covers/")); }
    // The cover source of a comic of two pages and `extra`.
    Result<CoverSource> CoverOf(std::vector<ArchiveItem> extra) {
        // Page 2 is stored before page 1, so the cover must be chosen by name and not by stored
        // order; the extra items are stored ahead of both pages.
        extra.push_back(ArchiveItem::File(QStringLiteral("02.jpg"), "page 2"));
        extra.push_back(ArchiveItem::File(QStringLiteral("01.jpg"), "page 1"));
        return ExtractCoverSource(Write(extra), Folder());
    }
    Sandbox box_;
};

TEST_P(ComicInfoEntryTest, TheFileAtTheTopInAnyCaseIsReadWithTheFirstPageAndRemoved) {
    // Case is ignored, and a "./" prefix still counts as the top of the archive.
    for (const char* name : {"ComicInfo.xml", "comicinfo.XML", "./ComicInfo.xml"}) {
        SCOPED_TRACE(name);
        const Result<CoverSource> source =
            CoverOf({ArchiveItem::File(QString::fromLatin1(name), kInfo)});
        ASSERT_TRUE(source.has_value()) << source.error().reason.toStdString();
        EXPECT_EQ(ReadAll(source->page), "page 1");
        EXPECT_EQ(source->info, kInfoSays);
        EXPECT_EQ(TreeOf(Folder()), QStringList{"01.jpg"}) << "the metadata file is gone";
        // Removing the page empties the folder again, so the next case's tree check sees only what
        // that case left.
        QFile::remove(source->page);
    }
}

TEST_P(ComicInfoEntryTest, AnyOtherComicInfoIsLeftOutAndTheCoverStillComes) {
    QByteArray oversized = kInfo;
    // Padded with spaces to exactly kMaxComicInfoBytes + 1 bytes, one past the bound.
    oversized.append(QByteArray(kMaxComicInfoBytes + 1 - oversized.size(), ' '));
    struct Case {
        const char* name;
        std::vector<ArchiveItem> extra;
    };
    std::vector<Case> cases = {
        {"none", {}},
        {"in a folder", {ArchiveItem::File(QStringLiteral("extra/ComicInfo.xml"), kInfo)}},
        {"another name", {ArchiveItem::File(QStringLiteral("ComicInfo.xml.bak"), kInfo)}},
        {"damaged", {ArchiveItem::File(QStringLiteral("ComicInfo.xml"), "<ComicInfo><Ser")}},
        {"with a DTD",
         {ArchiveItem::File(QStringLiteral("ComicInfo.xml"),
                            "<!DOCTYPE ComicInfo [<!ENTITY a \"aaaa\">]><ComicInfo>"
                            "<Series>&a;</Series></ComicInfo>")}},
        {"over 1 MB", {ArchiveItem::File(QStringLiteral("ComicInfo.xml"), oversized)}},
        {"a folder of that name", {ArchiveItem::Folder(QStringLiteral("ComicInfo.xml"))}},
    };
    // Encrypted entries and entries with a declared size are made only through the RAR writer, so
    // these cases run only for the two RAR formats.
    if (GetParam() == TestFormat::Rar4 || GetParam() == TestFormat::Rar5) {
        cases.push_back({"encrypted", {ArchiveItem::EncryptedFile("ComicInfo.xml", kInfo)}});
        // Small data, but the header may have the library write up to what it declares.
        cases.push_back({"declaring over 1 MB",
                         {ArchiveItem::Declaring("ComicInfo.xml", kInfo, 2 * kMaxComicInfoBytes)}});
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Result<CoverSource> source = CoverOf(c.extra);
        ASSERT_TRUE(source.has_value()) << source.error().reason.toStdString();
        EXPECT_EQ(ReadAll(source->page), "page 1");
        // An ignored file gives no metadata at all, while the cover still succeeds.
        EXPECT_FALSE(source->info);
        EXPECT_EQ(TreeOf(Folder()), QStringList{"01.jpg"}) << "nothing else stays";
        QFile::remove(source->page);
    }
}

TEST_P(ComicInfoEntryTest, AnOversizedFileIsNeverUnpacked) {
    QByteArray oversized = kInfo;
    oversized.append(QByteArray(kMaxComicInfoBytes + 1 - oversized.size(), ' '));
    const QString path = Write({ArchiveItem::File(QStringLiteral("ComicInfo.xml"), oversized),
                                ArchiveItem::File(QStringLiteral("01.jpg"), "page 1")});
    TArchivePageNames rar;
    // Attached to the reader before listing, so it sees each entry as ListPages reports it.
    const ComicInfoListener listener(rar.Reader);
    ASSERT_TRUE(ListPages(rar, path).has_value());
    // ListPages only lists, so a true Found here would mean the file was taken without its
    // declared size being checked.
    EXPECT_FALSE(listener.Found(path)) << "refused from its header, before a byte is read";
}

TEST_P(ComicInfoEntryTest, TheReaderReadsItAloneForTheDirection) {
    const QString path = Write({ArchiveItem::File(QStringLiteral("01.jpg"), "page 1"),
                                ArchiveItem::File(QStringLiteral("ComicInfo.xml"), kInfo)});
    // ComicInfo.xml is stored after the page here, and reading it leaves nothing in the folder.
    EXPECT_EQ(ReadComicInfo(path, Folder()), kInfoSays);
    EXPECT_TRUE(TreeOf(Folder()).isEmpty());
    const QString plain = Write({ArchiveItem::File(QStringLiteral("01.jpg"), "page 1")});
    // An archive without the file and a path with no archive both give empty metadata rather than
    // an error.
    EXPECT_FALSE(ReadComicInfo(plain, Folder()));
    EXPECT_FALSE(ReadComicInfo(box_.Path(QStringLiteral("Comics/missing.cbz")), Folder()));
}

// FormatParamName names each instance after its format.
INSTANTIATE_TEST_SUITE_P(Formats, ComicInfoEntryTest, testing::ValuesIn(AllTestFormats()),
                         FormatParamName);

// A comic read through the one archive it wraps takes that archive's ComicInfo.xml, not one the
// wrapper holds.
TEST(ComicInfoEntryWrapped, TheWrappedArchivesFileIsTheComics) {
    Sandbox box;
    const QByteArray inner = WriteZip({ArchiveItem::File(QStringLiteral("01.jpg"), "page 1"),
                                       ArchiveItem::File(QStringLiteral("ComicInfo.xml"), kInfo)});
    // An outer ZIP holding one comic archive and a ComicInfo.xml of its own that names a different
    // series.
    const QString path = box.Write(
        QStringLiteral("Comics/download.zip"),
        WriteZip({ArchiveItem::File(QStringLiteral("Book.cbz"), inner),
                  ArchiveItem::File(QStringLiteral("ComicInfo.xml"),
                                    "<ComicInfo><Series>The wrapper</Series></ComicInfo>")}));
    const QString folder = box.Path(QStringLiteral("Covers/"));
    const Result<CoverSource> source = ExtractCoverSource(path, folder);
    ASSERT_TRUE(source.has_value()) << source.error().reason.toStdString();
    EXPECT_EQ(ReadAll(source->page), "page 1");
    // Both the cover path and the metadata-only read take the inner archive's file and ignore the
    // wrapper's.
    EXPECT_EQ(source->info, kInfoSays);
    EXPECT_EQ(ReadComicInfo(path, folder), kInfoSays);
}

} // namespace
