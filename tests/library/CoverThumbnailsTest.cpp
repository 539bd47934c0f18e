// Cover thumbnails made from an archive's first page, and list thumbnails made from four covers.
#include "library/CoverThumbnails.h"

#include "library/CoverStamp.h"
#include "platform/AppFolder.h"
#include "support/FileChanges.h"
#include "support/PagePictures.h"
#include "support/RarWriter.h"
#include "support/Sandbox.h"

#include <QBuffer>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QPainter>
#include <functional>
#include <gtest/gtest.h>
#include <vector>

namespace {

// Encodes the image as JPEG at quality 95 into memory; a failed save leaves the array empty.
QByteArray Jpeg(const QImage& image) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "JPG", 95);
    return bytes;
}

// One colour all over, 60 × 90 unless told otherwise, so any pixel of a cover tells which page it
// came from.
QByteArray SolidJpeg(QColor colour, int width = 60, int height = 90) {
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(colour);
    return Jpeg(image);
}

// Stores the items as a RAR4 archive under comics/ and returns its path.
QString WriteComic(const Sandbox& box, const QString& name, const std::vector<ArchiveItem>& items) {
    return box.Write(QStringLiteral("comics/") + name, WriteRar(RarFormat::Rar4, items));
}

// Converting to RGB32 lets pixelColor and qGray read every file the same way; a missing or broken
// file gives a null image.
QImage ReadImage(const QString& path) {
    return QImage(path).convertToFormat(QImage::Format_RGB32);
}

// Within JPEG's tolerance of the expected colour.
::testing::AssertionResult Near(const QImage& image, int x, int y, QColor expected) {
    const QColor got = image.pixelColor(x, y);
    // The largest channel difference decides: red (255, 0, 0) read back as (240, 10, 5) is 15 off
    // and passes, while 25 off in any one channel fails.
    const int worst =
        std::max({std::abs(got.red() - expected.red()), std::abs(got.green() - expected.green()),
                  std::abs(got.blue() - expected.blue())});
    if (worst <= 24) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << "pixel (" << x << ", " << y << ") is " << got.name().toStdString() << ", expected "
           << expected.name().toStdString();
}

// The folder is spelled in lower case with a backslash, yet the covers below are read from
// Library/, so this spelling still means the Library at the standard thumbnail size.
bool MakeCover(const QString& archive) {
    return MakeCoverThumbnail(archive, QStringLiteral("library\\"), kThumbnailWidth,
                              kThumbnailHeight);
}

} // namespace

// Pages sort by name ignoring case, runs of digits compared as numbers, and non-pictures are
// skipped. "p10", "P2", "p1" sorts as p1, P2, p10, so index 2 (blue) is the cover; "cover.jpg"
// comes before "scans/b.jpg".
TEST(CoverThumbnail, FirstPageInReadingOrderBecomesTheCover) {
    struct Case {
        std::vector<QString> names;
        int first; // index into names of the page that must be the cover
    };
    const QColor colours[] = {Qt::red, Qt::green, Qt::blue};
    const std::vector<Case> cases = {
        {{"b.jpg", "A.JPG", "c.jpg"}, 1},
        {{"10.jpg", "9.jpg"}, 1}, // numbers compare as numbers
        {{"p10.jpg", "P2.jpg", "p1.jpg"}, 2},
        {{"scans/b.jpg", "cover.jpg", "notes.txt"}, 1},
    };
    for (const Case& c : cases) {
        Sandbox box;
        std::vector<ArchiveItem> items;
        for (size_t i = 0; i < c.names.size(); ++i)
            items.push_back(ArchiveItem::File(c.names[i], SolidJpeg(colours[i])));
        const QString archive = WriteComic(box, QStringLiteral("Issue 7.cbr"), items);

        ASSERT_TRUE(MakeCover(archive)) << c.names[0].toStdString();
        const QImage cover = ReadImage(box.Path(QStringLiteral("Library/Issue 7.jpg")));
        // The cover is 115 × 160 whatever the page size, and the centre pixel (57, 80) tells which
        // page was used.
        ASSERT_EQ(cover.size(), QSize(115, 160));
        EXPECT_TRUE(Near(cover, 57, 80, colours[c.first])) << c.names[0].toStdString();
    }
}

