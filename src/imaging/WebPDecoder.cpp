/*
 * Decodes a WebP page, still or animated (first frame only), into opaque 32-bit rows for a
 * PictureRowSink. The file is read whole, and its declared size is checked against the page
 * bounds. A picture is then made at the size ScaledPictureSize gives for the asked minimum, and
 * libwebp decodes straight into it, scaling as it goes. Premultiplied pixels are laid over white,
 * then copied row by row into the sink. Each failure carries a reason and a FailureKind drawn from
 * libwebp's status.
 */
#include "imaging/WebPDecoder.h"

#include "imaging/DecodeFailures.h"
#include "imaging/PictureBounds.h"
#include "imaging/WhitePaper.h"

#include <QFile>
#include <QImage>
#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <memory>
#include <webp/decode.h>
#include <webp/demux.h>

namespace {

// No page file needs more bytes than its largest picture holds uncompressed.
constexpr qint64 kMaxWebPFileBytes = kMaxPicturePixels * 4;

// The words put after "Invalid WebP image:"; a status with no words of its own shows its number.
QString StatusText(VP8StatusCode status) {
    switch (status) {
    case VP8_STATUS_OUT_OF_MEMORY:
        return QStringLiteral("out of memory");
    case VP8_STATUS_INVALID_PARAM:
        return QStringLiteral("invalid parameter");
    case VP8_STATUS_BITSTREAM_ERROR:
        return QStringLiteral("damaged data");
    case VP8_STATUS_UNSUPPORTED_FEATURE:
        return QStringLiteral("unsupported feature");
    case VP8_STATUS_NOT_ENOUGH_DATA:
        return QStringLiteral("the file ends early");
    default:
        return QStringLiteral("status %1").arg(static_cast<int>(status));
    }
}

// Running out of memory counts as too large a picture; a bad parameter is no fault of the file;
// anything else counts as damage.
FailureKind StatusKind(VP8StatusCode status) {
    switch (status) {
    case VP8_STATUS_OUT_OF_MEMORY:
        return FailureKind::TooLarge;
    case VP8_STATUS_UNSUPPORTED_FEATURE:
        return FailureKind::Unsupported;
    case VP8_STATUS_INVALID_PARAM:
        return FailureKind::Other;
    default:
        return FailureKind::Damaged;
    }
}

Failure Invalid(const QString& why, FailureKind kind = FailureKind::Damaged) {
    return Failure{kind, QStringLiteral("Invalid WebP image: %1").arg(why)};
}

Failure Invalid(VP8StatusCode status) {
    return Invalid(StatusText(status), StatusKind(status));
}

// One still picture (a whole file, or one frame's data) decoded into `image`, scaled to its
// size when that differs from `full`, transparent parts over white.
Result<void> DecodeStill(const uint8_t* data, size_t size, QSize full, QImage& image) {
    // WebPDecoderConfig must be initialised by the library before its options are set; a false
    // result means the library does not match its header.
    WebPDecoderConfig config;
    if (!WebPInitDecoderConfig(&config))
        return Invalid(QStringLiteral("library version"), FailureKind::Other);
    // With scaling on, libwebp scales while it decodes, so the full-size pixels are never held.
    if (image.size() != full) {
        config.options.use_scaling = 1;
        config.options.scaled_width = image.width();
        config.options.scaled_height = image.height();
    }
    // Premultiplied bytes laid out as QRgb for the host: B, G, R, A in memory on little-endian
    // hosts and A, R, G, B on big-endian ones.
    config.output.colorspace = Q_BYTE_ORDER == Q_LITTLE_ENDIAN ? MODE_bgrA : MODE_Argb;
    // The decoder writes into the image's own rows, bounded by its stride and byte size.
    config.output.is_external_memory = 1;
    config.output.u.RGBA.rgba = image.bits();
    config.output.u.RGBA.stride = static_cast<int>(image.bytesPerLine());
    config.output.u.RGBA.size = static_cast<size_t>(image.sizeInBytes());
    const VP8StatusCode status = WebPDecode(data, size, &config);
    WebPFreeDecBuffer(&config.output);
    if (status != VP8_STATUS_OK) return Invalid(status);
    // The output is premultiplied, so it is laid over white with the premultiplied blend.
    for (int y = 0; y < image.height(); ++y)
        ComposePremultipliedOverWhite(reinterpret_cast<QRgb*>(image.scanLine(y)), image.width());
    return {};
}

struct DemuxDeleter {
    void operator()(WebPDemuxer* demuxer) const { WebPDemuxDelete(demuxer); }
};

// Zeroed first, so the release in the destructor also holds for an iterator that no frame ever
// filled.
class FrameIterator {
public:
    FrameIterator() { std::memset(&iter, 0, sizeof iter); }
    ~FrameIterator() { WebPDemuxReleaseIterator(&iter); }
    FrameIterator(const FrameIterator&) = delete;
    FrameIterator& operator=(const FrameIterator&) = delete;
    WebPIterator iter;
};

// The first frame of an animation on its canvas, the canvas scaled to `scaled`. The frame
// may cover only part of the canvas; the rest is the animation's transparent start, white.
Result<void> DecodeFirstFrame(const QByteArray& bytes, QImage& canvas) {
    // The demuxer reads from `bytes` without a copy, so `bytes` must outlive it.
    const WebPData data{reinterpret_cast<const uint8_t*>(bytes.constData()),
                        static_cast<size_t>(bytes.size())};
    const std::unique_ptr<WebPDemuxer, DemuxDeleter> demuxer(WebPDemux(&data));
    if (!demuxer) return Invalid(QStringLiteral("the animation's chunks cannot be read"));
    const QSize full(static_cast<int>(WebPDemuxGetI(demuxer.get(), WEBP_FF_CANVAS_WIDTH)),
                     static_cast<int>(WebPDemuxGetI(demuxer.get(), WEBP_FF_CANVAS_HEIGHT)));
    FrameIterator frame;
    // Frames are counted from 1.
    if (!WebPDemuxGetFrame(demuxer.get(), 1, &frame.iter))
        return Invalid(QStringLiteral("the animation has no frame"));
    const WebPIterator& it = frame.iter;
    // A frame outside the canvas would make the copy below write past the canvas rows.
    if (it.x_offset < 0 || it.y_offset < 0 || it.width <= 0 || it.height <= 0 ||
        it.x_offset + it.width > full.width() || it.y_offset + it.height > full.height())
        return Invalid(QStringLiteral("the first frame lies outside the canvas"));
    canvas.fill(Qt::white);
    // The frame's place and size on the scaled canvas, its edges rounded outwards.
    const double sx = static_cast<double>(canvas.width()) / full.width();
    const double sy = static_cast<double>(canvas.height()) / full.height();
    const int left = static_cast<int>(std::floor(it.x_offset * sx));
    const int top = static_cast<int>(std::floor(it.y_offset * sy));
    const int right =
        std::min(canvas.width(), static_cast<int>(std::ceil((it.x_offset + it.width) * sx)));
    const int bottom =
        std::min(canvas.height(), static_cast<int>(std::ceil((it.y_offset + it.height) * sy)));
    // At least one pixel each way, so the image is never empty.
    QImage picture(std::max(1, right - left), std::max(1, bottom - top), QImage::Format_RGB32);
    if (picture.isNull()) return Invalid(QStringLiteral("out of memory"), FailureKind::TooLarge);
    if (Result<void> decoded =
            DecodeStill(it.fragment.bytes, it.fragment.size, QSize(it.width, it.height), picture);
        !decoded)
        return decoded;
    // Each copy is clipped to the canvas's right and bottom edges, because the edges rounded
    // outwards may reach past them.
    for (int y = 0; y < picture.height() && top + y < canvas.height(); ++y)
        std::memcpy(canvas.scanLine(top + y) + static_cast<size_t>(left) * sizeof(QRgb),
                    picture.constScanLine(y),
                    static_cast<size_t>(std::min(picture.width(), canvas.width() - left)) *
                        sizeof(QRgb));
    return {};
}

} // namespace

