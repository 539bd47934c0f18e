// AVIF and JPEG XL pages: their sizes from the header alone, their pixels fitted to a slot,
// their turns, and hostile or broken files refused with the reason, before any pixel is
// allocated. Every picture is made here through the libraries' own encoders.
#include "imaging/AreaResampler.h"
#include "imaging/PageDecoder.h"
#include "imaging/PageHeader.h"
#include "support/AvifJpegXlPictures.h"
#include "support/PagePictures.h"
#include "support/Sandbox.h"

#include <QTransform>
#include <algorithm>
#include <gtest/gtest.h>
#include <optional>

namespace {

struct Format {
    const char* type;
    const char* reason; // how a failure of this format begins
};
const Format kFormats[] = {{"avif", "Invalid AVIF image: "}, {"jxl", "Invalid JPEG XL image: "}};

// Four quarters in their own colours: A B over C D.
const QColor kA(230, 30, 30), kB(30, 200, 30), kC(40, 40, 220), kD(230, 230, 40);

QImage Quarters(int width, int height) {
    QImage image(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            image.setPixelColor(
                x, y, y < height / 2 ? (x < width / 2 ? kA : kB) : (x < width / 2 ? kC : kD));
    return image;
}

bool Near(QRgb a, QRgb b) {
    return std::abs(qRed(a) - qRed(b)) <= 4 && std::abs(qGreen(a) - qGreen(b)) <= 4 &&
           std::abs(qBlue(a) - qBlue(b)) <= 4;
}

template <typename R> QString Why(const R& result) {
    return result ? QString() : result.error().reason;
}

// Keeps the picture as the decoder hands it over.
class RecordingSink : public PictureRowSink {
public:
    bool Begin(int width, int height) override {
        begun = true;
        picture = QImage(width, height, QImage::Format_RGB32);
        return !picture.isNull();
    }
    QRgb* Row(int y) override { return reinterpret_cast<QRgb*>(picture.scanLine(y)); }
    bool begun = false;
    QImage picture;
};

// Shrinks the rows to a slot `width` wide while they come, as a page is fitted in the reader.
class FittingSink : public PictureRowSink {
public:
    explicit FittingSink(int width) : width_(width) {}
    bool Begin(int width, int height) override {
        row_ = QImage(width, 1, QImage::Format_RGB32);
        fitted = QImage(width_, std::max(1, height * width_ / width), QImage::Format_RGB32);
        resampler_.emplace(QSize(width, height), fitted);
        return !row_.isNull() && !fitted.isNull();
    }
    QRgb* Row(int y) override {
        if (y > 0) Pass();
        return reinterpret_cast<QRgb*>(row_.scanLine(0));
    }
    void Pass() { resampler_->AddRow(reinterpret_cast<const QRgb*>(row_.constScanLine(0))); }
    QImage fitted;

private:
    int width_;
    QImage row_;
    std::optional<AreaResampler> resampler_;
};

// The stored picture as the EXIF orientation says it shows, made with Qt's own transforms.
QImage Shown(const QImage& stored, int orientation) {
    const auto turned = [&](int degrees) {
        return stored.transformed(QTransform().rotate(degrees));
    };
    switch (orientation) {
    case 2:
        return stored.mirrored(true, false);
    case 3:
        return turned(180);
    case 4:
        return stored.mirrored(false, true);
    case 5:
        return turned(90).mirrored(true, false);
    case 6:
        return turned(90);
    case 7:
        return turned(270).mirrored(true, false);
    case 8:
        return turned(270);
    default:
        return stored;
    }
}

class AvifJpegXlPage : public testing::TestWithParam<Format> {
protected:
    void SetUp() override {
        if (QByteArray(GetParam().type) == "avif" && !AvifCanEncode())
            GTEST_SKIP() << "this libavif was built without an encoder";
    }
    QByteArray Type() const { return GetParam().type; }
    Sandbox box;
};

TEST_P(AvifJpegXlPage, HeaderGivesTheSizeWithoutDecoding) {
    const QByteArray bytes = PageBytes(Quarters(30, 45), Type());
    ASSERT_FALSE(bytes.isEmpty());
    EXPECT_EQ(SniffPageFormat(bytes), Type() == "avif" ? PageFormat::Avif : PageFormat::JpegXl);
    EXPECT_EQ(PageHeaderSize(bytes), QSize(30, 45));
}

// A real page's file runs past the first bytes the pairing reads of it: its size is there.
TEST_P(AvifJpegXlPage, ALargeFileIsMeasuredFromItsFirstBytes) {
    QImage busy(600, 900, QImage::Format_RGB32);
    for (int y = 0; y < busy.height(); ++y)
        for (int x = 0; x < busy.width(); ++x)
            busy.setPixel(x, y, qRgb(x * y * 37 % 256, (x + 3 * y) * 91 % 256, (x ^ y) * 53 % 256));
    const QByteArray bytes = PageBytes(busy, Type());
    ASSERT_GT(bytes.size(), kPageHeaderBytes);
    EXPECT_EQ(PageHeaderSize(bytes.left(kPageHeaderBytes)), QSize(600, 900));
}

TEST_P(AvifJpegXlPage, DecodesAtFullSizeAndFittedToASlot) {
    const QString file =
        box.Write(QStringLiteral("page.") + Type(), PageBytes(Quarters(40, 60), Type()));
    RecordingSink whole;
    ASSERT_TRUE(DecodePageFileRows(file, 20, 1, 2, whole))
        << Why(DecodePageFileRows(file, 20, 1, 2, whole)).toStdString();
    EXPECT_EQ(whole.picture.size(), QSize(40, 60));
    FittingSink slot(20);
    ASSERT_TRUE(DecodePageFileRows(file, 20, 1, 2, slot));
    slot.Pass();
    ASSERT_EQ(slot.fitted.size(), QSize(20, 30));
    const QImage& f = slot.fitted;
    EXPECT_TRUE(Near(f.pixel(1, 1), kA.rgb())) << "top left";
    EXPECT_TRUE(Near(f.pixel(18, 1), kB.rgb())) << "top right";
    EXPECT_TRUE(Near(f.pixel(1, 28), kC.rgb())) << "bottom left";
    EXPECT_TRUE(Near(f.pixel(18, 28), kD.rgb())) << "bottom right";
    Bitmap cover;
    ASSERT_TRUE(LoadPageScaled(cover, file, 10, 15));
    EXPECT_TRUE(Near(cover.Image().pixel(1, 1), kA.rgb())) << "the cover";
}

// A picture stored sideways or mirrored, its turn in the file (irot and imir boxes, the
// codestream's orientation field), shows and pairs the way it is meant to.
TEST_P(AvifJpegXlPage, TurnedPicturesShowAndMeasureAsTheirFileSays) {
    const QImage stored = Quarters(24, 40);
    for (int orientation = 1; orientation <= 8; ++orientation) {
        SCOPED_TRACE(orientation);
        const QByteArray bytes = Type() == "avif" ? AvifBytes({stored}, orientation)
                                                  : JpegXlBytes({stored}, orientation);
        ASSERT_FALSE(bytes.isEmpty());
        const QImage expected = Shown(stored, orientation);
        EXPECT_EQ(PageHeaderSize(bytes), expected.size());
        RecordingSink sink;
        ASSERT_TRUE(
            DecodePageFileRows(box.Write(QStringLiteral("turned.page"), bytes), 24, 1, 1, sink));
        ASSERT_EQ(sink.picture.size(), expected.size());
        int wrong = 0;
        for (int y = 0; y < expected.height(); ++y)
            for (int x = 0; x < expected.width(); ++x)
                wrong += !Near(sink.picture.pixel(x, y), expected.pixel(x, y));
        EXPECT_EQ(wrong, 0);
    }
}

// A few hundred bytes declaring more than a page may be are refused from the header: no size
// for the pairing, and the decode fails before it hands the sink a row.
TEST_P(AvifJpegXlPage, OversizedHeadersAreRefusedBeforeThePixels) {
    const struct {
        const char* what;
        quint32 width, height;
    } cases[] = {
        {"one side too long", 16385, 16},
        {"too many pixels", 12000, 12000},
        {"more than a page that decodes whole", 8000, 6000},
        {"as large as the fields hold", 1u << 30, 1u << 30},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const QByteArray bytes =
            ClaimingPage(Type(), static_cast<int>(c.width), static_cast<int>(c.height));
        ASSERT_FALSE(bytes.isEmpty());
        ASSERT_LT(bytes.size(), 2000);
        EXPECT_EQ(PageHeaderSize(bytes), QSize());
        RecordingSink sink;
        const Result<void> decoded =
            DecodePageFileRows(box.Write(QStringLiteral("huge.page"), bytes), 100, 1, 2, sink);
        EXPECT_FALSE(decoded);
        EXPECT_TRUE(Why(decoded).startsWith(QLatin1String(GetParam().reason)))
            << Why(decoded).toStdString();
        EXPECT_FALSE(sink.begun);
    }
    // The same claim within the bounds is read, so the refusals above are the bounds' doing.
    EXPECT_EQ(PageHeaderSize(ClaimingPage(Type(), 3000, 4000)), QSize(3000, 4000));
}

// Cut, damaged and random files say why in the format's words and leave a cover untouched.
TEST_P(AvifJpegXlPage, BrokenFilesSayWhy) {
    // Colours no predictor guesses, so that the file is mostly picture data.
    QImage busy(64, 96, QImage::Format_RGB32);
    for (int y = 0; y < busy.height(); ++y)
        for (int x = 0; x < busy.width(); ++x)
            busy.setPixel(x, y, qRgb(x * y * 37 % 256, (x + 3 * y) * 91 % 256, (x ^ y) * 53 % 256));
    const QByteArray whole = PageBytes(busy, Type());
    ASSERT_GT(whole.size(), 1000);
    // The format's first bytes (an AVIF's file type box), then damage. Damaged picture data
    // alone may still decode, to other colours: the structure around it is damaged here.
    const qsizetype signature = Type() == "avif" ? 32 : 2;
    QByteArray scrambled = whole;
    for (qsizetype i = signature; i < signature + 64; ++i)
        scrambled[i] = static_cast<char>(i * 131 % 251);
    QByteArray noise = whole.left(signature);
    for (int i = 0; i < 400; ++i)
        noise.append(static_cast<char>(i * 37 % 256));
    const struct {
        const char* what;
        QByteArray bytes;
    } cases[] = {
        {"cut in half", whole.left(whole.size() / 2)},
        {"cut to its start", whole.left(whole.size() / 8)},
        {"scrambled after its signature", scrambled},
        {"noise after the signature", noise},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const QString file = box.Write(QStringLiteral("broken.page"), c.bytes);
        RecordingSink sink;
        const Result<void> decoded = DecodePageFileRows(file, 64, 1, 1, sink);
        EXPECT_FALSE(decoded);
        EXPECT_TRUE(Why(decoded).startsWith(QLatin1String(GetParam().reason)))
            << Why(decoded).toStdString();
        Bitmap cover;
        EXPECT_FALSE(LoadPageScaled(cover, file, 10, 10));
        EXPECT_TRUE(cover.IsEmpty());
    }
}

INSTANTIATE_TEST_SUITE_P(Formats, AvifJpegXlPage, testing::ValuesIn(kFormats),
                         [](const testing::TestParamInfo<Format>& param) {
                             return std::string(param.param.type);
                         });

} // namespace
