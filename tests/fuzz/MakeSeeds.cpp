// Writes the seed corpora: small inputs built by the tests' own writers. Run it again after
// changing a writer: build/fuzz/fuzz_make_seeds tests/fuzz/corpus
#include "support/ArchiveItem.h"
#include "support/AvifJpegXlPictures.h"
#include "support/ClaimingJpeg.h"
#include "support/DeflatedZipWriter.h"
#include "support/LibarchiveWriter.h"
#include "support/PagePictures.h"
#include "support/PictureFixtures.h"
#include "support/RarWriter.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QImageWriter>
#include <cstdio>

namespace {

// Corpus folder from the command line; main sets it before any seed is written, and each target
// gets a subfolder below it.
QString root;

// A failed write is only reported, so the remaining seeds are still written and main still returns
// 0.
void Seed(const char* target, const char* name, const QByteArray& bytes) {
    const QString folder = root + QLatin1Char('/') + QLatin1String(target);
    QDir().mkpath(folder);
    QFile file(folder + QLatin1Char('/') + QLatin1String(name));
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        std::fprintf(stderr, "cannot write %s/%s\n", target, name);
}

// Encodes in memory at quality 50 to keep seeds small; the progressive flag asks for a progressive
// JPEG and is passed whatever the format.
QByteArray Encode(const QImage& image, const char* format, bool progressive = false) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, format);
    writer.setQuality(50);
    writer.setProgressiveScanWrite(progressive);
    writer.write(image);
    return bytes;
}

// The hue changes along both axes, so encoders have detail to code; pixel (2, 1), for example,
// gets hue (80 + 7) % 360 = 87.
QImage Picture(int width, int height, QImage::Format format) {
    QImage image(width, height, format);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            image.setPixelColor(x, y, QColor::fromHsv((x * 40 + y * 7) % 360, 200, 220));
    return image;
}

// The frame header made to claim width × height.
QByteArray Claiming(QByteArray jpeg, int width, int height) {
    ClaimSize(jpeg, width, height);
    return jpeg;
}