// A first page in PNG, WebP, GIF or BMP still wins over the JPEG second page.
TEST(CoverThumbnail, AFirstPageOfAnyPictureTypeBecomesTheCover) {
    for (const char* type : {"png", "webp", "gif", "bmp"}) {
        Sandbox box;
        const QString name = QStringLiteral("01.") + QLatin1String(type);
        const QString archive =
            WriteComic(box, QStringLiteral("Issue 7.cbr"),
                       {ArchiveItem::File(name, SolidPageBytes(230, 320, Qt::blue, type)),
                        ArchiveItem::File(QStringLiteral("02.jpg"), SolidJpeg(Qt::red))});
        ASSERT_TRUE(MakeCover(archive)) << type;
        const QImage cover = ReadImage(box.Path(QStringLiteral("Library/Issue 7.jpg")));
        ASSERT_EQ(cover.size(), QSize(115, 160)) << type;
        EXPECT_TRUE(Near(cover, 57, 80, Qt::blue)) << type;
    }
}

// The only page lies in nested folders; once the cover is made, the pages folder still exists but
// holds no file, folder or hidden entry, and any leftover is listed in the message.
TEST(CoverThumbnail, TemporaryFolderHoldsNoPageAfterTheCoverMakerRan) {
    Sandbox box;
    const QString archive =
        WriteComic(box, QStringLiteral("Issue 8.cbr"),
                   {ArchiveItem::File(QStringLiteral("scans/inner/a.jpg"), SolidJpeg(Qt::red))});
    ASSERT_TRUE(MakeCover(archive));
    const QDir pages(PagesTempFolder());
    EXPECT_TRUE(pages.exists());
    EXPECT_TRUE(pages.isEmpty(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden))
        << pages.entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden)
               .join(u' ')
               .toStdString();
}

TEST(CoverThumbnail, SmallPageIsStretchedToTheWholeThumbnail) {
    Sandbox box;
    // 100 × 100: red top-left quarter, blue elsewhere. Stretched without keeping proportions
    // the red part becomes 57.5 × 80; a fit to the width would make it 57.5 × 57.5.
    QImage page(100, 100, QImage::Format_RGB32);
    page.fill(Qt::blue);
    QPainter(&page).fillRect(0, 0, 50, 50, Qt::red);
    const QString archive =
        WriteComic(box, QStringLiteral("small.cbr"), {ArchiveItem::File("p.jpg", Jpeg(page))});

    ASSERT_TRUE(MakeCover(archive));
    const QImage cover = ReadImage(box.Path(QStringLiteral("Library/small.jpg")));
    ASSERT_EQ(cover.size(), QSize(115, 160));
    // These points lie in the stretched red part, 57.5 wide and 80 high; (20, 64) and (40, 64) are
    // below 57.5 and would be blue had the page been fitted to the width.
    EXPECT_TRUE(Near(cover, 20, 10, Qt::red));
    EXPECT_TRUE(Near(cover, 20, 64, Qt::red));
    EXPECT_TRUE(Near(cover, 40, 64, Qt::red));
    // Outside the red part: x 80 is past 57.5, y 100 past 80, and (110, 155) sits at the far
    // corner.
    EXPECT_TRUE(Near(cover, 80, 20, Qt::blue));
    EXPECT_TRUE(Near(cover, 20, 100, Qt::blue));
    EXPECT_TRUE(Near(cover, 110, 155, Qt::blue));
}

