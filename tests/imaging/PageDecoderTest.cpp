// Comic pages of every picture type: the content picks the decoder, every decoder keeps to the
// picture bounds, and hostile headers are refused before a page's pixels are allocated.
#include "imaging/PageDecoder.h"

#include "support/PagePictures.h"
#include "support/PictureFixtures.h"
#include "support/Sandbox.h"

#include <QBuffer>
#include <QImageWriter>
#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>
#include <png.h>
#include <vector>

namespace {

// Records what the decoder handed over.
class RecordingSink : public PictureRowSink {
public:
    // Setting `begun` before anything else lets a test tell a decode refused from its header
    // (never called) from one that started and failed later; a null picture, which QImage gives
    // when it cannot allocate, makes this return false so the decoder can stop.
    bool Begin(int width, int height) override {
        begun = true;
        picture = QImage(width, height, QImage::Format_RGB32);
        return !picture.isNull();
    }
    // `rows` keeps the last row asked for plus one, so a 45-row page decoded to its end leaves 45;
    // it does not count distinct rows.
    QRgb* Row(int y) override {
        rows = y + 1;
        return reinterpret_cast<QRgb*>(picture.scanLine(y));
    }
    bool begun = false;
    int rows = 0;
    QImage picture;
};

// Seven picture types, each built by `SolidPageBytes` and the other fixtures; the tests below walk
// all or some of them.
const QByteArray kTypes[] = {"jpg", "png", "webp", "gif", "bmp", "avif", "jxl"};

// Why a decode failed; empty when it did not.
template <typename R> QString Why(const R& result) {
    // On success this is empty, so a `startsWith(reason)` check on it fails, and such a check also
    // catches a decode that should have failed but did not.
    return result ? QString() : result.error().reason;
}

// Twelve per channel allows for encoders that do not keep a flat colour exact, and for scaling at
// the edges.
bool Near(QRgb a, QRgb b) {
    return std::abs(qRed(a) - qRed(b)) <= 12 && std::abs(qGreen(a) - qGreen(b)) <= 12 &&
           std::abs(qBlue(a) - qBlue(b)) <= 12;
}

// Every type is written under a `.jpg` name, so a pass shows that sniffing the content, not the
// name, picks the decoder.
TEST(PageDecoderTest, EveryPageTypeDecodesWhateverItsName) {
    Sandbox box;
    const QColor colour(200, 40, 90);
    for (const QByteArray& type : kTypes) {
        const QByteArray bytes = SolidPageBytes(30, 45, colour, type);
        ASSERT_FALSE(bytes.isEmpty()) << type.constData();
        // The name says JPEG for all of them: the first bytes decide.
        const QString file =
            box.Write(QStringLiteral("page-") + type + QStringLiteral(".jpg"), bytes);
        RecordingSink sink;
        ASSERT_TRUE(DecodePageFileRows(file, 30, 1, 1, sink)) << type.constData();
        EXPECT_EQ(sink.picture.size(), QSize(30, 45)) << type.constData();
        EXPECT_EQ(sink.rows, 45) << type.constData();
        EXPECT_TRUE(Near(sink.picture.pixel(15, 22), colour.rgb())) << type.constData();
        // Every decoder hands over opaque pixels, whatever the file's own alpha.
        EXPECT_EQ(qAlpha(sink.picture.pixel(0, 0)), 255) << type.constData();
        Bitmap cover;
        // The cover only has to reach the 10-pixel width asked for; its height is left open.
        ASSERT_TRUE(LoadPageScaled(cover, file, 10, 15)) << type.constData();
        EXPECT_GE(cover.Width(), 10) << type.constData();
    }
}

// An Adam7-interlaced PNG of an RGB32 picture, which Qt's writer does not make.
QByteArray InterlacedPng(const QImage& image) {
    QByteArray bytes;
    // With no error handlers given, libpng jumps back to the `setjmp` below on any error.
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    // If either struct could not be made, or a later libpng call fails and jumps back here, the
    // structs are freed and an empty array is returned, which each caller's `isEmpty` assert turns
    // into a failure.
    if (!info || setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return {};
    }
    // Each block libpng writes is appended to `bytes` through the io pointer; there is no flush
    // callback because the buffer needs none.
    png_set_write_fn(
        png, &bytes,
        [](png_structp p, png_bytep data, png_size_t size) {
            static_cast<QByteArray*>(png_get_io_ptr(p))
                ->append(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
        },
        nullptr);
    // Eight bits per channel, RGB with no alpha, Adam7 interlacing: a kind Qt's writer never
    // produces.
    png_set_IHDR(png, info, static_cast<png_uint_32>(image.width()),
                 static_cast<png_uint_32>(image.height()), 8, PNG_COLOR_TYPE_RGB,
                 PNG_INTERLACE_ADAM7, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    // An RGB32 scanline on a little-endian machine holds blue, green, red and an unused byte;
    // `png_set_bgr` swaps the order and the filler setting tells libpng to drop the fourth byte of
    // each pixel.
    png_set_bgr(png);
    png_set_filler(png, 0, PNG_FILLER_AFTER);
    std::vector<png_bytep> rows;
    for (int y = 0; y < image.height(); ++y)
        rows.push_back(const_cast<png_bytep>(image.constScanLine(y)));
    // Given every row at once, `png_write_image` writes all seven interlace passes itself.
    png_write_image(png, rows.data());
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return bytes;
}

// Qt's picture of the file over white paper, composed independently of the decoders.
QImage OverWhite(const QImage& image) {
    // ARGB32 is not premultiplied, so `pixel` gives each channel as stored with its alpha beside
    // it.
    QImage out = image.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < out.height(); ++y)
        for (int x = 0; x < out.width(); ++x) {
            const QRgb p = out.pixel(x, y);
            const double a = qAlpha(p) / 255.0;
            // Blends each channel onto white as c·a + 255·(1 − a); for red 200 at alpha 128, a ≈
            // 0.502 and the result is 100.4 + 127.0, rounded to 227.
            auto over = [a](int c) { return static_cast<int>(std::lround(c * a + 255 * (1 - a))); };
            out.setPixel(x, y, qRgb(over(qRed(p)), over(qGreen(p)), over(qBlue(p))));
        }
    return out.convertToFormat(QImage::Format_RGB32);
}

// PNG pages come row by row from libpng (interlaced ones whole from Qt's reader); whatever
// their kind they show as Qt's reader reads them, laid over white paper.
TEST(PageDecoderTest, PngOfEveryKindDecodesAsQtReadsItOverWhite) {
    // The alpha pattern (x·13 + y·5) mod 256 gives every pixel a different transparency, so any
    // wrong blend shows.
    QImage picture(37, 23, QImage::Format_ARGB32);
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            picture.setPixel(x, y, qRgba(x * 7, y * 11, (x + y) * 3, (x * 13 + y * 5) % 256));
    struct Case {
        const char* what;
        QImage image;
        bool interlaced;
    };
    // Each case makes a different PNG colour type or bit depth through Qt's writer, or an Adam7
    // file through `InterlacedPng`.
    const Case cases[] = {
        {"colour", picture.convertToFormat(QImage::Format_RGB32), false},
        {"colour with alpha", picture, false},
        {"palette", picture.convertToFormat(QImage::Format_Indexed8), false},
        {"grey", picture.convertToFormat(QImage::Format_Grayscale8), false},
        {"16-bit grey", picture.convertToFormat(QImage::Format_Grayscale16), false},
        {"16-bit colour", picture.convertToFormat(QImage::Format_RGBA64), false},
        {"one bit", picture.convertToFormat(QImage::Format_Mono), false},
        {"interlaced", picture.convertToFormat(QImage::Format_RGB32), true},
    };
    Sandbox box;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QByteArray bytes;
        if (c.interlaced) {
            bytes = InterlacedPng(c.image);
        } else {
            QBuffer buffer(&bytes);
            buffer.open(QIODevice::WriteOnly);
            ASSERT_TRUE(QImageWriter(&buffer, "png").write(c.image));
        }
        ASSERT_FALSE(bytes.isEmpty());
        const QString file = box.Write(QStringLiteral("page.png"), bytes);
        QImage expected;
        // The expected picture is Qt's own reading of the same file, so what the writer lost (a
        // palette, a single bit) is lost on both sides and only the decoder is measured.
        ASSERT_TRUE(expected.load(file, "png"));
        expected = OverWhite(expected);
        RecordingSink sink;
        ASSERT_TRUE(DecodePageFileRows(file, 37, 1, 1, sink));
        ASSERT_EQ(sink.picture.size(), expected.size());
        // `worst` is the largest single-channel difference anywhere; one step allows rounding in
        // the blend onto white.
        int worst = 0;
        for (int y = 0; y < expected.height(); ++y)
            for (int x = 0; x < expected.width(); ++x) {
                const QRgb a = sink.picture.pixel(x, y), b = expected.pixel(x, y);
                worst = std::max({worst, std::abs(qRed(a) - qRed(b)),
                                  std::abs(qGreen(a) - qGreen(b)), std::abs(qBlue(a) - qBlue(b))});
            }
        EXPECT_LE(worst, 1);
    }
}

TEST(PageDecoderTest, WebPScalesWhileDecoding) {
    Sandbox box;
    const QString file =
        box.Write(QStringLiteral("p.webp"), SolidPageBytes(400, 600, Qt::blue, "webp"));
    RecordingSink sink;
    ASSERT_TRUE(DecodePageFileRows(file, 100, 1, 2, sink));
    // Asked for 100 wide, a 400 × 600 page comes at 100 × 600 · 100 / 400 = 150 high.
    EXPECT_EQ(sink.picture.size(), QSize(100, 150)) << "made at the size asked for, not 400 wide";
    EXPECT_TRUE(Near(sink.picture.pixel(50, 75), QColor(Qt::blue).rgb()));
}

TEST(PageDecoderTest, HostileHeadersAndCutFilesAreRefused) {
    Sandbox box;
    struct Case {
        const char* what;
        QByteArray bytes;
    };
    std::vector<Case> cases = {
        {"PNG claiming 100000 x 100000", ClaimingPage("png", 100000, 100000)},
        {"PNG claiming 16384 x 16384", ClaimingPage("png", 16384, 16384)},
        {"WebP claiming 16384 x 16384", ClaimingPage("webp", 16384, 16384)},
        {"GIF claiming 65535 x 65535", ClaimingPage("gif", 65535, 65535)},
        {"nothing known", QByteArray("not a picture at all")},
        {"empty", QByteArray()},
    };
    // Each type's real 200 × 300 page is also cut to its first 30 bytes, and every type except GIF
    // is cut in half.
    for (const QByteArray& type : {QByteArray("png"), QByteArray("webp"), QByteArray("gif")}) {
        const QByteArray whole = SolidPageBytes(200, 300, Qt::red, type);
        cases.push_back({"cut to its header", whole.left(30)});
        // A GIF cut short shows what it holds, as a cut JPEG does: tested below.
        if (type != "gif") cases.push_back({"cut in half", whole.left(whole.size() / 2)});
    }
    int n = 0;
    for (const Case& c : cases) {
        // Only cases built by a fixture must be non-empty; the `empty` case is deliberately empty.
        if (QByteArray(c.what).startsWith("cut") || QByteArray(c.what).contains("claiming")) {
            ASSERT_GT(c.bytes.size(), 0) << c.what;
        }
        // Each case gets its own numbered file, all named `.png` whatever their content.
        const QString file = box.Write(QStringLiteral("h%1.png").arg(n++), c.bytes);
        RecordingSink sink;
        const Result<void> decoded = DecodePageFileRows(file, 100, 1, 2, sink);
        EXPECT_FALSE(decoded) << c.what;
        EXPECT_FALSE(Why(decoded).isEmpty()) << c.what << ": a failure says why";
        // Only the claiming headers must be refused before `Begin`; a cut file may begin and then
        // fail.
        if (QByteArray(c.what).contains("claiming")) {
            EXPECT_FALSE(sink.begun) << c.what;
        }
        Bitmap cover;
        // The cover path must refuse each case too and leave the bitmap empty.
        EXPECT_FALSE(LoadPageScaled(cover, file, 10, 10)) << c.what;
        EXPECT_TRUE(cover.IsEmpty()) << c.what;
    }
}

// Qt's reader fills what a cut GIF does not hold before it decodes: the page shows its top
// part at its declared size, never memory left from before.
TEST(PageDecoderTest, ACutGifShowsWhatItHoldsAtItsDeclaredSize) {
    Sandbox box;
    const QByteArray whole = SolidPageBytes(200, 300, Qt::red, "gif");
    const QString file = box.Write(QStringLiteral("cut.gif"), whole.left(whole.size() / 2));
    RecordingSink sink;
    ASSERT_TRUE(DecodePageFileRows(file, 100, 1, 2, sink));
    EXPECT_EQ(sink.picture.size(), QSize(200, 300));
    // Row 10 lies in the half the cut file still holds; row 290 lies in the half it lost.
    EXPECT_TRUE(Near(sink.picture.pixel(100, 10), QColor(Qt::red).rgb()));
    EXPECT_FALSE(Near(sink.picture.pixel(100, 290), QColor(Qt::red).rgb())) << "cut off";
}

// Transparent parts of a page showed the colour the file keeps under them (black here), where
// a printed page shows its paper.
TEST(PageDecoderTest, TransparentPartsShowWhitePaperNotTheColourHiddenUnderThem) {
    Sandbox box;
    const QColor red(220, 20, 20);
    for (const QByteArray type : {"png", "webp", "gif", "avif", "jxl"}) {
        SCOPED_TRACE(type.constData());
        const QByteArray bytes = HalfTransparentPageBytes(40, 60, red, type);
        ASSERT_FALSE(bytes.isEmpty());
        const QString file = box.Write(QStringLiteral("clear.") + type, bytes);
        RecordingSink sink;
        ASSERT_TRUE(DecodePageFileRows(file, 40, 1, 1, sink));
        ASSERT_EQ(sink.picture.size(), QSize(40, 60));
        // Exactly white, not merely near: the transparent half must be the paper, with no trace of
        // the colour under it.
        EXPECT_EQ(sink.picture.pixel(5, 30), qRgb(255, 255, 255)) << "the transparent half";
        EXPECT_TRUE(Near(sink.picture.pixel(35, 30), red.rgb())) << "the opaque half";
        Bitmap cover;
        ASSERT_TRUE(LoadPageScaled(cover, file, 40, 60));
        EXPECT_EQ(cover.Image().pixel(5, 30), qRgb(255, 255, 255)) << "the cover too";
    }
}

// An animated WebP page showed blank: animated pages show their first frame.
TEST(PageDecoderTest, AnimatedPagesShowTheirFirstFrame) {
    Sandbox box;
    const QColor first(30, 160, 60);
    for (const QByteArray type : {"webp", "gif", "avif", "jxl"}) {
        SCOPED_TRACE(type.constData());
        const QByteArray bytes = AnimatedPageBytes(40, 60, first, Qt::black, type);
        ASSERT_FALSE(bytes.isEmpty());
        const QString file = box.Write(QStringLiteral("moving.") + type, bytes);
        // Each animated page is decoded at two requested widths, and the checks take positions
        // from whatever size came back.
        for (const int width : {40, 20}) {
            RecordingSink sink;
            ASSERT_TRUE(DecodePageFileRows(file, width, 1, 1, sink)) << width;
            EXPECT_TRUE(Near(sink.picture.pixel(sink.picture.width() / 2, 10), first.rgb()));
            EXPECT_TRUE(Near(sink.picture.pixel(2, sink.picture.height() - 3), first.rgb()));
        }
    }
}

// A page that cannot be decoded was a silent blank: every decoder says why, in its own words,
// and of what kind the failure is.
TEST(PageDecoderTest, AnUndecodablePageSaysWhy) {
    Sandbox box;
    const QByteArray webp = SolidPageBytes(40, 60, Qt::red, "webp");
    QByteArray damagedWebP = webp;
    // Eight bytes set to 0xff inside the WebP's leading structure.
    damagedWebP.replace(20, 8, QByteArray(8, '\xff'));
    const QByteArray png = SolidPageBytes(40, 60, Qt::red, "png");
    QByteArray damagedPng = png;
    // Offset 16 is past the PNG's 8-byte signature and the IHDR chunk's 4-byte length and 4-byte
    // type, where the width begins.
    damagedPng.replace(16, 4, QByteArray(4, '\0')); // a width of 0
    const QByteArray bmp = SolidPageBytes(40, 60, Qt::red, "bmp");
    const QByteArray jpeg = SolidPageBytes(40, 60, Qt::red, "jpg");
    const struct {
        const char* what;
        QByteArray bytes;
        const char* reason;
        FailureKind kind;
    } cases[] = {
        {"damaged WebP", damagedWebP, "Invalid WebP image: ", FailureKind::Damaged},
        {"damaged PNG", damagedPng, "Invalid PNG image: ", FailureKind::Damaged},
        {"JPEG without a picture", QByteArray("\xff\xd8\xff\xd9"),
         "Invalid JPEG image: ", FailureKind::Damaged},
        {"JPEG of noise after its header", jpeg.left(20) + QByteArray(200, '\x5a'),
         "Invalid JPEG image: ", FailureKind::Damaged},
        {"cut BMP", bmp.left(bmp.size() / 2), "Invalid BMP image: ", FailureKind::Damaged},
        {"GIF without a screen", QByteArray("GIF89a"), "Invalid GIF image: ", FailureKind::Damaged},
        {"text", QByteArray("just some words"), "Not a picture of a kind the reader reads",
         FailureKind::Unsupported},
    };
    for (const auto& c : cases) {
        const QString file = box.Write(QStringLiteral("bad.page"), c.bytes);
        RecordingSink sink;
        const Result<void> decoded = DecodePageFileRows(file, 40, 1, 1, sink);
        // `Why` is empty on success, so each case here must fail with its format's reason.
        EXPECT_TRUE(Why(decoded).startsWith(c.reason))
            << c.what << ": " << Why(decoded).toStdString();
        // The kind is checked only on failure; on success there is no error to read.
        if (!decoded) {
            EXPECT_EQ(decoded.error().kind, c.kind) << c.what;
        }
        Bitmap cover;
        // The cover path must fail with the same reason prefix and the same kind as the row
        // decode.
        const Result<void> loaded = LoadPageScaled(cover, file, 10, 10);
        EXPECT_TRUE(Why(loaded).startsWith(c.reason)) << c.what;
        if (!loaded) {
            EXPECT_EQ(loaded.error().kind, c.kind) << c.what;
        }
    }
}

// A few hundred bytes of RLE bitmap, interlaced PNG or GIF declaring 10,000 × 10,000 went
// through Qt's whole-picture decode and a converted copy: 0.8 GB for one page. Pages that
// only come whole are refused by their header, before their reader allocates a pixel.
TEST(PageDecoderTest, WholePicturePagesDeclaringHugeSizesAreRefusedBeforeTheirPixels) {
    Sandbox box;
    const struct {
        const char* what;
        QByteArray bytes;
    } cases[] = {
        {"RLE BMP", CompressedBmpClaiming(10000, 10000)},
        {"interlaced PNG", ClaimingPage("png-interlaced", 10000, 10000)},
        {"GIF", ClaimingPage("gif", 10000, 10000)},
        {"GIF, one side long", ClaimingPage("gif", 16000, 2600)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_FALSE(c.bytes.isEmpty());
        // Under 2000 bytes each, so every refusal is of a small file claiming a huge picture.
        ASSERT_LT(c.bytes.size(), 2000);
        const QString file = box.Write(QStringLiteral("huge.page"), c.bytes);
        RecordingSink sink;
        const Result<void> decoded = DecodePageFileRows(file, 100, 1, 2, sink);
        EXPECT_FALSE(decoded);
        // The reason must name the page bound, so that a failure for some other cause does not
        // pass.
        EXPECT_TRUE(Why(decoded).contains(QLatin1String("larger than a page of its kind")))
            << Why(decoded).toStdString();
        EXPECT_FALSE(sink.begun);
    }
    // RGB32 takes 4 bytes a pixel; 250 << 20 is 262,144,000 bytes, so the bound may allow at most
    // 65,536,000 pixels, while 10,000 × 10,000 would take 400 million bytes.
    EXPECT_LE(kWholePageLimits.pixels * 4, 250LL << 20) << "what such a page may cost";
}

} // namespace
