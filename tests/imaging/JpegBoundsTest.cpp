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
    EXPECT_FALSE(LoadJpegScaled(picture, file, 1000, 1000)) << "no interface picture is that big";
    ASSERT_TRUE(DecodeJpegFileScaled(picture, file, 1000, 1000)) << "a page may be";
    EXPECT_EQ(picture.Width(), 1250);
    EXPECT_EQ(picture.Height(), 1250);
}

TEST(JpegDecodeBoundsTest, LargeRealPagesStayInside) {
    Sandbox box;
    // A large progressive colour scan, decoded for the screen.
    const QString file =
        box.Write(QStringLiteral("scan.jpg"), CheckedClaimingJpeg(3000, 4500, true, false));
    Bitmap picture;
    ASSERT_TRUE(DecodeJpegFileScaled(picture, file, 700, 1000));
    EXPECT_EQ(picture.Width(), 750);
}

// A small progressive file of thousands of scans kept the decoder busy for a minute: it passes
// over the whole picture once a scan. Past the bound every decoder refuses it; real files,
// whose scans are few, decode.
TEST(JpegScanBomb, PastTheScanBoundEveryDecoderRefusesIt) {
    struct Case {
        int scans;
        bool decodes;
    };
    const Case cases[] = {
        {10, true}, {kMaxJpegScans, true}, {kMaxJpegScans + 1, false}, {5000, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scans);
        Sandbox box;
        const QByteArray bytes = JpegWithScans(c.scans);
        ASSERT_FALSE(bytes.isEmpty());
        const QString file = box.Write(QStringLiteral("scans.jpg"), bytes);
        Bitmap picture;
        EXPECT_EQ(DecodeJpegFile(picture, file).has_value(), c.decodes) << "page";
        EXPECT_EQ(DecodeJpegFileScaled(picture, file, 2, 2).has_value(), c.decodes) << "cover";
        EXPECT_EQ(LoadPicture(picture, file), c.decodes) << "skin or link picture";
        EXPECT_EQ(JpegDecodesWhole(bytes, kInterfaceLimits).has_value(), c.decodes) << "downloaded";
    }
}
} // namespace
