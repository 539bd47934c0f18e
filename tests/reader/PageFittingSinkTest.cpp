// A page fitted while it decodes: the same page with or without the helper thread, whatever
// the number of bands; enlarging as Qt does; stops and bad pictures never hang or half-show.
#include "reader/PageFittingSink.h"

#include "imaging/Pictures.h"
#include "support/Sandbox.h"
#include "support/Watchdog.h"

#include <QBuffer>
#include <QPainter>
#include <gtest/gtest.h>

namespace {

// Stripes and diagonals, so that a band shrunk out of order or twice shows.
QByteArray StripedJpeg(int width, int height, int quality = 90) {
    QImage image(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            image.setPixel(x, y, qRgb((y * 7) % 256, (x * 3) % 256, ((x + y) / 5 % 2) * 255));
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "JPG", quality);
    return bytes;
}

struct Fitted {
    bool decoded = false;
    bool fitted = false;
    Bitmap page;
};

Fitted Fit(const QString& file, int slot, PageFittingSink::Helper helper,
           std::function<bool()> stop = {}) {
    Fitted result;
    PageFittingSink sink(slot, helper, std::move(stop));
    // Decoding succeeds only when DecodeJpegFileRows returns a value. Finish is reached only after
    // a successful decode, because && stops early, so a failed decode leaves page empty.
    result.decoded = DecodeJpegFileRows(file, slot, 1, 2, sink).has_value();
    result.fitted = result.decoded && sink.Finish(result.page);
    return result;
}

TEST(PageFittingSink, TheHelperThreadMakesTheSamePageAsTheDecoderAlone) {
    Sandbox box;
    // Heights around the band's 64 rows: less than one band, exactly one, one row more, many.
    for (const int height : {40, 64, 65, 129, 1000}) {
        SCOPED_TRACE(height);
        const QString file = box.Write(QStringLiteral("p.jpg"), StripedJpeg(300, height));
        const Fitted alone = Fit(file, 200, PageFittingSink::Helper::None);
        const Fitted helped = Fit(file, 200, PageFittingSink::Helper::Thread);
        ASSERT_TRUE(alone.fitted);
        ASSERT_TRUE(helped.fitted);
        EXPECT_EQ(alone.page.Width(), 200);
        // The height follows the width ratio with integer division: 1000 * 200 / 300 is 666, and
        // 65 gives 43.
        EXPECT_EQ(alone.page.Height(), height * 200 / 300);
        EXPECT_EQ(helped.page.Image(), alone.page.Image());
        // And every row went through exactly once: the whole decode shrunk in one go.
        Bitmap whole;
        ASSERT_TRUE(LoadPicture(whole, file));
        QImage expected(alone.page.Width(), alone.page.Height(), QImage::Format_RGB32);
        // The reference is built by feeding every row of a full decode, in order, once each, into
        // one resampler. Any band that is skipped, repeated or reordered in the sink would make
        // the images differ.
        AreaResampler resampler(whole.Rect().size(), expected);
        for (int y = 0; y < whole.Height(); ++y)
            resampler.AddRow(whole.ScanLine(y));
        EXPECT_EQ(alone.page.Image(), expected);
    }
}

TEST(PageFittingSink, APageNarrowerThanItsSlotIsEnlargedAsQtDoes) {
    Sandbox box;
    const QString file = box.Write(QStringLiteral("p.jpg"), StripedJpeg(100, 150));
    // A 100 by 150 page fitted into a slot 250 wide gets 375 rows, from 150 * 250 / 100.
    const Fitted fitted = Fit(file, 250, PageFittingSink::Helper::Thread);
    ASSERT_TRUE(fitted.fitted);
    QImage decoded(file, "JPG");
    EXPECT_EQ(fitted.page.Image(),
              decoded.convertToFormat(QImage::Format_RGB32)
                  .scaled(250, 375, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
}

TEST(PageFittingSink, AStripBeyondThePictureBoundsOnceFittedIsNoPage) {
    Sandbox box;
    // A 16 by 16000 strip fitted to 200 wide would need 16000 * 200 / 16, which is 200000 rows.
    // The expected outcome is a failed decode with no page.
    const QString file = box.Write(QStringLiteral("p.jpg"), StripedJpeg(16, 16000, 50));
    const Fitted fitted = Fit(file, 200, PageFittingSink::Helper::Thread);
    EXPECT_FALSE(fitted.decoded);
    EXPECT_TRUE(fitted.page.IsEmpty());
}

TEST(PageFittingSink, AStopBetweenRowsEndsTheDecodeAndTheHelper) {
    Sandbox box;
    const QString file = box.Write(QStringLiteral("p.jpg"), StripedJpeg(400, 2000));
    // The watchdog bounds the whole loop at 30 seconds, so a helper that never stops makes the
    // test fail instead of hanging.
    const Watchdog watchdog(std::chrono::seconds(30), "a stopped fit");
    for (const auto helper : {PageFittingSink::Helper::Thread, PageFittingSink::Helper::None}) {
        int rows = 0;
        // The stop callback counts its calls and first returns true on call 501. The test checks
        // this for both the helper thread and no helper.
        const Fitted fitted = Fit(file, 200, helper, [&rows] { return ++rows > 500; });
        EXPECT_FALSE(fitted.decoded);
        EXPECT_EQ(rows, 501) << "asked between rows until it said stop";
        EXPECT_TRUE(fitted.page.IsEmpty());
    }
}

TEST(PageFittingSink, ATruncatedPageStillFitsWithItsMissingRowsGrey) {
    Sandbox box;
    const QByteArray whole = StripedJpeg(300, 600);
    // Only the first half of a 300 by 600 JPEG is written, so the lower rows are missing from the
    // file.
    const QString file = box.Write(QStringLiteral("p.jpg"), whole.left(whole.size() / 2));
    const Fitted fitted = Fit(file, 150, PageFittingSink::Helper::Thread);
    ASSERT_TRUE(fitted.fitted);
    // At a width of 150, the page keeps the full height of 600 * 150 / 300, which is 300 rows,
    // even though the data ran short.
    ASSERT_EQ(fitted.page.Height(), 300);
    // Pixel (75, 299) is in the middle column of the last row, which lies inside the missing part.
    // Its red and green are expected within 8 of 128.
    const QRgb bottom = fitted.page.Image().pixel(75, 299);
    EXPECT_NEAR(qRed(bottom), 128, 8);
    EXPECT_NEAR(qGreen(bottom), 128, 8);
}

TEST(PageFittingSink, NotAPictureIsNoPage) {
    Sandbox box;
    // Bytes that are not a JPEG fail the decode, so Finish is never called and the page stays
    // empty.
    const QString file = box.Write(QStringLiteral("p.jpg"), QByteArray("not a jpeg at all"));
    const Fitted fitted = Fit(file, 150, PageFittingSink::Helper::Thread);
    EXPECT_FALSE(fitted.decoded);
    EXPECT_TRUE(fitted.page.IsEmpty());
}

} // namespace
