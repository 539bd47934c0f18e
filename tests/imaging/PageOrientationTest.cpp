// Photos and scans turned by their EXIF Orientation tag: pages and covers show the way the tag
// says, and the size a page's header gives (what spreads are paired by) is the turned one.
#include "imaging/ExifOrientation.h"
#include "imaging/PageDecoder.h"
#include "imaging/PageHeader.h"
#include "support/PagePictures.h"
#include "support/Sandbox.h"

#include <QBuffer>
#include <gtest/gtest.h>

namespace {

// Six blocks of 32 × 32, two across and three down, each in its own colour:
//   A B
//   C D
//   E F
// Blocks on the JPEG's 16-pixel grid come back within a small tolerance.
const QColor kA(230, 30, 30), kB(30, 200, 30), kC(40, 40, 220), kD(230, 230, 40), kE(40, 220, 220),
    kF(220, 40, 220);

QByteArray BlockJpeg() {
    QImage image(64, 96, QImage::Format_RGB32);
    const QColor blocks[3][2] = {{kA, kB}, {kC, kD}, {kE, kF}};
    for (int y = 0; y < 96; ++y)
        for (int x = 0; x < 64; ++x)
            image.setPixelColor(x, y, blocks[y / 32][x / 32]);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "JPG", 100);
    return bytes;
}

bool Near(QRgb a, QColor b) {
    return std::abs(qRed(a) - b.red()) <= 16 && std::abs(qGreen(a) - b.green()) <= 16 &&
           std::abs(qBlue(a) - b.blue()) <= 16;
}

// The colours at the corners of the picture as it shows: top left, top right, bottom left,
// bottom right (a few pixels in, away from the blocks' edges).
void ExpectCorners(const QImage& shown, const QColor (&corners)[4]) {
    const int r = shown.width() - 4, b = shown.height() - 4;
    EXPECT_TRUE(Near(shown.pixel(3, 3), corners[0])) << "top left";
    EXPECT_TRUE(Near(shown.pixel(r, 3), corners[1])) << "top right";
    EXPECT_TRUE(Near(shown.pixel(3, b), corners[2])) << "bottom left";
    EXPECT_TRUE(Near(shown.pixel(r, b), corners[3])) << "bottom right";
}

} // namespace

// A photo taken with the phone held sideways was shown sideways, and taken for a double page
// because its stored width exceeds its height.
TEST(PageOrientation, TurnedPhotosShowTheWayTheirExifOrientationSays) {
    struct Case {
        int orientation;
        QColor corners[4]; // as it shows: top left, top right, bottom left, bottom right
        QSize shown;
    };
    const Case cases[] = {
        {1, {kA, kB, kE, kF}, {64, 96}}, // as stored
        {2, {kB, kA, kF, kE}, {64, 96}}, // mirrored left to right
        {3, {kF, kE, kB, kA}, {64, 96}}, // half round
        {4, {kE, kF, kA, kB}, {64, 96}}, // mirrored top to bottom
        {5, {kA, kE, kB, kF}, {96, 64}}, // mirrored across the diagonal
        {6, {kE, kA, kF, kB}, {96, 64}}, // a quarter clockwise
        {7, {kF, kB, kE, kA}, {96, 64}}, // mirrored across the other diagonal
        {8, {kB, kF, kA, kE}, {96, 64}}, // a quarter anticlockwise
    };
    Sandbox box;
    const QByteArray plain = BlockJpeg();
    ASSERT_FALSE(plain.isEmpty());
    for (const Case& c : cases) {
        for (const bool bigEndian : {true, false}) {
            SCOPED_TRACE(testing::Message() << "orientation " << c.orientation
                                            << (bigEndian ? ", big-endian" : ", little-endian"));
            const QByteArray bytes = WithExifOrientation(plain, c.orientation, bigEndian);
            EXPECT_EQ(JpegOrientation(bytes), c.orientation);
            EXPECT_EQ(PageHeaderSize(bytes), c.shown) << "what the spread pairing uses";
            const QString file = box.Write(QStringLiteral("photo.jpg"), bytes);

            PictureImageSink page;
            ASSERT_TRUE(DecodePageFileRows(file, 1, 1, 1, page));
            EXPECT_EQ(page.image.size(), c.shown);
            ExpectCorners(page.image, c.corners);

            // Half size where half is still as wide as asked, counted as the picture shows.
            PictureImageSink half;
            ASSERT_TRUE(DecodePageFileRows(file, 48, 1, 2, half));
            EXPECT_EQ(half.image.size(), c.shown.width() / 2 >= 48 ? c.shown / 2 : c.shown);
            ExpectCorners(half.image, c.corners);

            Bitmap cover;
            ASSERT_TRUE(LoadPageScaled(cover, file, 8, 8));
            EXPECT_EQ(cover.Rect().size(), c.shown / 8);
            const QImage small = cover.Image().scaled(c.shown, Qt::IgnoreAspectRatio);
            ExpectCorners(small, c.corners);
        }
    }
}

// Whatever an EXIF segment holds, it is read within its bytes; one that cannot be read shows
// the picture as stored.
TEST(PageOrientation, DamagedExifSegmentsReadAsUpright) {
    const QByteArray plain = BlockJpeg();
    const QByteArray turned = WithExifOrientation(plain, 6, true);
    ASSERT_EQ(JpegOrientation(turned), 6);
    // The segment starts at 2: marker, length, "Exif\0\0", then the TIFF block at 12.
    constexpr int tiff = 12;
    auto changed = [](QByteArray bytes, int at, QByteArray with) {
        bytes.replace(at, with.size(), with);
        return bytes;
    };
    const struct {
        const char* what;
        QByteArray bytes;
    } cases[] = {
        {"no EXIF at all", plain},
        {"cut inside the segment", turned.left(tiff + 12)},
        {"neither byte order", changed(turned, tiff, "XX")},
        {"not TIFF's 42", changed(turned, tiff + 2, QByteArray("\x00\x2b", 2))},
        {"directory past the end", changed(turned, tiff + 4, QByteArray("\x7f\xff\xff\xff", 4))},
        {"thousands of entries, the tag in none",
         changed(changed(turned, tiff + 8, QByteArray("\xff\xff", 2)), tiff + 10,
                 QByteArray("\x01\x00", 2))},
        {"not a SHORT", changed(turned, tiff + 12, QByteArray("\x00\x04", 2))},
        {"value 9", changed(turned, tiff + 18, QByteArray("\x00\x09", 2))},
        {"segment shorter than its header", changed(turned, 4, QByteArray("\x00\x01", 2))},
        {"not a JPEG", QByteArray("\x89PNG\r\n\x1a\n")},
        {"empty", QByteArray()},
    };
    for (const auto& c : cases)
        EXPECT_EQ(JpegOrientation(c.bytes), 1) << c.what;
}