void ArchiveSeeds() {
    // One 8 × 8 JPEG serves as every page, which keeps the archives small.
    const QByteArray page = Encode(Picture(8, 8, QImage::Format_RGB32), "jpeg");
    using Kind = ArchiveItem::Kind;
    // The folder entry comes after a file inside it, and the text entry is no page.
    const std::vector<ArchiveItem> comic = {
        ArchiveItem::File(QStringLiteral("b.jpg"), page),
        ArchiveItem::File(QStringLiteral("sub/a.jpg"), page),
        ArchiveItem::Folder(QStringLiteral("sub")),
        ArchiveItem::File(QStringLiteral("notes.txt"), "text"),
    };
    // Names that climb out with .. or a backslash, start at the root, or pass through a symlink to
    // an absolute folder, plus a hard link, an encrypted entry and a non-ASCII name.
    const std::vector<ArchiveItem> hostile = {
        ArchiveItem::File(QStringLiteral("../up.jpg"), "x"),
        ArchiveItem::File(QStringLiteral("/abs.jpg"), "x"),
        ArchiveItem::File(QStringLiteral("..\\back.jpg"), "x"),
        ArchiveItem::Link(Kind::Symlink, QStringLiteral("link"), QStringLiteral("/tmp")),
        ArchiveItem::File(QStringLiteral("link/in.jpg"), "x"),
        ArchiveItem::Link(Kind::Hardlink, QStringLiteral("hard.jpg"), QStringLiteral("b.jpg")),
        ArchiveItem::EncryptedFile(QStringLiteral("secret.jpg"), "x"),
        ArchiveItem::File(QStringLiteral("Ümlaut.jpg"), "x"),
    };
    // Each set is written as RAR4, RAR5, ZIP and 7z, and the comic also as RAR5 with a Windows
    // host.
    Seed("archive", "comic.rar4", WriteRar(RarFormat::Rar4, comic));
    Seed("archive", "comic.rar5", WriteRar(RarFormat::Rar5, comic));
    Seed("archive", "comic-windows.rar5", WriteRar(RarFormat::Rar5, comic, RarHost::Windows));
    Seed("archive", "comic.zip", WriteZip(comic));
    Seed("archive", "comic.7z", Write7z(comic));
    Seed("archive", "hostile.rar4", WriteRar(RarFormat::Rar4, hostile));
    Seed("archive", "hostile.rar5", WriteRar(RarFormat::Rar5, hostile));
    Seed("archive", "hostile.zip", WriteZip(hostile));
    Seed("archive", "hostile.7z", Write7z(hostile));
    // 2 << 30 is 2147483648, two gibibytes declared for a one-byte entry.
    const qint64 twoGiB = qint64(2) << 30;
    Seed("archive", "declares-2gib.rar4",
         WriteRar(RarFormat::Rar4, {ArchiveItem::Declaring(QStringLiteral("a.jpg"), "x", twoGiB)}));
    Seed("archive", "declares-2gib.rar5",
         WriteRar(RarFormat::Rar5, {ArchiveItem::Declaring(QStringLiteral("a.jpg"), "x", twoGiB)}));
    Seed("archive", "dictionary-4gib.rar5",
         WriteRar(RarFormat::Rar5, {ArchiveItem::Declaring(QStringLiteral("a.jpg"), "x", -1, 15)}));
    // Thousands of folders deep: past any path the pages folder could be cleared by.
    Seed("archive", "deep-name.zip",
         WriteZip({ArchiveItem::File(QStringLiteral("d/").repeated(3000) + "p.jpg", page),
                   ArchiveItem::File(QStringLiteral("b.jpg"), page)}));
    // A comic zipped on a Mac, wrapped in a download's ZIP: read through the inner one.
    Seed("archive", "wrapped-comic.zip",
         WriteZip({ArchiveItem::File(QStringLiteral("__MACOSX/._book.cbz"), "fork"),
                   ArchiveItem::File(
                       QStringLiteral("book.cbz"),
                       WriteZip({ArchiveItem::File(QStringLiteral("__MACOSX/._a.jpg"), "fork"),
                                 ArchiveItem::File(QStringLiteral("a.jpg"), page)}))}));
    // The deflated content runs past the 100 given as its size here and falls short of 4096 below;
    // FuzzArchive requires a written page to match a known size.
    Seed("archive", "past-declared-size.zip",
         WriteDeflatedZip(QStringLiteral("a.jpg"), QByteArray(4096, 'x'), 100));
    Seed("archive", "short-of-declared-size.zip",
         WriteDeflatedZip(QStringLiteral("a.jpg"), QByteArray(100, 'x'), 4096));
}

