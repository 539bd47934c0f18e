/*
 * Checks LoadPicture, which fills a Bitmap from a file named .jpg, .png or .bmp in any letter case
 * and, when the extension, the content or the declared size is refused, returns false and leaves
 * the target as it was. Size rules come in two layers: PictureSizeAcceptable bounds each side at
 * 16384 and the area at 100 million pixels, while LoadPicture also refuses pictures beyond a
 * screen's size (5120 wide loads, 5121 does not). DecodeJpegFile and LoadJpegScaled are not held
 * to the screen bound. Helpers patch declared sizes into real JPEG and PNG bytes and write CMYK
 * JPEGs through libjpeg directly.
 */
#include "imaging/Pictures.h"

#include "imaging/JpegDecoder.h"
#include "support/ImageCompare.h"
#include "support/PictureFixtures.h"

#include <QFile>
#include <QImageWriter>
#include <array>
#include <cstdio>
#include <gtest/gtest.h>
#include <jpeglib.h>
#include <vector>

namespace {

constexpr TColor kRed = 0x0000FF, kBlue = 0xFF0000, kWhite = 0xFFFFFF;

// A bitmap holding a known picture, to show that a failed load leaves it alone.
Bitmap Previous() {
    // A 3 × 2 blue picture with one red pixel at (2, 1). A load that resized, flipped or overwrote
    // only part of the target would differ from a fresh Previous().
    Bitmap b(3, 2);
    b.Fill(kBlue);
    b.SetPixel(2, 1, kRed);
    return b;
}

void ExpectUnchanged(const Bitmap& b) {
    EXPECT_TRUE(ImagesMatch(b.Image(), Previous().Image(), 0)) << "the target must stay as it was";
}

struct ExtensionCase {
    const char* name;
    const char* format; // what the file really holds
    bool loads;
};

class ExtensionRule : public ::testing::TestWithParam<ExtensionCase> {};

// Letter case in the extension does not matter, but only jpg, png and bmp are taken. Refused:
// .jpeg, no extension, a trailing .txt, and a folder named like a picture. The content must also
// match the extension, so PNG bytes in a .jpg fail.
TEST_P(ExtensionRule, DecoderChosenByUpperCasedExtension) {
    const ExtensionCase c = GetParam();
    Sandbox sandbox;
    const QImage picture = BlockImage(32, 16);
    const QString path = WritePicture(sandbox, QString::fromLatin1(c.name), picture, c.format);
    ASSERT_FALSE(path.isEmpty());
    Bitmap target = Previous();
    EXPECT_EQ(LoadPicture(target, path), c.loads);
    // Tolerance 12 leaves room for JPEG's loss; the lossless cases would pass at 0 as well.
    if (c.loads)
        EXPECT_TRUE(ImagesMatch(target.Image(), picture, 12));
    else
        ExpectUnchanged(target);
}

INSTANTIATE_TEST_SUITE_P(
    Pictures, ExtensionRule,
    ::testing::Values(
        ExtensionCase{"page.jpg", "JPG", true}, ExtensionCase{"page.JPG", "JPG", true},
        ExtensionCase{"page.Jpg", "JPG", true}, ExtensionCase{"page.png", "PNG", true},
        ExtensionCase{"page.PNG", "PNG", true}, ExtensionCase{"page.bmp", "BMP", true},
        ExtensionCase{"page.Bmp", "BMP", true}, ExtensionCase{"page.jpeg", "JPG", false},
        ExtensionCase{"page.JPEG", "JPG", false}, ExtensionCase{"page.gif", "PNG", false},
        ExtensionCase{"page", "JPG", false}, ExtensionCase{"page.jpg.txt", "JPG", false},
        ExtensionCase{"folder.jpg/page", "JPG", false},
        // Not what the extension says.
        ExtensionCase{"png-inside.jpg", "PNG", false},
        ExtensionCase{"jpeg-inside.png", "JPG", false},
        ExtensionCase{"png-inside.bmp", "PNG", false},
        ExtensionCase{"bmp-inside.png", "BMP", false}));

TEST(Pictures, LosslessFormatsLoadExactly) {
    Sandbox sandbox;
    QImage picture = BlockImage(37, 21);
    // Each channel of (1, 2, 3) differs, so a load that swapped red and blue would read back (3,
    // 2, 1) and fail the Pixel check below.
    picture.setPixel(0, 0, qRgb(1, 2, 3));
    for (const char* format : {"PNG", "BMP"}) {
        const QString path = WritePicture(sandbox, QStringLiteral("exact.") + QLatin1String(format),
                                          picture, format);
        Bitmap target;
        ASSERT_TRUE(LoadPicture(target, path)) << format;
        EXPECT_TRUE(ImagesMatch(target.Image(), picture, 0)) << format;
        EXPECT_EQ(target.Pixel(0, 0), RGBColor(1, 2, 3)) << format;
    }
}

TEST(Pictures, PngWithAlphaKeepsItsColoursOpaque) {
    Sandbox sandbox;
    // Pixel (1, 1) is fully transparent. The loaded picture must still be RGB32, with no alpha
    // channel, and an opaque pixel keeps its exact colour.
    QImage picture(4, 4, QImage::Format_ARGB32);
    picture.fill(qRgba(10, 200, 30, 255));
    picture.setPixel(1, 1, qRgba(10, 200, 30, 0));
    const QString path = WritePicture(sandbox, QStringLiteral("alpha.png"), picture, "PNG");
    Bitmap target;
    ASSERT_TRUE(LoadPicture(target, path));
    EXPECT_EQ(target.Image().format(), QImage::Format_RGB32);
    EXPECT_EQ(target.Pixel(0, 0), RGBColor(10, 200, 30));
}

TEST(Pictures, MissingFileLeavesTargetUnchanged) {
    Sandbox sandbox;
    Bitmap target = Previous();
    EXPECT_FALSE(LoadPicture(target, sandbox.Path(QStringLiteral("none.jpg"))));
    // An empty path must fail too, without touching the target.
    EXPECT_FALSE(LoadPicture(target, QString()));
    ExpectUnchanged(target);
}

// Negative values cannot clash with a real byte count, which is 0 or more.
constexpr int kGarbage = -1; // 500 bytes of text instead of the picture
constexpr int kHalf = -2;    // the first half of the real file

struct DamageCase {
    const char* name;
    const char* format;
    int keep; // bytes kept from the start of the real file, or one of the two above
};

class UndecodableFile : public ::testing::TestWithParam<DamageCase> {};

TEST_P(UndecodableFile, FailsAndLeavesTargetUnchanged) {
    const DamageCase c = GetParam();
    Sandbox sandbox;
    const QString name = QString::fromLatin1(c.name);
    const QString real =
        WritePicture(sandbox, QStringLiteral("real-") + name, BlockImage(64, 64), c.format, 90);
    QByteArray bytes = ReadBytes(real);
    // keep 200 cuts the quality-90 64 × 64 file after its first 200 bytes and keep 0 leaves an
    // empty file, while kGarbage drops the real content entirely.
    bytes = c.keep == kGarbage ? QByteArray(500, 'x')
            : c.keep == kHalf  ? bytes.left(bytes.size() / 2)
                               : bytes.left(c.keep);
    const QString path = sandbox.Write(name, bytes);
    Bitmap target = Previous();
    EXPECT_FALSE(LoadPicture(target, path));
    ExpectUnchanged(target);
}

INSTANTIATE_TEST_SUITE_P(
    Pictures, UndecodableFile,
    ::testing::Values(DamageCase{"empty.jpg", "JPG", 0}, DamageCase{"garbage.jpg", "JPG", kGarbage},
                      DamageCase{"headers-only.jpg", "JPG", 200}, DamageCase{"empty.png", "PNG", 0},
                      DamageCase{"garbage.png", "PNG", kGarbage},
                      DamageCase{"signature-only.png", "PNG", 40},
                      DamageCase{"half.png", "PNG", kHalf}, DamageCase{"empty.bmp", "BMP", 0},
                      DamageCase{"garbage.bmp", "BMP", kGarbage},
                      DamageCase{"header-only.bmp", "BMP", 30},
                      DamageCase{"half.bmp", "BMP", kHalf}));

// A JPEG whose scan data stops early still loads: the decoder fills the rest with grey,
// as picture viewers show such a page.
TEST(Pictures, JpegCutInsideItsScanLoadsWithWhatItHas) {
    Sandbox sandbox;
    // Fine detail everywhere, so that scan data makes up most of the file.
    QImage picture(128, 128, QImage::Format_RGB32);
    for (int y = 0; y < 128; ++y)
        for (int x = 0; x < 128; ++x)
            picture.setPixel(x, y, qRgb(x * 2, y * 2, (x * y) % 256));
    const QString real = WritePicture(sandbox, QStringLiteral("whole.jpg"), picture, "JPG", 95);
    const QByteArray bytes = ReadBytes(real);
    const QString path = sandbox.Write(QStringLiteral("cut.jpg"), bytes.left(bytes.size() * 2 / 3));
    Bitmap whole, target;
    ASSERT_TRUE(LoadPicture(whole, real));
    ASSERT_TRUE(LoadPicture(target, path));
    EXPECT_EQ(target.Rect().size(), QSize(128, 128));
    // Only the top 16 rows are compared, at tolerance 0: both loads decode the same leading bytes
    // the same way, while rows near the cut are filled and differ.
    EXPECT_TRUE(
        ImagesMatch(target.Image().copy(0, 0, 128, 16), whole.Image().copy(0, 0, 128, 16), 0))
        << "the rows before the cut are the picture's";
}

// Patches the frame size of a baseline JPEG.
QByteArray WithJpegSize(QByteArray bytes, int width, int height) {
    // The first FF C0 pair is taken as the baseline frame marker. After it come a two-byte length
    // and a one-byte precision, so height sits at +5 and width at +7, each big-endian. A file
    // without that marker, such as a progressive one, gives an empty result, which callers assert
    // against.
    const qsizetype sof = bytes.indexOf(QByteArray("\xFF\xC0", 2));
    if (sof < 0) return {};
    bytes[sof + 5] = static_cast<char>(height >> 8);
    bytes[sof + 6] = static_cast<char>(height & 0xFF);
    // Width 20000 is written as 0x4E then 0x20.
    bytes[sof + 7] = static_cast<char>(width >> 8);
    bytes[sof + 8] = static_cast<char>(width & 0xFF);
    return bytes;
}

std::uint32_t Crc32(const QByteArray& data) {
    // The CRC-32 that PNG chunks carry, one bit at a time. 0u - (crc & 1u) is all ones when the
    // low bit is set and zero otherwise, so the polynomial is XORed in only then, without a
    // branch. The register starts and ends inverted.
    std::uint32_t crc = 0xFFFFFFFFu;
    for (const char ch : data) {
        crc ^= static_cast<unsigned char>(ch);
        for (int k = 0; k < 8; ++k)
            crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

void PutBigEndian(QByteArray& bytes, qsizetype at, std::uint32_t value) {
    // Most significant byte first, as PNG stores integers: 65535 becomes 00 00 FF FF.
    for (int i = 0; i < 4; ++i)
        bytes[at + i] = static_cast<char>((value >> (24 - 8 * i)) & 0xFF);
}

// Patches the size in a PNG's header chunk and gives the chunk a valid checksum.
QByteArray WithPngSize(QByteArray bytes, std::uint32_t width, std::uint32_t height) {
    // Assumes the first chunk is the 13-byte header chunk after the 8-byte signature. Its type is
    // at 12, width at 16, height at 20, and the checksum at 29 covers the 4 type bytes and 13 data
    // bytes, hence mid(12, 17). A stale checksum could get the file refused for that alone rather
    // than for its size.
    PutBigEndian(bytes, 16, width);
    PutBigEndian(bytes, 20, height);
    PutBigEndian(bytes, 29, Crc32(bytes.mid(12, 17)));
    return bytes;
}

TEST(Pictures, HostileHeaderSizesAreRefusedBeforeDecoding) {
    Sandbox sandbox;
    // Real 16 × 16 files are the base, so everything but the declared size is well formed and a
    // refusal can only come from the size.
    const QByteArray jpeg =
        ReadBytes(WritePicture(sandbox, QStringLiteral("small.jpg"), BlockImage(16, 16), "JPG"));
    const QByteArray png =
        ReadBytes(WritePicture(sandbox, QStringLiteral("small.png"), BlockImage(16, 16), "PNG"));
    struct Case {
        QString name;
        QByteArray bytes;
    };
    // Both limits are reached. 65500 × 65500 is far past the area, while 20000 × 16 is only 320000
    // pixels but has a side past 16384.
    const std::vector<Case> cases = {
        {QStringLiteral("huge.jpg"), WithJpegSize(jpeg, 65500, 65500)},
        {QStringLiteral("wide.jpg"), WithJpegSize(jpeg, 20000, 16)},
        {QStringLiteral("huge.png"), WithPngSize(png, 65535, 65535)},
        {QStringLiteral("tall.png"), WithPngSize(png, 16, 20000)},
    };
    for (const Case& c : cases) {
        ASSERT_FALSE(c.bytes.isEmpty()) << c.name.toStdString();
        Bitmap target = Previous();
        EXPECT_FALSE(LoadPicture(target, sandbox.Write(c.name, c.bytes))) << c.name.toStdString();
        ExpectUnchanged(target);
    }
}

TEST(Pictures, SizeBoundsLetRealPagesThrough) {
    // The side limit of 16384 is inclusive and the area limit is 100 million. 6000 × 9000 = 54
    // million and 16384 × 6000 = 98304000 pass, 10000 × 10001 = 100010000 fails, and a zero side
    // fails.
    EXPECT_TRUE(PictureSizeAcceptable(6000, 9000));
    EXPECT_TRUE(PictureSizeAcceptable(16384, 6000));
    EXPECT_TRUE(PictureSizeAcceptable(1, 1));
    EXPECT_FALSE(PictureSizeAcceptable(16385, 10));
    EXPECT_FALSE(PictureSizeAcceptable(10, 16385));
    EXPECT_FALSE(PictureSizeAcceptable(10000, 10001)) << "over 100 million pixels";
    EXPECT_FALSE(PictureSizeAcceptable(65535, 65535));
    EXPECT_FALSE(PictureSizeAcceptable(0, 10));
}

// Compressed BMPs and PNGs of a few hundred bytes declaring 16384 × 6100 took the reader past
// 6 GB when the skin was made of them. An interface picture is bounded by a screen, whatever
// its format; a picture of a screen's size still loads.
TEST(Pictures, InterfacePicturesLargerThanAScreenAreRefusedBeforeTheirPixels) {
    Sandbox sandbox;
    const QByteArray png =
        ReadBytes(WritePicture(sandbox, QStringLiteral("small.png"), BlockImage(16, 16), "PNG"));
    struct Case {
        QString name;
        QByteArray bytes;
        bool loads;
    };
    // 16 × 6000 is small in area yet refused, so height is bounded as well as width. 1920 × 1080
    // run-length coded loads, so compression alone is not refused. The PNG 5121 wide fails while
    // the 5120 × 2880 one below loads.
    const std::vector<Case> cases = {
        {QStringLiteral("rle-bomb.bmp"), CompressedBmpClaiming(16384, 6100), false},
        {QStringLiteral("rle-tall.bmp"), CompressedBmpClaiming(16, 6000), false},
        {QStringLiteral("rle-screen.bmp"), CompressedBmpClaiming(1920, 1080), true},
        {QStringLiteral("png-bomb.png"), WithPngSize(png, 16384, 6100), false},
        {QStringLiteral("png-past-5k.png"), WithPngSize(png, 5121, 100), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name.toStdString());
        ASSERT_FALSE(c.bytes.isEmpty());
        Bitmap target = Previous();
        EXPECT_EQ(LoadPicture(target, sandbox.Write(c.name, c.bytes)), c.loads);
        // A picture that loads replaces the target, so only refused cases check it.
        if (!c.loads) ExpectUnchanged(target);
    }
    Bitmap screen;
    EXPECT_TRUE(LoadPicture(screen, WritePicture(sandbox, QStringLiteral("5k.png"),
                                                 SolidImage(5120, 2880, kWhite), "PNG")));
}

TEST(Pictures, WellFormedPictureBeyondTheBoundIsRefused) {
    Sandbox sandbox;
    // 16400 × 1 is tiny in area and refused only for its width, on a well-formed file in each
    // format.
    for (const char* format : {"JPG", "PNG", "BMP"}) {
        const QString path = WritePicture(sandbox, QStringLiteral("strip.") + QLatin1String(format),
                                          SolidImage(16400, 1, kWhite), format);
        Bitmap target = Previous();
        EXPECT_FALSE(LoadPicture(target, path)) << format;
        ExpectUnchanged(target);
    }
}

TEST(Pictures, LargeComicPageLoads) {
    Sandbox sandbox;
    QImage page(6000, 9000, QImage::Format_RGB32);
    page.fill(qRgb(250, 240, 230));
    const QString path = WritePicture(sandbox, QStringLiteral("page.jpg"), page, "JPG", 50);
    Bitmap target;
    // 6000 × 9000 passes PictureSizeAcceptable but is over the screen bound, so LoadPicture
    // refuses it while DecodeJpegFile decodes it in full.
    EXPECT_FALSE(LoadPicture(target, path)) << "no interface picture is a page's size";
    ASSERT_TRUE(DecodeJpegFile(target, path));
    EXPECT_EQ(target.Rect().size(), QSize(6000, 9000));
    // The bottom-right 10 × 10 corner is compared, where a decode that stopped early or mis-sized
    // its rows would show.
    EXPECT_TRUE(
        ImagesMatch(target.Image().copy(5990, 8990, 10, 10), page.copy(5990, 8990, 10, 10), 4));
}

TEST(Pictures, ProgressiveJpegLoads) {
    Sandbox sandbox;
    const QImage picture = BlockImage(48, 40);
    const QString path = sandbox.Path(QStringLiteral("progressive.jpg"));
    QImageWriter writer(path, "jpeg");
    writer.setProgressiveScanWrite(true);
    writer.setQuality(100);
    ASSERT_TRUE(writer.write(picture));
    Bitmap target;
    ASSERT_TRUE(LoadPicture(target, path));
    // Tolerance 4 against Qt's own reading of the file, but 32 against the source, since JPEG at
    // quality 100 is still lossy.
    EXPECT_TRUE(ImagesMatch(target.Image(), QImage(path), 4)) << "as Qt's own reader sees it";
    EXPECT_TRUE(ImagesMatch(target.Image(), picture, 32));
}

TEST(Pictures, GrayscaleJpegLoadsAsGrey) {
    Sandbox sandbox;
    QImage grey(32, 32, QImage::Format_Grayscale8);
    grey.fill(0);
    for (int y = 0; y < 32; ++y)
        std::fill_n(grey.scanLine(y) + 16, 16, 200);
    const QString path = WritePicture(sandbox, QStringLiteral("grey.jpg"), grey, "JPG");
    Bitmap target;
    ASSERT_TRUE(LoadPicture(target, path));
    EXPECT_TRUE(ImagesMatch(target.Image(), grey.convertToFormat(QImage::Format_RGB32), 6));
    // (24, 8) lies in the right half filled with 200; equal channels show the grey was spread to
    // RGB without a tint.
    const TColor right = target.Pixel(24, 8);
    EXPECT_EQ(RedOf(right), GreenOf(right));
    EXPECT_EQ(GreenOf(right), BlueOf(right));
}

// Writes a JPEG of one CMYK colour with libjpeg, as Adobe's programs write them (ink values
// stored inverted, Adobe marker present) or plainly (ink stored as is, no marker).
QString WriteCmykJpeg(const Sandbox& sandbox, const QString& name, std::array<int, 4> ink,
                      bool adobe, bool ycck) {
    const QString path = sandbox.Path(name);
    FILE* file = std::fopen(QFile::encodeName(path).constData(), "wb");
    if (!file) return {};
    jpeg_compress_struct c{};
    jpeg_error_mgr errors{};
    // jpeg_std_error's default handler ends the process on an error rather than returning, so a
    // libjpeg failure here stops the whole run.
    c.err = jpeg_std_error(&errors);
    jpeg_create_compress(&c);
    jpeg_stdio_dest(&c, file);
    c.image_width = 24;
    c.image_height = 16;
    c.input_components = 4;
    // in_color_space must be set before jpeg_set_defaults, which reads it. jpeg_set_colorspace
    // afterwards chooses the stored space, YCCK or CMYK.
    c.in_color_space = JCS_CMYK;
    jpeg_set_defaults(&c);
    jpeg_set_colorspace(&c, ycck ? JCS_YCCK : JCS_CMYK);
    // Set after jpeg_set_colorspace, which sets this flag itself, so this line decides whether the
    // marker is written.
    c.write_Adobe_marker = adobe ? TRUE : FALSE;
    jpeg_set_quality(&c, 100, TRUE);
    jpeg_start_compress(&c, TRUE);
    std::vector<JSAMPLE> row(24 * 4);
    for (size_t i = 0; i < row.size(); ++i) {
        const int v = ink[i % 4];
        // Adobe-style files store ink inverted, so ink 0 is written as 255.
        row[i] = static_cast<JSAMPLE>(adobe ? 255 - v : v);
    }
    // Every scanline is the same row, giving one colour throughout.
    while (c.next_scanline < c.image_height) {
        JSAMPROW r = row.data();
        jpeg_write_scanlines(&c, &r, 1);
    }
    jpeg_finish_compress(&c);
    jpeg_destroy_compress(&c);
    std::fclose(file);
    return path;
}

TEST(Pictures, CmykAndYcckJpegsLoadAsColours) {
    Sandbox sandbox;
    struct Case {
        const char* name;
        std::array<int, 4> ink;
        bool adobe, ycck;
        QRgb expected;
    };
    // Each channel is expected at (255 − ink)(255 − K)/255, using C for red, M for green and Y for
    // blue. plain-mix gives 204·204/255 = 163, 153·204/255 = 122 and 255·204/255 = 204;
    // adobe-grey's K of 128 gives 127.
    const Case cases[] = {
        {"adobe-red.jpg", {0, 255, 255, 0}, true, false, qRgb(255, 0, 0)},
        {"adobe-grey.jpg", {0, 0, 0, 128}, true, false, qRgb(127, 127, 127)},
        {"ycck-blue.jpg", {255, 255, 0, 0}, true, true, qRgb(0, 0, 255)},
        {"plain-green.jpg", {255, 0, 255, 0}, false, false, qRgb(0, 255, 0)},
        {"plain-mix.jpg", {51, 102, 0, 51}, false, false, qRgb(163, 122, 204)},
    };
    for (const Case& c : cases) {
        const QString path =
            WriteCmykJpeg(sandbox, QString::fromLatin1(c.name), c.ink, c.adobe, c.ycck);
        ASSERT_FALSE(path.isEmpty());
        Bitmap target;
        ASSERT_TRUE(LoadPicture(target, path)) << c.name;
        QImage expected(24, 16, QImage::Format_RGB32);
        expected.fill(c.expected);
        EXPECT_TRUE(ImagesMatch(target.Image(), expected, 4)) << c.name;
    }
}

TEST(Pictures, ScaledJpegPicksTheSmallestScaleThatStillReachesTheSize) {
    Sandbox sandbox;
    // 801 is odd, so rounding up shows at each scale: 801/8 = 100.125 gives 101, 801/4 gives 201
    // and 801/2 gives 401, while 600 divides evenly into 75, 150 and 300.
    const QImage picture = BlockImage(801, 600);
    const QString path = WritePicture(sandbox, QStringLiteral("page.jpg"), picture, "JPG", 90);
    struct Case {
        int minWidth, minHeight;
        QSize expected;
    };
    // The smallest of 1/8, 1/4, 1/2 and 1 whose width and height both reach the minimum is chosen.
    // 102 × 75 is one pixel wider than 1/8's 101, so 1/4 is used. Nothing reaches 5000 × 5000, so
    // the full size comes back.
    const Case cases[] = {
        {0, 0, {101, 75}},      {101, 75, {101, 75}},   {102, 75, {201, 150}},
        {101, 76, {201, 150}},  {201, 150, {201, 150}}, {202, 10, {401, 300}},
        {401, 300, {401, 300}}, {402, 300, {801, 600}}, {5000, 5000, {801, 600}},
    };
    for (const Case& c : cases) {
        Bitmap target;
        ASSERT_TRUE(LoadJpegScaled(target, path, c.minWidth, c.minHeight));
        EXPECT_EQ(target.Rect().size(), c.expected) << c.minWidth << " x " << c.minHeight;
    }
    Bitmap half;
    // 400 × 300 picks 1/2, where the 8 × 8 patch at (8, 8) covers the source's 16 × 16 at (16,
    // 16).
    ASSERT_TRUE(LoadJpegScaled(half, path, 400, 300));
    EXPECT_TRUE(
        ImagesMatch(half.Image().copy(8, 8, 8, 8), picture.copy(16, 16, 16, 16).scaled(8, 8), 16))
        << "the scaled decode is the picture, smaller";
    Bitmap target = Previous();
    // A failed scaled load also leaves the target alone.
    EXPECT_FALSE(
        LoadJpegScaled(target, sandbox.Write(QStringLiteral("bad.jpg"), "not a jpeg"), 10, 10));
    ExpectUnchanged(target);
}

} // namespace