// A cover stamped with the archive's present identity counts as made: MakeCover succeeds and the
// file stays byte for byte, though its green matches no page.
TEST(CoverThumbnail, ExistingThumbnailIsKept) {
    Sandbox box;
    const QString archive = WriteComic(box, QStringLiteral("Kept.cbr"),
                                       {ArchiveItem::File("a.jpg", SolidJpeg(Qt::red))});
    // A cover made from this very file, whatever it shows.
    const std::optional<QByteArray> old =
        StampedJpeg(SolidJpeg(Qt::green, 115, 160), *FileIdentityOf(archive));
    ASSERT_TRUE(old);
    const QString target = box.Write(QStringLiteral("Library/Kept.jpg"), *old);

    EXPECT_TRUE(MakeCover(archive));
    QFile file(target);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), *old);
}

// A comic replaced by another of the same name kept the old comic's cover for good. A cover
// that does not say which file it was made from (an earlier version's, or one put there by
// hand) is made again whatever its time: a time says nothing of the file it was made from.
TEST(CoverThumbnail, ThumbnailOlderThanItsComicIsMadeAgain) {
    struct Case {
        const char* what;
        int coverAgeSeconds; // how long before the comic's last change the cover was written
        QColor shown;
    };
    // None of these covers carries a stamp, so every case is made again from the red page whatever
    // the time difference.
    const Case cases[] = {
        {"older than the comic: the comic was replaced", 3600, Qt::red},
        {"a second older", 1, Qt::red},
        {"as old as the comic, made from who knows which file", 0, Qt::red},
        {"newer than the comic, made from who knows which file", -3600, Qt::red},
    };
    for (const Case& c : cases) {
        Sandbox box;
        const QString archive = WriteComic(box, QStringLiteral("Replaced.cbr"),
                                           {ArchiveItem::File("a.jpg", SolidJpeg(Qt::red))});
        const QString target =
            box.Write(QStringLiteral("Library/Replaced.jpg"), SolidJpeg(Qt::green, 115, 160));
        QFile cover(target);
        ASSERT_TRUE(cover.open(QIODevice::ReadWrite));
        const QDateTime comicTime = QFileInfo(archive).lastModified();
        // The time is set relative to the comic's own modification time, so only the difference
        // between the two counts.
        ASSERT_TRUE(cover.setFileTime(comicTime.addSecs(-c.coverAgeSeconds),
                                      QFileDevice::FileModificationTime));
        cover.close();

        // The shelves remake the cover at the same path; the MakeCover after it finds the remade
        // red cover current and leaves it as it is.
        const std::optional<QString> shown = ShelfCoverPicture(archive);
        EXPECT_EQ(shown, target) << c.what;
        EXPECT_TRUE(Near(ReadImage(target), 57, 80, c.shown)) << c.what;
        EXPECT_TRUE(MakeCover(archive)) << c.what;
        EXPECT_TRUE(Near(ReadImage(target), 57, 80, c.shown)) << c.what << ", then made as such";
    }
}

// A cover that existed but did not decode was never made again: its tile showed the "no
// cover" picture for good.
TEST(CoverThumbnail, DamagedThumbnailIsMadeAgainInOneStep) {
    struct Case {
        const char* what;
        QByteArray bytes;
    };
    // Bytes that are no picture, no bytes at all, and a JPEG cut to its first 20 bytes all count
    // as no cover.
    const Case cases[] = {
        {"not a picture", "a cover that was overwritten"},
        {"empty", ""},
        {"cut short in its header", SolidJpeg(Qt::green, 115, 160).left(20)},
    };
    for (const Case& c : cases) {
        Sandbox box;
        const QString archive = WriteComic(box, QStringLiteral("Damaged.cbr"),
                                           {ArchiveItem::File("a.jpg", SolidJpeg(Qt::red))});
        box.Write(QStringLiteral("Library/Damaged.jpg"), c.bytes);

        ASSERT_TRUE(MakeCover(archive)) << c.what;
        const QImage cover = ReadImage(box.Path(QStringLiteral("Library/Damaged.jpg")));
        ASSERT_EQ(cover.size(), QSize(115, 160)) << c.what;
        EXPECT_TRUE(Near(cover, 57, 80, Qt::red)) << c.what;
        // The remade cover is what the shelves show, at the same path.
        EXPECT_EQ(ShelfCoverPicture(archive), box.Path(QStringLiteral("Library/Damaged.jpg")))
            << c.what;
        // Written in one step: nothing but the cover is left beside the lists.
        EXPECT_EQ(QDir(box.Path(QStringLiteral("Library"))).entryList(QDir::Files | QDir::Hidden),
                  QStringList{QStringLiteral("Damaged.jpg")})
            << c.what;
    }
}

