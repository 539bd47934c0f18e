#include "imaging/WholePictureDecoder.h"

#include "imaging/BmpCompleteness.h"
#include "imaging/DecodeFailures.h"
#include "imaging/PictureBounds.h"
#include "imaging/WhitePaper.h"

#include <QImage>
#include <QImageReader>
#include <algorithm>
#include <cstring>

namespace {

// Rows converted at a time: a band of a page-wide picture is a few hundred kilobytes.
constexpr int kBandRows = 32;

QString Kind(const char* format) {
    return QString::fromLatin1(format).toUpper();
}

// Qt's reader gave the picture up: its words, of the kind Qt's error says.
Failure Invalid(const char* format, const QImageReader& reader) {
    const FailureKind kind =
        reader.error() == QImageReader::FileNotFoundError        ? FailureKind::NotFound
        : reader.error() == QImageReader::UnsupportedFormatError ? FailureKind::Unsupported
                                                                 : FailureKind::Damaged;
    return {kind, QStringLiteral("Invalid %1 image: %2").arg(Kind(format), reader.errorString())};
}

// Hands the picture to the sink row by row as opaque RGB32 over white, converting a band at
// a time when its pixels are of another format.
Result<void> FeedRows(const QImage& image, PictureRowSink& sink) {
    if (!sink.Begin(image.width(), image.height())) return NotFittedFailure();
    const size_t rowBytes = static_cast<size_t>(image.width()) * sizeof(QRgb);
    const bool direct = image.format() == QImage::Format_RGB32;
    for (int top = 0; top < image.height(); top += kBandRows) {
        const int rows = std::min(kBandRows, image.height() - top);
        QImage band;
        if (!direct) {
            band = image.copy(0, top, image.width(), rows).convertToFormat(QImage::Format_ARGB32);
            if (band.isNull()) return OutOfMemoryFailure();
        }
        for (int i = 0; i < rows; ++i) {
            if (sink.Cancelled()) return CancelledFailure();
            QRgb* out = sink.Row(top + i);
            std::memcpy(out, direct ? image.constScanLine(top + i) : band.constScanLine(i),
                        rowBytes);
            if (!direct) ComposeOverWhite(out, image.width());
        }
    }
    return {};
}

} // namespace

Result<void> DecodeWholePictureRows(const QString& fileName, const char* format,
                                    PictureRowSink& sink) {
    if (QByteArrayView(format) == "bmp" && !BmpHoldsItsPixels(fileName))
        return Failure{FailureKind::Damaged,
                       QStringLiteral("Invalid BMP image: the file ends before its pixels do")};
    QImageReader reader(fileName, format);
    reader.setAutoDetectImageFormat(false);
    // Qt's own limit, in megabytes, as a second guard behind the bound below.
    reader.setAllocationLimit(static_cast<int>(kWholePageLimits.pixels * 4 / (1024 * 1024)) + 1);
    // The header's size decides before any pixel is allocated; a reader that cannot tell it
    // has no page to give.
    const QSize size = reader.size();
    if (!size.isValid()) return Invalid(format, reader);
    if (!PictureSizeAcceptable(size.width(), size.height(), kWholePageLimits))
        return Failure{
            FailureKind::TooLarge,
            QStringLiteral("%1 image of %2 × %3 is larger than a page of its kind may be")
                .arg(Kind(format))
                .arg(size.width())
                .arg(size.height())};
    QImage image;
    if (!reader.read(&image) || image.isNull()) return Invalid(format, reader);
    if (!PictureSizeAcceptable(image.width(), image.height(), kWholePageLimits))
        return Failure{FailureKind::Damaged,
                       QStringLiteral("%1 image larger than its header said").arg(Kind(format))};
    return FeedRows(image, sink);
}
