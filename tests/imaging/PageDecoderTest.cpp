// Comic pages of every picture type: the content picks the decoder, every decoder keeps to the
// picture bounds, and hostile headers are refused before a page's pixels are allocated.
#include "imaging/PageDecoder.h"
#include "support/PagePictures.h"
#include "support/Sandbox.h"

#include <gtest/gtest.h>

namespace {

// Records what the decoder handed over.
class RecordingSink : public JpegRowSink {
public:
    bool Begin(int width, int height) override {
        begun = true;
        picture = QImage(width, height, QImage::Format_RGB32);
        return !picture.isNull();
    }
    QRgb* Row(int y) override {
        rows = y + 1;
        return reinterpret_cast<QRgb*>(picture.scanLine(y));
    }
    bool begun = false;
    int rows = 0;
    QImage picture;
};

const QByteArray kTypes[] = {"jpg", "png", "webp", "gif", "bmp"};

bool Near(QRgb a, QRgb b) {
    return std::abs(qRed(a) - qRed(b)) <= 12 && std::abs(qGreen(a) - qGreen(b)) <= 12 &&
           std::abs(qBlue(a) - qBlue(b)) <= 12;
}

TEST(PageDecoderTest, EveryPageTypeDecodesWhateverItsName) {
    Sandbox box;
    const QColor colour(200, 40, 90);
    for (const QByteArray& type : kTypes) {
        const QByteArray bytes = SolidPageBytes(30, 45, colour, type);
        ASSERT_FALSE(bytes.isEmpty()) << type.constData();
        // The name says JPEG for all of them: the first bytes decide.
        const QString file = box.Write(QStringLiteral("page-") + type + QStringLiteral(".jpg"), bytes);
        RecordingSink sink;
        ASSERT_TRUE(DecodePageFileRows(file, 30, 1, 1, sink)) << type.constData();
        EXPECT_EQ(sink.picture.size(), QSize(30, 45)) << type.constData();
        EXPECT_EQ(sink.rows, 45) << type.constData();
        EXPECT_TRUE(Near(sink.picture.pixel(15, 22), colour.rgb())) << type.constData();
        EXPECT_EQ(qAlpha(sink.picture.pixel(0, 0)), 255) << type.constData();
        Bitmap cover;
        ASSERT_TRUE(LoadPageScaled(cover, file, 10, 15)) << type.constData();
        EXPECT_GE(cover.Width(), 10) << type.constData();
    }
}

TEST(PageDecoderTest, WebPScalesWhileDecoding) {
    Sandbox box;
    const QString file = box.Write(QStringLiteral("p.webp"), SolidPageBytes(400, 600, Qt::blue, "webp"));
    RecordingSink sink;
    ASSERT_TRUE(DecodePageFileRows(file, 100, 1, 2, sink));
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
    for (const QByteArray& type : {QByteArray("png"), QByteArray("webp"), QByteArray("gif")}) {
        const QByteArray whole = SolidPageBytes(200, 300, Qt::red, type);
        cases.push_back({"cut to its header", whole.left(30)});
        // A GIF cut short shows what it holds, as a cut JPEG does: tested below.
        if (type != "gif") cases.push_back({"cut in half", whole.left(whole.size() / 2)});
    }
    int n = 0;
    for (const Case& c : cases) {
        if (QByteArray(c.what).startsWith("cut") || QByteArray(c.what).contains("claiming")) {
            ASSERT_GT(c.bytes.size(), 0) << c.what;
        }
        const QString file = box.Write(QStringLiteral("h%1.png").arg(n++), c.bytes);
        RecordingSink sink;
        EXPECT_FALSE(DecodePageFileRows(file, 100, 1, 2, sink)) << c.what;
        if (QByteArray(c.what).contains("claiming")) {
            EXPECT_FALSE(sink.begun) << c.what;
        }
        Bitmap cover;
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
    EXPECT_TRUE(Near(sink.picture.pixel(100, 10), QColor(Qt::red).rgb()));
    EXPECT_FALSE(Near(sink.picture.pixel(100, 290), QColor(Qt::red).rgb())) << "cut off";
}

} // namespace
