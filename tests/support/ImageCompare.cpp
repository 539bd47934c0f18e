/*
 * Compares two pictures pixel by pixel after converting both to 32-bit RGB. The difference of two
 * pixels is the largest of their red, green and blue differences, and only the first pixel past
 * the tolerance is kept for the message.
 */
#include "support/ImageCompare.h"

#include <algorithm>
#include <cstdlib>

namespace {
int ChannelDifference(QRgb a, QRgb b) {
    // The top byte is not read: #102030 against #0c2a30 gives max(4, 10, 0) = 10.
    return std::max({std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)),
                     std::abs(qBlue(a) - qBlue(b))});
}

QString Hex(QRgb c) {
    // Masking keeps the three colour bytes, and the zero padding to six digits keeps leading
    // zeros, so pure blue prints as #0000ff.
    return QStringLiteral("#%1").arg(c & 0xFFFFFFu, 6, 16, QLatin1Char('0'));
}
} // namespace

::testing::AssertionResult ImagesMatch(const QImage& actual, const QImage& expected,
                                       int maxChannelDifference) {
    if (actual.size() != expected.size())
        return ::testing::AssertionFailure()
               << "size " << actual.width() << "x" << actual.height() << ", expected "
               << expected.width() << "x" << expected.height();
    const QImage a = actual.convertToFormat(QImage::Format_RGB32);
    const QImage e = expected.convertToFormat(QImage::Format_RGB32);
    long long beyond = 0;
    int worst = 0;
    QPoint first(-1, -1);
    for (int y = 0; y < a.height(); ++y) {
        const auto* ra = reinterpret_cast<const QRgb*>(a.constScanLine(y));
        const auto* re = reinterpret_cast<const QRgb*>(e.constScanLine(y));
        for (int x = 0; x < a.width(); ++x) {
            const int d = ChannelDifference(ra[x], re[x]);
            worst = std::max(worst, d);
            if (d <= maxChannelDifference) continue;
            // Pixels are visited row by row, so the first one kept is the topmost, then leftmost,
            // beyond the tolerance; later ones only add to the count.
            if (beyond++ == 0) first = {x, y};
        }
    }
    if (beyond == 0) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << beyond << " of " << static_cast<long long>(a.width()) * a.height()
           << " pixels differ by more than " << maxChannelDifference << "; first at (" << first.x()
           << ", " << first.y() << "): " << Hex(a.pixel(first)).toStdString() << ", expected "
           << Hex(e.pixel(first)).toStdString() << "; largest difference " << worst;
}