QSize ScaledPictureSize(QSize full, int minWidth, int minHeight) {
    // The smaller of the two shrink factors that still meets both minimums, never above 1.
    // Example: 4000 × 6000 with minimums of 1000 × 1000 gives max(0.25, 0.167) = 0.25, so 1000 ×
    // 1500.
    const double factor = std::min(1.0, std::max(static_cast<double>(minWidth) / full.width(),
                                                 static_cast<double>(minHeight) / full.height()));
    const int width =
        std::clamp(static_cast<int>(std::ceil(full.width() * factor)), 1, full.width());
    const int height =
        std::clamp(static_cast<int>(std::ceil(full.height() * factor)), 1, full.height());
    return {width, height};
}

Result<void> DecodeWebPFileRows(const QString& fileName, int minWidth, int minHeight,
                                PictureRowSink& sink) {
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly)) return CannotOpenFailure(errno);
    // The size is checked before readAll, so an oversized file is refused without being loaded.
    if (file.size() > kMaxWebPFileBytes)
        return Invalid(QStringLiteral("the file is larger than any page"), FailureKind::TooLarge);
    // Both WebPDecode and the demuxer read the file's bytes from this one buffer.
    const QByteArray bytes = file.readAll();
    const auto* data = reinterpret_cast<const uint8_t*>(bytes.constData());
    const auto size = static_cast<size_t>(bytes.size());
    WebPBitstreamFeatures features;
    if (const VP8StatusCode status = WebPGetFeatures(data, size, &features);
        status != VP8_STATUS_OK)
        return Invalid(status);
    const QSize full(features.width, features.height);
    // The declared size is checked before any pixel is allocated.
    if (!PictureSizeAcceptable(full.width(), full.height()))
        return Invalid(QStringLiteral("%1 × %2 is larger than a page may be")
                           .arg(full.width())
                           .arg(full.height()),
                       FailureKind::TooLarge);
    // The picture is made at the size asked for and never held larger.
    QImage image(ScaledPictureSize(full, minWidth, minHeight), QImage::Format_RGB32);
    if (image.isNull()) return Invalid(QStringLiteral("out of memory"), FailureKind::TooLarge);
    // For an animation, `image` is the scaled canvas that its first frame is drawn onto.
    const Result<void> decoded = features.has_animation ? DecodeFirstFrame(bytes, image)
                                                        : DecodeStill(data, size, full, image);
    if (!decoded) return decoded;
    // The sink sees the picture's size only once the whole picture has decoded, and then takes
    // every row in order.
    if (!sink.Begin(image.width(), image.height())) return NotFittedFailure();
    const size_t rowBytes = static_cast<size_t>(image.width()) * sizeof(QRgb);
    for (int y = 0; y < image.height(); ++y) {
        if (sink.Cancelled()) return CancelledFailure();
        std::memcpy(sink.Row(y), image.constScanLine(y), rowBytes);
    }
    return {};
}
