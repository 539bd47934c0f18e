#include "imaging/RgbaPictureRows.h"

#include "imaging/DecodeFailures.h"
#include "imaging/PictureOrientation.h"
#include "imaging/WhitePaper.h"

#include <cstring>

namespace {

// One row of R, G, B, A bytes rewritten in place as opaque 32-bit pixels over white. A QRgb
// is the same four bytes in another order on every host, so the row is read before it is
// written pixel by pixel.
void MakeOpaqueRow(uchar* bytes, int width, RgbaAlpha alpha) {
    auto* row = reinterpret_cast<QRgb*>(bytes);
    for (int x = 0; x < width; ++x) {
        const uchar* p = bytes + static_cast<size_t>(x) * 4;
        row[x] = qRgba(p[0], p[1], p[2], p[3]);
    }
    if (alpha == RgbaAlpha::Premultiplied)
        ComposePremultipliedOverWhite(row, width);
    else
        ComposeOverWhite(row, width);
}

} // namespace

Result<void> FeedRgbaPicture(QImage& rgba, RgbaAlpha alpha, int orientation, PictureRowSink& sink) {
    for (int y = 0; y < rgba.height(); ++y)
        MakeOpaqueRow(rgba.scanLine(y), rgba.width(), alpha);
    // The same pixels seen as what they now are, without a copy.
    const QImage stored(rgba.constBits(), rgba.width(), rgba.height(), rgba.bytesPerLine(),
                        QImage::Format_RGB32);
    const QSize shown = OrientedSize(stored.size(), orientation);
    if (!sink.Begin(shown.width(), shown.height())) return NotFittedFailure();
    for (int y = 0; y < shown.height(); ++y) {
        if (sink.Cancelled()) return CancelledFailure();
        OrientedRow(stored, orientation, y, sink.Row(y));
    }
    return {};
}
