/*
 * Picks a page's decoder from its first 256 bytes, never from its name, then hands the file over
 * by name so the chosen decoder reopens and reads it itself. Only JPEG and WebP use minWidth ×
 * minHeight, and only JPEG uses `coarsest`; every other kind decodes at full size. LoadPageScaled
 * fills a bitmap: JPEG goes straight to its bitmap decoder, and every other kind gathers its rows
 * in a PictureImageSink first, so a failure never reaches `target`.
 */
#include "imaging/PageDecoder.h"

#include "imaging/AvifDecoder.h"
#include "imaging/JpegXlDecoder.h"
#include "imaging/PngDecoder.h"
#include "imaging/WebPDecoder.h"
#include "imaging/WholePictureDecoder.h"

#include <QFile>
#include <QImage>
#include <cstring>

namespace {

// `mid` gives fewer bytes when `head` is short, so a short head never matches: a 10-byte "RIFF…"
// head yields two bytes at offset 8, not "WEBP".
bool StartsWith(const QByteArray& head, const char* magic, qsizetype at = 0) {
    return head.mid(at, static_cast<qsizetype>(std::strlen(magic))) == QByteArray(magic);
}

// Reports NotFound only when the open failed and the file is absent; any other failure to open is
// Other.
Result<PageFormat> FileFormat(const QString& fileName) {
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        return Failure{file.error() == QFileDevice::OpenError && !file.exists()
                           ? FailureKind::NotFound
                           : FailureKind::Other,
                       QStringLiteral("Cannot open the file: %1").arg(file.errorString())};
    // An AVIF's file type box lists its brands: a few dozen bytes.
    return SniffPageFormat(file.read(256));
}

} // namespace

// The fixed signatures are compared first; AVIF and JPEG XL are left to their own libraries'
// checks, and a head matching nothing is Unknown.
PageFormat SniffPageFormat(const QByteArray& head) {
    if (StartsWith(head, "\xff\xd8\xff")) return PageFormat::Jpeg;
    if (StartsWith(head, "\x89PNG\r\n\x1a\n")) return PageFormat::Png;
    if (StartsWith(head, "RIFF") && StartsWith(head, "WEBP", 8)) return PageFormat::WebP;
    if (StartsWith(head, "GIF87a") || StartsWith(head, "GIF89a")) return PageFormat::Gif;
    if (StartsWith(head, "BM")) return PageFormat::Bmp;
    if (IsAvif(head)) return PageFormat::Avif;
    if (IsJpegXl(head)) return PageFormat::JpegXl;
    return PageFormat::Unknown;
}

Result<void> DecodePageFileRows(const QString& fileName, int minWidth, int minHeight,
                                unsigned coarsest, PictureRowSink& sink) {
    const Result<PageFormat> format = FileFormat(fileName);
    if (!format) return format.error();
    switch (*format) {
    case PageFormat::Jpeg:
        return DecodeJpegFileRows(fileName, minWidth, minHeight, coarsest, sink);
    case PageFormat::WebP:
        return DecodeWebPFileRows(fileName, minWidth, minHeight, sink);
    // The PNG decision needs the file itself, not just its head, so it is made here rather than in
    // SniffPageFormat.
    case PageFormat::Png:
        // Row by row where the file gives rows; an interlaced one only comes whole.
        if (PngRowsAvailable(fileName)) return DecodePngFileRows(fileName, sink);
        return DecodeWholePictureRows(fileName, "png", sink);
    case PageFormat::Gif:
        return DecodeWholePictureRows(fileName, "gif", sink);
    case PageFormat::Bmp:
        return DecodeWholePictureRows(fileName, "bmp", sink);
    case PageFormat::Avif:
        return DecodeAvifFileRows(fileName, sink);
    case PageFormat::JpegXl:
        return DecodeJpegXlFileRows(fileName, sink);
    // Unknown leaves the switch so that it reaches the Unsupported failure below.
    case PageFormat::Unknown:
        break;
    }
    return Failure{FailureKind::Unsupported,
                   QStringLiteral("Not a picture of a kind the reader reads "
                                  "(JPEG, PNG, WebP, GIF, BMP, AVIF or JPEG XL)")};
}

Result<void> LoadPageScaled(Bitmap& target, const QString& fileName, int minWidth, int minHeight) {
    const Result<PageFormat> format = FileFormat(fileName);
    if (!format) return format.error();
    // A JPEG cover keeps the decode it always had, grey rows of a cut file included.
    if (*format == PageFormat::Jpeg)
        return DecodeJpegFileScaled(target, fileName, minWidth, minHeight);
    // Rows collect in the sink's own image; `target` is assigned only after the whole decode
    // succeeded.
    PictureImageSink sink;
    if (Result<void> decoded = DecodePageFileRows(fileName, minWidth, minHeight, 8, sink); !decoded)
        return decoded;
    target.Assign(sink.image);
    return {};
}
