#include "imaging/PageDecoder.h"

#include "imaging/BmpCompleteness.h"
#include "imaging/PictureBounds.h"
#include "imaging/PngDecoder.h"

#include <QFile>
#include <QImage>
#include <QImageReader>
#include <algorithm>
#include <cmath>
#include <cstring>
#include <webp/decode.h>

namespace {

// No page file needs more bytes than its largest picture holds uncompressed.
constexpr qint64 kMaxPageFileBytes = kMaxPicturePixels * 4;

bool StartsWith(const QByteArray& head, const char* magic, qsizetype at = 0) {
    return head.mid(at, static_cast<qsizetype>(std::strlen(magic))) == QByteArray(magic);
}

// The size a scaling decoder should make: the smallest with the picture's proportions that
// still reaches minWidth × minHeight, never larger than the picture.
QSize ScaledSize(QSize full, int minWidth, int minHeight) {
    const double factor = std::min(1.0, std::max(static_cast<double>(minWidth) / full.width(),
                                                 static_cast<double>(minHeight) / full.height()));
    const int width =
        std::clamp(static_cast<int>(std::ceil(full.width() * factor)), 1, full.width());
    const int height =
        std::clamp(static_cast<int>(std::ceil(full.height() * factor)), 1, full.height());
    return {width, height};
}

// Hands a decoded RGB32 picture to the sink row by row.
bool FeedRows(const QImage& image, JpegRowSink& sink) {
    if (!sink.Begin(image.width(), image.height())) return false;
    const size_t rowBytes = static_cast<size_t>(image.width()) * sizeof(QRgb);
    for (int y = 0; y < image.height(); ++y) {
        if (sink.Cancelled()) return false;
        std::memcpy(sink.Row(y), image.constScanLine(y), rowBytes);
    }
    return !sink.Cancelled();
}

// libwebp decodes the whole file from memory; with scaling the picture is made at the size
// asked for and never held larger.
bool DecodeWebP(const QString& fileName, int minWidth, int minHeight, JpegRowSink& sink) {
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly) || file.size() > kMaxPageFileBytes) return false;
    const QByteArray bytes = file.readAll();
    const auto* data = reinterpret_cast<const uint8_t*>(bytes.constData());
    WebPDecoderConfig config;
    if (!WebPInitDecoderConfig(&config)) return false;
    if (WebPGetFeatures(data, static_cast<size_t>(bytes.size()), &config.input) != VP8_STATUS_OK)
        return false;
    // An animated WebP has no single picture to decode here.
    if (config.input.has_animation) return false;
    const QSize full(config.input.width, config.input.height);
    if (!PictureSizeAcceptable(full.width(), full.height())) return false;
    const QSize scaled = ScaledSize(full, minWidth, minHeight);
    QImage image(scaled, QImage::Format_RGB32);
    if (image.isNull()) return false;
    if (scaled != full) {
        config.options.use_scaling = 1;
        config.options.scaled_width = scaled.width();
        config.options.scaled_height = scaled.height();
    }
    // Premultiplied, so that transparent parts come out black, as Qt's conversion to RGB32
    // shows them; the alpha byte is set opaque below.
    config.output.colorspace = Q_BYTE_ORDER == Q_LITTLE_ENDIAN ? MODE_bgrA : MODE_Argb;
    config.output.is_external_memory = 1;
    config.output.u.RGBA.rgba = image.bits();
    config.output.u.RGBA.stride = static_cast<int>(image.bytesPerLine());
    config.output.u.RGBA.size = static_cast<size_t>(image.sizeInBytes());
    const VP8StatusCode status = WebPDecode(data, static_cast<size_t>(bytes.size()), &config);
    WebPFreeDecBuffer(&config.output);
    if (status != VP8_STATUS_OK) return false;
    for (int y = 0; y < image.height(); ++y) {
        auto* row = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x)
            row[x] |= 0xff000000u;
    }
    return FeedRows(image, sink);
}

// PNG, GIF and BMP through Qt's readers, held to the format the content declares.
bool DecodeWithQt(const QString& fileName, const char* format, JpegRowSink& sink) {
    if (QByteArrayView(format) == "bmp" && !BmpHoldsItsPixels(fileName)) return false;
    QImageReader reader(fileName, format);
    reader.setAutoDetectImageFormat(false);
    // The bounds below are ours; Qt's own allocation limit would refuse smaller pictures.
    reader.setAllocationLimit(static_cast<int>(kMaxPicturePixels * 4 / (1024 * 1024)) + 1);
    // The header's size decides before any pixel is allocated; a reader that cannot tell it
    // has no page to give.
    const QSize size = reader.size();
    if (!size.isValid() || !PictureSizeAcceptable(size.width(), size.height())) return false;
    QImage image;
    if (!reader.read(&image) || image.isNull()) return false;
    if (!PictureSizeAcceptable(image.width(), image.height())) return false;
    image = std::move(image).convertToFormat(QImage::Format_RGB32);
    if (image.isNull()) return false;
    return FeedRows(image, sink);
}

// Collects the rows into one picture.
class WholePictureSink : public JpegRowSink {
public:
    bool Begin(int width, int height) override {
        picture = QImage(width, height, QImage::Format_RGB32);
        return !picture.isNull();
    }
    QRgb* Row(int y) override { return reinterpret_cast<QRgb*>(picture.scanLine(y)); }
    QImage picture;
};

} // namespace

PageFormat SniffPageFormat(const QByteArray& head) {
    if (StartsWith(head, "\xff\xd8\xff")) return PageFormat::Jpeg;
    if (StartsWith(head, "\x89PNG\r\n\x1a\n")) return PageFormat::Png;
    if (StartsWith(head, "RIFF") && StartsWith(head, "WEBP", 8)) return PageFormat::WebP;
    if (StartsWith(head, "GIF87a") || StartsWith(head, "GIF89a")) return PageFormat::Gif;
    if (StartsWith(head, "BM")) return PageFormat::Bmp;
    return PageFormat::Unknown;
}

bool DecodePageFileRows(const QString& fileName, int minWidth, int minHeight, unsigned coarsest,
                        JpegRowSink& sink) {
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly)) return false;
    const PageFormat format = SniffPageFormat(file.read(16));
    file.close();
    switch (format) {
    case PageFormat::Jpeg:
        return DecodeJpegFileRows(fileName, minWidth, minHeight, coarsest, sink);
    case PageFormat::WebP:
        return DecodeWebP(fileName, minWidth, minHeight, sink);
    case PageFormat::Png:
        // Row by row where the file gives rows; an interlaced one only comes whole.
        if (PngRowsAvailable(fileName)) return DecodePngFileRows(fileName, sink);
        return DecodeWithQt(fileName, "png", sink);
    case PageFormat::Gif:
        return DecodeWithQt(fileName, "gif", sink);
    case PageFormat::Bmp:
        return DecodeWithQt(fileName, "bmp", sink);
    case PageFormat::Unknown:
        break;
    }
    return false;
}

bool LoadPageScaled(Bitmap& target, const QString& fileName, int minWidth, int minHeight) {
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly)) return false;
    const PageFormat format = SniffPageFormat(file.read(16));
    file.close();
    // A JPEG cover keeps the decode it always had, grey rows of a cut file included.
    if (format == PageFormat::Jpeg)
        return DecodeJpegFileScaled(target, fileName, minWidth, minHeight);
    WholePictureSink sink;
    if (!DecodePageFileRows(fileName, minWidth, minHeight, 8, sink)) return false;
    target.Assign(sink.picture);
    return true;
}
