// Pictures whose header claims far more than a page: refused before the memory is taken,
// while large real pages still decode.
#include "imaging/JpegDecodeBounds.h"
#include "imaging/JpegDecoder.h"
#include "imaging/Pictures.h"
#include "support/ClaimingJpeg.h"
#include "support/PictureFixtures.h"

#include <gtest/gtest.h>

namespace {

// The hostile picture; a fixture that could not be made fails the test instead of passing an
// empty file off as a refused picture.
QByteArray CheckedClaimingJpeg(int width, int height, bool progressive, bool grey) {
    QByteArray bytes = ClaimingJpeg(width, height, progressive, grey);
    EXPECT_FALSE(bytes.isEmpty()) << "no frame header";
    return bytes;
}

TEST(ProgressiveJpeg10000x10000Test, HeaderOfAFewBytesIsRefusedAtEveryScale) {
    Sandbox box;
    const QByteArray bytes = CheckedClaimingJpeg(10000, 10000, true, true);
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
        box.Write(QStringLiteral("huge.jpg"), CheckedClaimingJpeg(10000, 10000, false, true));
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
        box.Write(QStringLiteral("scan.jpg"), CheckedClaimingJpeg(3000, 4500, true, false));
    Bitmap picture;
    ASSERT_TRUE(LoadJpegScaled(picture, file, 700, 1000));
    EXPECT_EQ(picture.Width(), 750);
}
} // namespace