void PictureSeeds() {
    // 24 × 16 in colour, then re-encoded as grey, indexed and one-bit to reach the decoders' other
    // pixel formats.
    const QImage colour = Picture(24, 16, QImage::Format_RGB32);
    Seed("pictures", "baseline.jpg", Encode(colour, "jpeg"));
    Seed("pictures", "progressive.jpg", Encode(colour, "jpeg", true));
    Seed("pictures", "grey.jpg", Encode(colour.convertToFormat(QImage::Format_Grayscale8), "jpeg"));
    Seed("pictures", "colour.png", Encode(colour, "png"));
    Seed("pictures", "alpha.png", Encode(Picture(9, 7, QImage::Format_ARGB32), "png"));
    Seed("pictures", "indexed.png", Encode(colour.convertToFormat(QImage::Format_Indexed8), "png"));
    Seed("pictures", "colour.bmp", Encode(colour, "bmp"));
    Seed("pictures", "mono.bmp", Encode(colour.convertToFormat(QImage::Format_Mono), "bmp"));
    const QImage grey = Picture(16, 16, QImage::Format_Grayscale8);
    // Valid 16 × 16 grey JPEGs whose frame header is rewritten to claim 10000 × 10000, progressive
    // and baseline.
    Seed("pictures", "claims-10000x10000-progressive.jpg",
         Claiming(Encode(grey, "jpeg", true), 10000, 10000));
    Seed("pictures", "claims-10000x10000.jpg", Claiming(Encode(grey, "jpeg"), 10000, 10000));
    Seed("pictures", "scan-bomb-2000.jpg", JpegWithScans(2000));
    Seed("pictures", "rle8-claims-16384x6100.bmp", CompressedBmpClaiming(16384, 6100));
    QByteArray cut = Encode(colour, "jpeg");
    cut.chop(cut.size() / 2);
    Seed("pictures", "cut.jpg", cut);
    // Pages of the other picture types, whole, cut short, and declaring far more than a page.
    for (const char* type : {"png", "webp", "gif", "avif", "jxl"}) {
        // Each type appears once whole and once cut to its first half, named page.<type> and
        // cut-page.<type>.
        const QByteArray page = PageBytes(colour, type);
        Seed("pictures", (QByteArray("page.") + type).constData(), page);
        Seed("pictures", (QByteArray("cut-page.") + type).constData(), page.left(page.size() / 2));
    }
    Seed("pictures", "claims-100000x100000.png", ClaimingPage("png", 100000, 100000));
    Seed("pictures", "claims-16384x16384.webp", ClaimingPage("webp", 16384, 16384));
    Seed("pictures", "claims-65535x65535.gif", ClaimingPage("gif", 65535, 65535));
    // 16385 is one past 16384 in width, paired with a small height.
    for (const char* type : {"avif", "jxl"}) {
        Seed("pictures", (QByteArray("claims-8000x6000.") + type).constData(),
             ClaimingPage(type, 8000, 6000));
        Seed("pictures", (QByteArray("claims-16385x16.") + type).constData(),
             ClaimingPage(type, 16385, 16));
    }
    // Pages that only come whole, declaring far more than their kind may.
    Seed("pictures", "rle8-claims-10000x10000.bmp", CompressedBmpClaiming(10000, 10000));
    Seed("pictures", "interlaced-claims-10000x10000.png",
         ClaimingPage("png-interlaced", 10000, 10000));
    Seed("pictures", "claims-10000x10000.gif", ClaimingPage("gif", 10000, 10000));
    // Turned by EXIF, animated, and transparent over a hidden colour.
    Seed("pictures", "exif-orientation-6.jpg",
         WithExifOrientation(Encode(colour, "jpeg"), 6, true));
    Seed("pictures", "exif-orientation-8-le.jpg",
         WithExifOrientation(Encode(colour, "jpeg"), 8, false));
    Seed("pictures", "irot-imir-orientation-7.avif", AvifBytes({colour}, 7));
    Seed("pictures", "orientation-6.jxl", JpegXlBytes({colour}, 6));
    // Animated pages, 12 × 8 in green and black, in the four types listed.
    for (const char* type : {"webp", "gif", "avif", "jxl"})
        Seed("pictures", (QByteArray("animated.") + type).constData(),
             AnimatedPageBytes(12, 8, Qt::green, Qt::black, type));
    for (const char* type : {"png", "webp", "gif", "avif", "jxl"})
        Seed("pictures", (QByteArray("half-transparent.") + type).constData(),
             HalfTransparentPageBytes(12, 8, Qt::red, type));
}

void SettingsSeeds() {
    // Keys in mixed case, and the section in lower case here but capitalised in the theme seed, so
    // both spellings are in the corpus.
    Seed("settings", "settings.ini",
         "[settings]\nmenuspeed=2\nbookIconspeed=7.5\ncomicbookmenuspeed=1\n"
         "linkserver=http://127.0.0.1/links\n");
    // URLStretched=-1 lies outside the 0 and 1 used by the other stretched keys.
    Seed("settings", "theme.ini",
         "[Settings]\nshadeleft=7819053\nshaderight=0\nBackground=/pics/back.png\n"
         "Library=\nURL=/pics/url.jpg\nBackgroundStretched=1\nLibraryStretched=0\n"
         "URLStretched=-1\n");
    // A UTF-8 byte order mark before the section and inside a value, and a speed written with a
    // decimal comma.
    Seed("settings", "bom-led.ini",
         "\xEF\xBB\xBF[settings]\nBackground=\xEF\xBB\xBF/pics/b.png\nmenuspeed=1,5\n");
    // The explicit length keeps the bytes after the embedded NUL, where a plain literal would
    // stop; shadeleft is 16777216, one past the 0xFFFFFF bound FuzzSettings checks, and the
    // section header is never closed.
    Seed("settings", "damaged.ini",
         QByteArray("[settings\nmenuspeed=1e308\nshadeleft=16777216\n\0URL=x\n; c\n=\n[x]\n", 60));
    // A 5000-digit speed, far beyond the range of a double.
    Seed("settings", "long-value.ini",
         "[settings]\nmenuspeed=" + QByteArray(5000, '1') + "\ncomicbookmenuspeed=2\n");
}