// With a Library that could not take the cover, every book showed "no page to show". A
// folder in the cover's place stands for the read-only Library: it refuses the file even to
// root, which a folder's permissions do not.
TEST(CoverThumbnail, CoverTheLibraryCannotKeepIsStillGivenToShow) {
    Sandbox box;
    const QString archive = WriteComic(box, QStringLiteral("Unkept.cbr"),
                                       {ArchiveItem::File("a.jpg", SolidJpeg(Qt::red))});
    // A folder at the cover's path makes writing the cover file fail.
    ASSERT_TRUE(QDir().mkpath(box.Path(QStringLiteral("Library/Unkept.jpg"))));

    // MakeCover is false because the Library keeps nothing, yet the shelves still get a cover,
    // made in the pages temporary folder.
    EXPECT_FALSE(MakeCover(archive)) << "the Library holds no cover";
    const std::optional<QString> shown = ShelfCoverPicture(archive);
    ASSERT_TRUE(shown.has_value());
    EXPECT_TRUE(shown->startsWith(PagesTempFolder())) << shown->toStdString();
    const QImage cover = ReadImage(*shown);
    ASSERT_EQ(cover.size(), QSize(115, 160));
    EXPECT_TRUE(Near(cover, 57, 80, Qt::red));
    // The cover made is kept for the run: it is not made again.
    const Result<FileIdentity> made = FileIdentityOf(*shown);
    ASSERT_TRUE(made);
    EXPECT_EQ(ShelfCoverPicture(archive), shown);
    EXPECT_EQ(FileIdentityOf(*shown), *made) << "the same file, not written again";
}

