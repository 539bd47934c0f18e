#include "imaging/AvifDecoder.h"

#include "imaging/PageFileBytes.h"
#include "imaging/PictureBounds.h"
#include "imaging/PictureOrientation.h"
#include "imaging/RgbaPictureRows.h"

#include <QImage>
#include <algorithm>
#include <avif/avif.h>
#include <memory>

namespace {

// libavif makes the whole picture at full size before a row can be handed on, and holds its own
// planes beside it: such pages keep to the tighter bound of pages that only decode whole.
constexpr PictureLimits kLimits = kWholePageLimits;

// Damaged unless said otherwise: a refusal of the size is TooLarge.
Failure Invalid(const QString& why, FailureKind kind = FailureKind::Damaged) {
    return Failure{kind, QStringLiteral("Invalid AVIF image: %1").arg(why)};
}

// libavif's word for the result, and its own detail when it kept one.
Failure Invalid(avifResult result, const avifDecoder& decoder) {
    QString why = QString::fromLatin1(avifResultToString(result));
    if (decoder.diag.error[0] != '\0')
        why += QStringLiteral(" (%1)").arg(QString::fromUtf8(decoder.diag.error));
    return Invalid(why);
}

struct DecoderDeleter {
    void operator()(avifDecoder* decoder) const { avifDecoderDestroy(decoder); }
};
using Decoder = std::unique_ptr<avifDecoder, DecoderDeleter>;

// The first bytes of a file that runs on past them: the boxes that describe the picture come
// first, its data after them. The file seems to end where the bytes do, without saying that
// the data boxes it declares are cut short, which libavif checks against the size.
class FileHead {
public:
    explicit FileHead(QByteArrayView head) : head_(head) {
        io_.read = Read;
        // Larger than any page file; each box's size is only checked against it.
        io_.sizeHint = static_cast<uint64_t>(kMaxPicturePixels) * 4;
        io_.persistent = AVIF_TRUE;
        io_.data = this;
    }
    FileHead(const FileHead&) = delete;
    FileHead& operator=(const FileHead&) = delete;
    avifIO* Io() { return &io_; }

private:
    static avifResult Read(avifIO* io, uint32_t readFlags, uint64_t offset, size_t size,
                           avifROData* out) {
        if (readFlags != 0) return AVIF_RESULT_IO_ERROR;
        const QByteArrayView head = static_cast<FileHead*>(io->data)->head_;
        const auto available = static_cast<uint64_t>(head.size());
        const uint64_t from = std::min(offset, available);
        out->data = reinterpret_cast<const uint8_t*>(head.data()) + from;
        out->size = static_cast<size_t>(std::min<uint64_t>(size, available - from));
        return AVIF_RESULT_OK;
    }
    QByteArrayView head_;
    avifIO io_{};
};

// A decoder over `bytes` (which must outlive it), or over the file head `head` when given,
// with its boxes parsed. libavif refuses a picture beyond the bounds itself before it
// allocates anything for it; metadata the page never shows is not read.
Result<Decoder> ParsedDecoder(QByteArrayView bytes, FileHead* head = nullptr) {
    Decoder decoder(avifDecoderCreate());
    if (!decoder) return Invalid(QStringLiteral("out of memory"), FailureKind::TooLarge);
    decoder->imageSizeLimit = static_cast<uint32_t>(kLimits.pixels);
    decoder->imageDimensionLimit = static_cast<uint32_t>(kLimits.side);
    decoder->maxThreads = 1;
    decoder->ignoreExif = AVIF_TRUE;
    decoder->ignoreXMP = AVIF_TRUE;
    if (head) {
        // Not owned by the decoder: it has no destroy function.
        avifDecoderSetIO(decoder.get(), head->Io());
    } else if (const avifResult set = avifDecoderSetIOMemory(
                   decoder.get(), reinterpret_cast<const uint8_t*>(bytes.data()),
                   static_cast<size_t>(bytes.size()));
               set != AVIF_RESULT_OK) {
        return Invalid(set, *decoder);
    }
    if (const avifResult parsed = avifDecoderParse(decoder.get()); parsed != AVIF_RESULT_OK)
        return Invalid(parsed, *decoder);
    return decoder;
}

// The EXIF Orientation value (1 to 8) that shows what the irot box (a turn anticlockwise by
// quarters) followed by the imir box (mode 0 swaps top and bottom, 1 left and right) show.
int Orientation(const avifImage& image) {
    const int angle = (image.transformFlags & AVIF_TRANSFORM_IROT) ? image.irot.angle % 4 : 0;
    const int mirror = (image.transformFlags & AVIF_TRANSFORM_IMIR) ? image.imir.mode : -1;
    // [quarters anticlockwise][no mirror, top to bottom, left to right]
    static constexpr int kOrientations[4][3] = {{1, 4, 2}, {8, 5, 7}, {3, 2, 4}, {6, 7, 5}};
    return kOrientations[angle][mirror < 0 ? 0 : (mirror == 0 ? 1 : 2)];
}

QSize StoredSize(const avifImage& image) {
    return {static_cast<int>(image.width), static_cast<int>(image.height)};
}

bool WithinPage(const avifImage& image) {
    return PictureSizeAcceptable(image.width, image.height, kLimits);
}

} // namespace

bool IsAvif(QByteArrayView head) {
    const avifROData data{reinterpret_cast<const uint8_t*>(head.data()),
                          static_cast<size_t>(head.size())};
    return avifPeekCompatibleFileType(&data);
}

QSize AvifHeaderSize(QByteArrayView head) {
    FileHead file(head);
    const Result<Decoder> decoder = ParsedDecoder(head, &file);
    if (!decoder || !WithinPage(*(*decoder)->image)) return {};
    const avifImage& image = *(*decoder)->image;
    return OrientedSize(StoredSize(image), Orientation(image));
}

Result<void> DecodeAvifFileRows(const QString& fileName, PictureRowSink& sink) {
    const Result<QByteArray> bytes = ReadPageFileBytes(fileName, QStringLiteral("AVIF"));
    if (!bytes) return bytes.error();
    const Result<Decoder> decoder = ParsedDecoder(*bytes);
    if (!decoder) return decoder.error();
    avifDecoder* d = decoder->get();
    if (!WithinPage(*d->image))
        return Invalid(QStringLiteral("%1 × %2 is larger than a page of its kind may be")
                           .arg(d->image->width)
                           .arg(d->image->height),
                       FailureKind::TooLarge);
    // The first frame only: a sequence shows as its first picture, as a printed page would.
    if (const avifResult next = avifDecoderNextImage(d); next != AVIF_RESULT_OK)
        return Invalid(next, *d);
    const avifImage& image = *d->image;
    if (!WithinPage(image))
        return Invalid(QStringLiteral("the frame is larger than a page"), FailureKind::TooLarge);
    QImage rgba(StoredSize(image), QImage::Format_RGBA8888);
    if (rgba.isNull()) return Invalid(QStringLiteral("out of memory"), FailureKind::TooLarge);
    avifRGBImage rgb;
    avifRGBImageSetDefaults(&rgb, &image);
    rgb.format = AVIF_RGB_FORMAT_RGBA;
    rgb.depth = 8;
    rgb.alphaPremultiplied = AVIF_FALSE;
    rgb.pixels = rgba.bits();
    rgb.rowBytes = static_cast<uint32_t>(rgba.bytesPerLine());
    if (const avifResult converted = avifImageYUVToRGB(&image, &rgb); converted != AVIF_RESULT_OK)
        return Invalid(converted, *d);
    return FeedRgbaPicture(rgba, RgbaAlpha::Straight, Orientation(image), sink);
}