void BookListSeeds() {
    // CRLF lines, a Windows and a Unix path, a starred line, and an empty last line.
    Seed("booklist", "main.bks",
         "C:\\Comics\\Issue 1.cbr\r\n/home/ann/Comics/Issue 2.cbr\r\n*Favourites\r\n\r\n");
    // Lines ended by LF, CR and CRLF, and a last line with no ending at all.
    Seed("booklist", "mixed-ends.bks", "a.cbr\nb.cbr\rc.cbr\r\n\r\nlast");
    Seed("booklist", "windows-1252.bks", "Caf\xE9.cbr\r\n\x80uro.cbr\r\n");
    // Parent steps, Library prefixes in both slash styles, a bare .., a name that is only an
    // extension, and a byte order mark at a line's start; FuzzBookList requires every derived path
    // to stay inside Library.
    Seed("booklist", "hostile.bks",
         "../../etc/passwd\r\nLibrary/../x.bks\r\nlibrary\\..\\y.bks\r\n..\r\n.cbr\r\n"
         "a/..\r\nLibrary/main.bks\r\n\xEF\xBB\xBF"
         "bom.cbr\r\n");
}

void ComicInfoSeeds() {
    // A complete file with an escaped ampersand, a manga flag and a page list.
    Seed("comicinfo", "full.xml",
         "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<ComicInfo xmlns:xsi="
         "\"http://www.w3.org/2001/XMLSchema-instance\">\n<Title>The Long Night</Title>\n"
         "<Series>Night &amp; Day</Series>\n<Number>3</Number>\n<Manga>YesAndRightToLeft</Manga>"
         "\n<Pages><Page Image=\"0\" Type=\"FrontCover\"/></Pages>\n</ComicInfo>\n");
    Seed("comicinfo", "latin1.xml",
         "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><ComicInfo><Series>Caf\xe9</Series>"
         "</ComicInfo>");
    // Nested entities: a is 10 characters, b repeats a ten times for 100, and c repeats b eight
    // times for 800, all inside the title.
    Seed("comicinfo", "laughs.xml",
         "<?xml version=\"1.0\"?><!DOCTYPE ComicInfo [<!ENTITY a \"aaaaaaaaaa\">"
         "<!ENTITY b \"&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;\"><!ENTITY c \"&b;&b;&b;&b;&b;&b;&b;&b;\">]>"
         "<ComicInfo><Title>&c;</Title></ComicInfo>");
    // 64 Pages elements opened and never closed.
    Seed("comicinfo", "deep.xml",
         "<ComicInfo>" + QByteArray("<Pages>").repeated(64) + "</ComicInfo>");
    // Series and Title close in the wrong order.
    Seed("comicinfo", "crossed.xml", "<ComicInfo><Series>A<Title>B</Series></Title>");
}

} // namespace

int main(int argc, char** argv) {
    QGuiApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s CORPUS_FOLDER\n", argv[0]);
        // Exit code 2 on a wrong argument count; no seed is written.
        return 2;
    }
    // Set before the seed functions run, since Seed builds every path from it.
    root = QFile::decodeName(argv[1]);
    ArchiveSeeds();
    PictureSeeds();
    SettingsSeeds();
    BookListSeeds();
    ComicInfoSeeds();
    return 0;
}
