// A comic whose only content is one comic archive (a .cbz inside a .zip, as downloads come)
// said "No pictures were found". It is read through that archive, one level deep.
#include "ArchiveTestSupport.h"
#include "archive/ComicPages.h"
#include "archive/PageLimits.h"
#include "platform/AppFolder.h"
#include "support/Sandbox.h"

#include <gtest/gtest.h>

namespace {

// Page 2 is stored before page 1, beside a Mac fork under __MACOSX, so the expected list
// Book/01.jpg, Book/02.jpg shows both that pages are sorted into reading order and that junk is
// dropped inside the inner archive.
std::vector<ArchiveItem> InnerPages() {
    return {ArchiveItem::File(QStringLiteral("Book/02.jpg"), "page 2"),
            ArchiveItem::File(QStringLiteral("Book/01.jpg"), "page 1"),
            ArchiveItem::File(QStringLiteral("Book/__MACOSX/._01.jpg"), "fork")};
}

// One wrapping to test: the outer and inner archive formats, and innerName, the name the inner
// archive is stored under in the outer one. The cases vary its case, its extension and its folder:
// "Book (2020).cbz", "book.CBR", "a/b.cb7" and "book.zip".
struct Wrapping {
    const char* name;
    TestFormat outer;
    TestFormat inner;
    const char* innerName;
};

// Lets gtest print a failing case by its name instead of its raw bytes.
void PrintTo(const Wrapping& w, std::ostream* out) {
    *out << w.name;
}

class NestedArchive : public testing::TestWithParam<Wrapping> {
protected:
    // The outer archive holds the inner one beside a note, a folder cache and a Mac fork.
    QString WriteWrapped() {
        // The inner archive is built first because its bytes become the content of one entry of
        // the outer archive.
        const QByteArray inner = BuildArchive(GetParam().inner, InnerPages());
        return box_.Write(
            QStringLiteral("Downloads/book.zip"),
            BuildArchive(GetParam().outer,
                         {ArchiveItem::File(QStringLiteral("readme.txt"), "enjoy"),
                          ArchiveItem::File(QStringLiteral("Thumbs.db"), "cache"),
                          ArchiveItem::File(QString::fromLatin1(GetParam().innerName), inner),
                          ArchiveItem::File(QStringLiteral("__MACOSX/._x"), "fork")}));
    }
    // Lives as long as the fixture, so the written archive and the cover folder stay in place for
    // the whole test.
    Sandbox box_;
};

TEST_P(NestedArchive, ComicInsideAnArchiveSaidNoPictures) {
    const QString path = WriteWrapped();
    QString unpacked;
    {
        // rar and comic belong to this block, and leaving it destroys them. The checks after the
        // block rely on that to see that the unpacked inner archive is removed.
        TArchivePageNames rar;
        Result<ComicContents, ComicFailure> comic = OpenComic(rar, path, PagesTempFolder());
        ASSERT_TRUE(comic.has_value()) << comic.error().why.reason.toStdString();
        EXPECT_EQ(comic->pages, (QStringList{"Book/01.jpg", "Book/02.jpg"}));
        // Kept outside the block so that, once the comic is gone, the test can still check that
        // this file and its folder no longer exist.
        unpacked = comic->pagesArchive;
        EXPECT_TRUE(unpacked.startsWith(PagesTempFolder())) << unpacked.toStdString();
        EXPECT_TRUE(QFileInfo(unpacked).isFile());
        // After OpenComic, the reader inside rar is open on the unpacked inner archive, not on the
        // outer one, so later extractions read pages from it.
        EXPECT_EQ(rar.Reader.ArchivePath(), unpacked) << "pages come from the inner archive";
        // Unpacking the last page, Book/02.jpg, through that same reader proves that it really
        // reads the inner archive.
        ASSERT_TRUE(rar.Reader.ExtractEntries(PagesTempFolder(), true, {comic->pages.last()}));
        EXPECT_EQ(ReadAll(PagesTempFolder() + QStringLiteral("Book/02.jpg")), "page 2");
    }
    EXPECT_FALSE(QFileInfo::exists(unpacked)) << "the unpacked archive goes with the comic";
    EXPECT_FALSE(QFileInfo::exists(QFileInfo(unpacked).path())) << "and its folder";

    // The cover is the inner archive's first page, and nothing of the inner archive stays.
    const QString folder = box_.Path(QStringLiteral("Covers/"));
    // ExtractFirstPage is given only the outer path, so it must find and open the inner archive by
    // itself. The tree check then shows that only the page is left in the folder.
    const Result<QString> cover = ExtractFirstPage(path, folder);
    ASSERT_TRUE(cover.has_value()) << cover.error().reason.toStdString();
    EXPECT_EQ(ReadAll(*cover), "page 1");
    EXPECT_EQ(TreeOf(folder), (QStringList{"Book/", "Book/01.jpg"}));
}

// Each case wraps a different inner format inside a different outer one.
INSTANTIATE_TEST_SUITE_P(
    Wrappings, NestedArchive,
    testing::Values(Wrapping{"CbzInZip", TestFormat::Zip, TestFormat::Zip, "Book (2020).cbz"},
                    Wrapping{"CbrInZip", TestFormat::Zip, TestFormat::Rar5, "book.CBR"},
                    Wrapping{"Cb7InRar", TestFormat::Rar4, TestFormat::SevenZip, "a/b.cb7"},
                    Wrapping{"ZipIn7z", TestFormat::SevenZip, TestFormat::Zip, "book.zip"}),
    [](const testing::TestParamInfo<Wrapping>& param) { return std::string(param.param.name); });

// Archives that are not read through an inner one, and why they give no pages.
TEST(NestedArchiveRefused, OnlyOneComicArchiveOneLevelDeepWithinThePageBounds) {
    Sandbox box;
    const QByteArray inner = WriteZip(InnerPages());
    // The inner comic wrapped once more, so that the outer archive holds a comic two levels down.
    const QByteArray innerOfInner =
        WriteZip({ArchiveItem::File(QStringLiteral("inner.cbz"), inner)});
    struct Case {
        const char* name;
        QByteArray outer;
        ComicProblem problem;
    };
    // Each archive that must give no pages, paired with the problem the user is expected to be
    // shown for it.
    const Case cases[] = {
        {"two comics",
         WriteZip({ArchiveItem::File(QStringLiteral("1.cbz"), inner),
                   ArchiveItem::File(QStringLiteral("2.cbz"), inner)}),
         ComicProblem::NoPictures},
        {"two levels deep",
         WriteZip({ArchiveItem::File(QStringLiteral("outer.cbz"), innerOfInner)}),
         ComicProblem::NoPictures},
        {"hidden comic", WriteZip({ArchiveItem::File(QStringLiteral(".book.cbz"), inner)}),
         ComicProblem::NoPictures},
        {"not an archive inside", WriteZip({ArchiveItem::File(QStringLiteral("a.cbz"), "text")}),
         ComicProblem::NotAComic},
        {"locked comic",
         WriteRar(RarFormat::Rar5, {ArchiveItem::EncryptedFile(QStringLiteral("a.cbz"), inner)}),
         ComicProblem::Password},
        {"too large a comic",
         WriteRar(RarFormat::Rar5,
                  {ArchiveItem::Declaring(QStringLiteral("a.cbz"), inner, kMaxPageBytes + 1)}),
         ComicProblem::InnerTooLarge},
    };
    for (const Case& c : cases) {
        TArchivePageNames rar;
        // Each case gets its own file, named after it, in the shared sandbox.
        const QString path = box.Write(QStringLiteral("%1.cbr").arg(c.name), c.outer);
        const Result<ComicContents, ComicFailure> comic = OpenComic(rar, path, PagesTempFolder());
        ASSERT_FALSE(comic.has_value()) << c.name;
        EXPECT_EQ(comic.error().problem, c.problem) << c.name;
        // Whatever the failure, nothing unpacked may stay in the pages folder, neither a page nor
        // an inner archive.
        EXPECT_TRUE(PagesLeft().isEmpty()) << c.name << ": " << PagesLeft().join(' ').toStdString();
    }
}

} // namespace