// A comic replaced by a file with an older time kept the old comic's cover: covers were made
// again only when the comic was newer than them. A cover belongs to one identity of its comic.
TEST(CoverThumbnail, ACoverIsMadeAgainWheneverItsComicIsAnotherFile) {
    struct Case {
        const char* what;
        std::function<bool(const QString&)> change;
        std::optional<QColor> cover; // nothing: the comic gives no cover any more
    };
    // Each comic is a RAR4 holding one page named `name` in the given colour.
    auto comic = [](const char* name, QColor colour) {
        return WriteRar(RarFormat::Rar4,
                        {ArchiveItem::File(QString::fromLatin1(name), SolidJpeg(colour))});
    };
    // Only the file left alone keeps its red cover. Each replacement, even with the same page
    // names or an older time, shows blue, and a comic cut short or deleted gives no cover at all.
    const Case cases[] = {
        {"left as it was", [](const QString&) { return true; }, Qt::red},
        {"replaced by a comic with the same page names",
         [&](const QString& p) { return ReplaceFile(p, comic("a.jpg", Qt::blue)); }, Qt::blue},
        {"replaced by a comic with other page names",
         [&](const QString& p) { return ReplaceFile(p, comic("cover.jpg", Qt::blue)); }, Qt::blue},
        {"replaced by a comic with an older time",
         [&](const QString& p) { return ReplaceFile(p, comic("a.jpg", Qt::blue), 3600); },
         Qt::blue},
        {"cut short", [](const QString& p) { return TruncateFile(p, 30); }, std::nullopt},
        {"deleted", [](const QString& p) { return QFile::remove(p); }, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Sandbox box;
        const QString archive =
            box.Write(QStringLiteral("comics/Changing.cbr"), comic("a.jpg", Qt::red));
        const QString target = box.Path(QStringLiteral("Library/Changing.jpg"));
        // The first request makes and stamps the red cover.
        ASSERT_EQ(ShelfCoverPicture(archive), target);
        ASSERT_TRUE(Near(ReadImage(target), 57, 80, Qt::red));

        ASSERT_TRUE(c.change(archive));
        // Only the first case keeps the same file, so only there does the old cover stay current.
        const bool unchanged = c.cover && *c.cover == Qt::red;
        EXPECT_EQ(CurrentShelfCover(archive).has_value(), unchanged)
            << "the cover of the file before is current only while the file is the same";
        const std::optional<QString> shown = ShelfCoverPicture(archive);
        if (!c.cover) {
            EXPECT_FALSE(shown.has_value()) << "not the old comic's cover";
            continue;
        }
        ASSERT_EQ(shown, target);
        EXPECT_TRUE(Near(ReadImage(target), 57, 80, *c.cover));
        // The remade cover carries the identity of the file now in place.
        EXPECT_EQ(CoverStamp(target), FileIdentityOf(archive).value_or(FileIdentity{}))
            << "the cover says which file it was made from";
    }
}

// The identity's five numbers come back from the JPEG as given; a plain JPEG or a file that is no
// picture has no stamp, and bytes that are no JPEG cannot be stamped.
TEST(CoverThumbnail, TheStampIsAJpegCommentThatDecodersPassOver) {
    const FileIdentity comic{66306, 1234567, 987654321, 1765000000, 123456789};
    const std::optional<QByteArray> stamped = StampedJpeg(SolidJpeg(Qt::red), comic);
    ASSERT_TRUE(stamped);
    Sandbox box;
    const QString cover = box.Write(QStringLiteral("Library/Stamped.jpg"), *stamped);
    EXPECT_EQ(CoverStamp(cover), comic);
    // The stamped picture still decodes to its red.
    EXPECT_TRUE(Near(ReadImage(cover), 30, 45, Qt::red));
    EXPECT_FALSE(CoverStamp(box.Write(QStringLiteral("Library/Plain.jpg"), SolidJpeg(Qt::red))));
    EXPECT_FALSE(CoverStamp(box.Write(QStringLiteral("Library/Junk.jpg"), "not a picture")));
    EXPECT_FALSE(StampedJpeg("not a JPEG", comic));
}

// Any archive without a decodable picture page, or a file that is no archive at all, makes
// MakeCover fail and leaves the Library with no file of any name.
TEST(CoverThumbnail, NoPageToShowMakesNoThumbnail) {
    struct Case {
        const char* what;
        QByteArray archive;
    };
    const std::vector<Case> cases = {
        {"corrupt page", WriteRar(RarFormat::Rar4, {ArchiveItem::File("a.jpg", "not a picture")})},
        {"truncated header",
         WriteRar(RarFormat::Rar4, {ArchiveItem::File("a.jpg", SolidJpeg(Qt::red).left(20))})},
        {"no picture entry", WriteRar(RarFormat::Rar4, {ArchiveItem::File("a.tif", "tif")})},
        {"corrupt PNG page", WriteRar(RarFormat::Rar4, {ArchiveItem::File("a.png", "png")})},
        {"not an archive", QByteArray("this is no archive at all")},
    };
    for (const Case& c : cases) {
        Sandbox box;
        const QString archive = box.Write(QStringLiteral("comics/bad.cbr"), c.archive);
        EXPECT_FALSE(MakeCover(archive)) << c.what;
        EXPECT_FALSE(QFile::exists(box.Path(QStringLiteral("Library/bad.jpg")))) << c.what;
        EXPECT_EQ(QDir(box.Path(QStringLiteral("Library"))).entryList(QDir::Files), QStringList())
            << c.what;
    }
}

// An encrypted entry, a symbolic link and an entry whose name climbs out of the archive are never
// read as pages. Alone they make no cover, and ahead of a real page they are passed over for it.
TEST(CoverThumbnail, UnshowablePagesAreNotPagesForTheCoverEither) {
    const ArchiveItem unshowable[] = {
        ArchiveItem::EncryptedFile("0.jpg", SolidJpeg(Qt::red)),
        ArchiveItem::Link(ArchiveItem::Kind::Symlink, "1.jpg", "/etc/passwd"),
        ArchiveItem::File("../2.jpg", SolidJpeg(Qt::red)),
    };
    for (const ArchiveItem& first : unshowable) {
        Sandbox box;
        const QString alone = WriteComic(box, QStringLiteral("alone.cbr"), {first});
        EXPECT_FALSE(MakeCover(alone)) << first.name.toStdString();
        EXPECT_FALSE(QFile::exists(box.Path(QStringLiteral("Library/alone.jpg"))));

        const QString withPage =
            WriteComic(box, QStringLiteral("paged.cbr"),
                       {first, ArchiveItem::File("9.jpg", SolidJpeg(Qt::blue))});
        ASSERT_TRUE(MakeCover(withPage)) << first.name.toStdString();
        EXPECT_TRUE(
            Near(ReadImage(box.Path(QStringLiteral("Library/paged.jpg"))), 57, 80, Qt::blue))
            << "the cover is the first page that can show: " << first.name.toStdString();
    }
}

TEST(CoverThumbnail, ThumbnailsGoOnlyIntoTheLibrary) {
    Sandbox box;
    const std::vector<ArchiveItem> pages = {ArchiveItem::File("a.jpg", SolidJpeg(Qt::red))};
    // Backslashes and dots in a file name are the archive's name, never folders to climb.
    const QString escaping = WriteComic(box, QStringLiteral("..\\..\\Escape.cbr"), pages);
    // The cover takes only the name after the last backslash, Escape, and no JPEG appears in the
    // sandbox root.
    ASSERT_TRUE(MakeCover(escaping));
    EXPECT_TRUE(QFile::exists(box.Path(QStringLiteral("Library/Escape.jpg"))));
    EXPECT_EQ(QDir(box.Path()).entryList(QStringList{"*.jpg"}, QDir::Files), QStringList());

    const QString archive = WriteComic(box, QStringLiteral("Book.cbr"), pages);
    // Any other folder is refused and writes nothing: a relative name, a path back out through the
    // Library, a path above it, a full path or a system folder.
    for (const QString& folder :
         {QStringLiteral("Data"), QStringLiteral("Library/../Data"), QStringLiteral("../Library"),
          box.Path(QStringLiteral("Data")), QStringLiteral("/tmp")}) {
        EXPECT_FALSE(MakeCoverThumbnail(archive, folder, 115, 160)) << folder.toStdString();
    }
    EXPECT_FALSE(QFile::exists(box.Path(QStringLiteral("Library/Book.jpg"))));
    EXPECT_FALSE(QFile::exists(box.Path(QStringLiteral("Data/Book.jpg"))));
    // The full path of the Library is as good as its relative spellings.
    EXPECT_TRUE(MakeCoverThumbnail(archive, AppPath(QStringLiteral("Library")), 115, 160));
    EXPECT_TRUE(QFile::exists(box.Path(QStringLiteral("Library/Book.jpg"))));
}

namespace {

// Four covers in the Library and a list of the books they belong to.
struct FourCovers {
    Sandbox box;
    // The fourth book has a drive path with backslashes and the fifth no folder; each still finds
    // its cover by base name, One to Four.
    QStringList lines = {"main", "/comics/One.cbr", "/comics/Two.cbr", "D:\\comics\\Three.cbr",
                         "Four.cbr"};
    std::vector<QColor> colours = {Qt::red, Qt::green, Qt::blue, Qt::yellow};

    // Writes each cover 115 × 160 in its colour under Library.
    FourCovers() {
        const char* names[] = {"One", "Two", "Three", "Four"};
        for (int i = 0; i < 4; ++i)
            box.Write(QStringLiteral("Library/%1.jpg").arg(QLatin1String(names[i])),
                      SolidJpeg(colours[static_cast<size_t>(i)], 115, 160));
    }
    // The list thumbnail of Heroes.bks is Library/Heroes-fol.jpg.
    QString Thumbnail() const { return box.Path(QStringLiteral("Library/Heroes-fol.jpg")); }
};

} // namespace

// Each quarter is 57 × 80, so the four covers fill x 0 to 113 and y 0 to 159; the points sample
// the centre of each quarter, and column 114 stays unpainted.
TEST(ListThumbnail, FourCoversFillTheQuartersLeavingTheLastColumn) {
    FourCovers f;
    // A cover wholly white makes the one untouched column stand out.
    f.box.Write(QStringLiteral("Library/Four.jpg"), SolidJpeg(Qt::white, 115, 160));
    f.colours[3] = Qt::white;

    // The header line "main" is not a book, so the four covers come from the next four lines.
    ASSERT_TRUE(MakeListThumbnail(QStringLiteral("Library/Heroes.bks"), f.lines));
    const QImage thumbnail = ReadImage(f.Thumbnail());
    ASSERT_EQ(thumbnail.size(), QSize(115, 160));
    EXPECT_TRUE(Near(thumbnail, 28, 40, f.colours[0]));
    EXPECT_TRUE(Near(thumbnail, 85, 40, f.colours[1]));
    EXPECT_TRUE(Near(thumbnail, 28, 120, f.colours[2]));
    EXPECT_TRUE(Near(thumbnail, 85, 120, f.colours[3]));
    // Column 114 belongs to no quarter: beside a white cover it stays far darker than the
    // cover's own pixels, blurred as a JPEG edge may be.
    for (int y : {90, 120, 150})
        EXPECT_LT(qGray(thumbnail.pixel(114, y)), qGray(thumbnail.pixel(100, y)) - 100) << y;
}

// No thumbnail is made, in the Library or beside it, when a list name stands where a book should
// be, a cover is missing or broken, fewer than four books are listed, or the list path climbs out
// of the Library.
TEST(ListThumbnail, MissingCoverOrUnsafeListMakesNone) {
    struct Case {
        const char* what;
        QString listFile;
        std::function<void(FourCovers&)> change;
    };
    const std::vector<Case> cases = {
        {"second entry is a list name", "Library/Heroes.bks",
         [](FourCovers& f) { f.lines[1] = QStringLiteral("Marvel Comics"); }},
        {"fourth cover missing", "Library/Heroes.bks",
         [](FourCovers& f) { QFile::remove(f.box.Path(QStringLiteral("Library/Three.jpg"))); }},
        {"corrupt cover", "Library/Heroes.bks",
         [](FourCovers& f) { f.box.Write(QStringLiteral("Library/Two.jpg"), "broken"); }},
        {"only three books", "Library/Heroes.bks", [](FourCovers& f) { f.lines.removeLast(); }},
        {"list outside the Library", "Library/../Heroes.bks", [](FourCovers&) {}},
    };
    for (const Case& c : cases) {
        FourCovers f;
        c.change(f);
        EXPECT_FALSE(MakeListThumbnail(c.listFile, f.lines)) << c.what;
        EXPECT_FALSE(QFile::exists(f.Thumbnail())) << c.what;
        EXPECT_FALSE(QFile::exists(f.box.Path(QStringLiteral("Heroes-fol.jpg")))) << c.what;
    }
}
