// Pictures whose header claims far more than a page: refused before the memory is taken,
// while large real pages still decode.
#include "PictureFixtures.h"
#include "widgets/JpegDecodeBounds.h"
#include "widgets/JpegDecoder.h"
#include "widgets/Pictures.h"

#include <QBuffer>
#include <QImageWriter>
#include <gtest/gtest.h>

namespace {

// A small JPEG whose frame header is then made to claim width × height; the scans that
// follow cover only the small picture, and the decoder fills the rest with grey.
QByteArray ClaimingJpeg(int width, int height, bool progressive, bool grey) {
    QImage image(16, 16, grey ? QImage::Format_Grayscale8 : QImage::Format_RGB32);
    image.fill(Qt::gray);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "jpeg");
    writer.setProgressiveScanWrite(progressive);
    EXPECT_TRUE(writer.write(image));
    const char marker = progressive ? '\xC2' : '\xC0';
    for (qsizetype i = 0; i + 9 < bytes.size(); ++i) {
        if (bytes[i] != '\xFF' || bytes[i + 1] != marker) continue;
        // FF Cx, length (2), precision (1), height (2), width (2)
        bytes[i + 5] = char(height >> 8);
        bytes[i + 6] = char(height & 0xFF);
        bytes[i + 7] = char(width >> 8);
        bytes[i + 8] = char(width & 0xFF);
        return bytes;
    }
    ADD_FAILURE() << "no frame header";
    return bytes;
}

TEST(ProgressiveJpeg10000x10000Test, HeaderOfAFewBytesIsRefusedAtEveryScale) {
    Sandbox box;
    const QByteArray bytes = ClaimingJpeg(10000, 10000, true, true);
    ASSERT_LT(bytes.size(), 4096);
    const QString file = box.Write(QStringLiteral("huge.jpg"), bytes);
    Bitmap picture;
    EXPECT_FALSE(LoadPicture(picture, file));
    EXPECT_FALSE(LoadJpegScaled(picture, file, 100, 100)) << "the coefficients are full size";
    EXPECT_TRUE(picture.IsEmpty());
}

TEST(BaselineJpeg10000x10000Test, DecodesOnlyAtAScaleThatStaysSmall) {
    Sandbox box;
    const QString file =
        box.Write(QStringLiteral("huge.jpg"), ClaimingJpeg(10000, 10000, false, true));
    Bitmap picture;
    EXPECT_FALSE(LoadPicture(picture, file)) << "400 MB of pixels at full size";
    ASSERT_TRUE(LoadJpegScaled(picture, file, 1000, 1000));
    EXPECT_EQ(picture.Width(), 1250);
    EXPECT_EQ(picture.Height(), 1250);
}

TEST(JpegDecodeBoundsTest, LargeRealPagesStayInside) {
    Sandbox box;
    // A large progressive colour scan, decoded for the screen.
    const QString file =
        box.Write(QStringLiteral("scan.jpg"), ClaimingJpeg(3000, 4500, true, false));
    Bitmap picture;
    ASSERT_TRUE(LoadJpegScaled(picture, file, 700, 1000));
    EXPECT_EQ(picture.Width(), 750);
}
} // namespace
