// Shrinking row by row must give Qt's smooth scaling to the eye, keep flat colours exact and
// finish each target row as soon as its last source row came in.
#include "imaging/AreaResampler.h"

#include <QPainter>
#include <QRandomGenerator>
#include <gtest/gtest.h>

namespace {

// Line art on a gradient with speckle: sharp edges, smooth areas and noise, all of which a
// wrong weight or an off-by-one source row shows.
QImage DetailedPicture(int width, int height) {
    QImage image(width, height, QImage::Format_RGB32);
    QRandomGenerator random(7);
    for (int y = 0; y < height; ++y) {
        auto* row = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < width; ++x) {
            const int speckle = static_cast<int>(random.bounded(24));
            row[x] = qRgb((x * 255 / std::max(width - 1, 1) + speckle) % 256,
                          (y * 255 / std::max(height - 1, 1)) % 256, (x ^ y) & 0xFF);
        }
    }
    QPainter painter(&image);
    painter.setPen(QPen(Qt::black, 1));
    for (int i = 0; i < width + height; i += 7)
        painter.drawLine(i, 0, 0, i);
    return image;
}

QImage Shrink(const QImage& source, QSize to) {
    QImage target(to, QImage::Format_RGB32);
    AreaResampler resampler(source.size(), target);
    for (int y = 0; y < source.height(); ++y)
        resampler.AddRow(reinterpret_cast<const QRgb*>(source.constScanLine(y)));
    EXPECT_EQ(resampler.RowsDone(), to.height());
    return target;
}

double MeanChannelDifference(const QImage& a, const QImage& b) {
    long long sum = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
            sum += std::abs(qRed(p) - qRed(q)) + std::abs(qGreen(p) - qGreen(q)) +
                   std::abs(qBlue(p) - qBlue(q));
        }
    return static_cast<double>(sum) / (3.0 * a.width() * a.height());
}

struct SizeCase {
    QSize from, to;
};

// Near 1 (a page a little wider than its slot), half, odd sizes, a shrink past four source
// pixels per target pixel (the general path), and single rows and columns.
const SizeCase kSizes[] = {
    {{1988, 300}, {1920, 290}}, {{994, 153}, {475, 73}}, {{101, 77}, {50, 33}},
    {{640, 480}, {97, 61}},     {{300, 10}, {299, 10}},  {{1, 100}, {1, 37}},
    {{7, 9}, {1, 1}},           {{64, 64}, {64, 64}},
};

TEST(AreaResampler, LooksLikeQtsSmoothScalingAtEverySize) {
    for (const SizeCase& c : kSizes) {
        SCOPED_TRACE(testing::Message() << c.from.width() << "x" << c.from.height() << " -> "
                                        << c.to.width() << "x" << c.to.height());
        const QImage source = DetailedPicture(c.from.width(), c.from.height());
        const QImage ours = Shrink(source, c.to);
        const QImage qts = source.scaled(c.to, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        EXPECT_LT(MeanChannelDifference(ours, qts), 1.5);
    }
}

TEST(AreaResampler, AFlatColourStaysExactlyThatColour) {
    for (const SizeCase& c : kSizes) {
        QImage source(c.from, QImage::Format_RGB32);
        source.fill(qRgb(17, 200, 93));
        const QImage target = Shrink(source, c.to);
        for (int y = 0; y < target.height(); ++y)
            for (int x = 0; x < target.width(); ++x)
                ASSERT_EQ(target.pixel(x, y), qRgb(17, 200, 93))
                    << c.to.width() << "x" << c.to.height() << " at " << x << "," << y;
    }
}

TEST(AreaResampler, SameSizeIsACopy) {
    const QImage source = DetailedPicture(64, 64);
    EXPECT_EQ(Shrink(source, {64, 64}), source);
}

TEST(AreaResampler, TheAverageOfAllIsTheOnePixel) {
    QImage source(2, 2, QImage::Format_RGB32);
    source.setPixel(0, 0, qRgb(0, 0, 0));
    source.setPixel(1, 0, qRgb(100, 0, 0));
    source.setPixel(0, 1, qRgb(0, 200, 0));
    source.setPixel(1, 1, qRgb(100, 200, 40));
    EXPECT_EQ(Shrink(source, {1, 1}).pixel(0, 0), qRgb(50, 100, 10));
}

TEST(AreaResampler, EachTargetRowIsDoneOnceItsLastSourceRowCame) {
    const QImage source = DetailedPicture(40, 3056);
    QImage target(37, 2951, QImage::Format_RGB32);
    AreaResampler resampler(source.size(), target);
    for (int y = 0; y < source.height(); ++y) {
        resampler.AddRow(reinterpret_cast<const QRgb*>(source.constScanLine(y)));
        // Target row Y ends where source row (Y + 1) · 3056 / 2951 begins.
        const long long done = static_cast<long long>(y + 1) * 2951 / 3056;
        ASSERT_EQ(resampler.RowsDone(), done) << "after source row " << y;
    }
}

TEST(AreaResampler, ShrinksButDoesNotEnlarge) {
    EXPECT_TRUE(AreaResampler::CanShrink({10, 10}, {10, 10}));
    EXPECT_TRUE(AreaResampler::CanShrink({10, 10}, {1, 1}));
    EXPECT_FALSE(AreaResampler::CanShrink({10, 10}, {11, 5}));
    EXPECT_FALSE(AreaResampler::CanShrink({10, 10}, {5, 11}));
    EXPECT_FALSE(AreaResampler::CanShrink({10, 10}, {0, 5}));
    EXPECT_FALSE(AreaResampler::CanShrink({}, {1, 1}));
}

} // namespace
