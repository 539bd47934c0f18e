/*
 * Gives the size a page shows at from its first bytes without decoding pixels: the head is
 * sniffed, the matching header reader is asked, and any size that is invalid or beyond page bounds
 * becomes empty.
 */
#include "imaging/PageHeader.h"

#include "imaging/AvifDecoder.h"
#include "imaging/ExifOrientation.h"
#include "imaging/JpegDecoder.h"
#include "imaging/JpegXlDecoder.h"
#include "imaging/PageDecoder.h"
#include "imaging/PictureBounds.h"

#include <QBuffer>
#include <QImageReader>
#include <webp/decode.h>

namespace {

// JpegHeaderSize looks for the EXIF orientation within the head, so the head must reach at least
// as far as that search.
static_assert(kPageHeaderBytes >= kExifSearchBytes, "a page's head holds its EXIF segment");

// Names the Qt reader for the kinds Qt reads; any other kind gets null and ends with an empty
// size.
const char* QtFormat(PageFormat format) {
    switch (format) {
    case PageFormat::Png:
        return "png";
    case PageFormat::Gif:
        return "gif";
    case PageFormat::Bmp:
        return "bmp";
    case PageFormat::Jpeg:
    case PageFormat::WebP:
    case PageFormat::Avif:
    case PageFormat::JpegXl:
    case PageFormat::Unknown:
        break;
    }
    return nullptr;
}

} // namespace

QSize PageHeaderSize(const QByteArray& head) {
    const PageFormat format = SniffPageFormat(head);
    QSize size;
    if (format == PageFormat::Jpeg) {
        // The size it shows at: a photo turned by its EXIF is paired as it shows.
        size = JpegHeaderSize(head);
    } else if (format == PageFormat::WebP) {
        // WebPGetInfo returns zero when it cannot read the header, leaving `size` invalid.
        int width = 0, height = 0;
        if (WebPGetInfo(reinterpret_cast<const uint8_t*>(head.constData()),
                        static_cast<size_t>(head.size()), &width, &height))
            size = QSize(width, height);
    } else if (format == PageFormat::Avif) {
        size = AvifHeaderSize(head);
    } else if (format == PageFormat::JpegXl) {
        size = JpegXlHeaderSize(head);
    } else if (const char* qtFormat = QtFormat(format)) {
        QBuffer buffer;
        buffer.setData(head);
        buffer.open(QIODevice::ReadOnly);
        QImageReader reader(&buffer, qtFormat);
        // The reader keeps to the sniffed format instead of guessing again from the bytes.
        reader.setAutoDetectImageFormat(false);
        size = reader.size();
    }
    // An unknown kind or an unreadable header leaves `size` invalid; the bound check also covers
    // WebP and the Qt readers, which do not check it themselves.
    if (!size.isValid() || !PictureSizeAcceptable(size.width(), size.height())) return {};
    return size;
}
