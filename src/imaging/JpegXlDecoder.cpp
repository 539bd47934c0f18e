#include "imaging/JpegXlDecoder.h"

#include "imaging/PageFileBytes.h"
#include "imaging/PictureBounds.h"
#include "imaging/RgbaPictureRows.h"

#include <QImage>
#include <jxl/decode.h>
#include <jxl/decode_cxx.h>
#include <optional>

namespace {

// libjxl makes the whole picture at full size before a row can be handed on, and holds its own
// planes beside it: such pages keep to the tighter bound of pages that only decode whole.
constexpr PictureLimits kLimits = kWholePageLimits;

// Damaged unless said otherwise: a refusal of the size is TooLarge.
Failure Invalid(const QString& why, FailureKind kind = FailureKind::Damaged) {
    return Failure{kind, QStringLiteral("Invalid JPEG XL image: %1").arg(why)};
}

Failure Invalid(JxlDecoderStatus status) {
    switch (status) {
    case JXL_DEC_ERROR:
        return Invalid(QStringLiteral("damaged data"));
    case JXL_DEC_NEED_MORE_INPUT:
        return Invalid(QStringLiteral("the file ends early"));
    case JXL_DEC_SUCCESS:
        return Invalid(QStringLiteral("the file holds no picture"));
    default:
        return Invalid(QStringLiteral("decoder status %1").arg(static_cast<int>(status)));
    }
}

// A decoder over all of `bytes` (which must outlive it), reporting `events`. The decoder
// turns the picture as its orientation field says, and gives the turned size in the basic
// information.
Result<JxlDecoderPtr> StartedDecoder(QByteArrayView bytes, int events) {
    JxlDecoderPtr decoder = JxlDecoderMake(nullptr);
    if (!decoder) return Invalid(QStringLiteral("out of memory"), FailureKind::TooLarge);
    if (JxlDecoderSubscribeEvents(decoder.get(), events) != JXL_DEC_SUCCESS ||
        JxlDecoderSetInput(decoder.get(), reinterpret_cast<const uint8_t*>(bytes.data()),
                           static_cast<size_t>(bytes.size())) != JXL_DEC_SUCCESS)
        return Invalid(QStringLiteral("the decoder cannot be set up"));
    JxlDecoderCloseInput(decoder.get());
    return decoder;
}

Result<JxlBasicInfo> BasicInfo(JxlDecoder* decoder) {
    JxlBasicInfo info;
    if (JxlDecoderGetBasicInfo(decoder, &info) != JXL_DEC_SUCCESS)
        return Invalid(QStringLiteral("the header cannot be read"));
    if (!PictureSizeAcceptable(info.xsize, info.ysize, kLimits))
        return Invalid(QStringLiteral("%1 × %2 is larger than a page of its kind may be")
                           .arg(info.xsize)
                           .arg(info.ysize),
                       FailureKind::TooLarge);
    return info;
}

// Sets `rgba` up as the decoder's output: 8-bit R, G, B, A bytes per pixel, rows packed.
Result<void> SetOutput(JxlDecoder* decoder, const JxlBasicInfo& info, QImage& rgba) {
    rgba =
        QImage(static_cast<int>(info.xsize), static_cast<int>(info.ysize), QImage::Format_RGBA8888);
    if (rgba.isNull()) return Invalid(QStringLiteral("out of memory"), FailureKind::TooLarge);
    const JxlPixelFormat format{4, JXL_TYPE_UINT8, JXL_NATIVE_ENDIAN, 0};
    size_t needed = 0;
    if (JxlDecoderImageOutBufferSize(decoder, &format, &needed) != JXL_DEC_SUCCESS ||
        needed != static_cast<size_t>(rgba.sizeInBytes()) ||
        JxlDecoderSetImageOutBuffer(decoder, &format, rgba.bits(), needed) != JXL_DEC_SUCCESS)
        return Invalid(QStringLiteral("the picture's size does not match its header"));
    return {};
}

} // namespace

bool IsJpegXl(QByteArrayView head) {
    const JxlSignature signature = JxlSignatureCheck(reinterpret_cast<const uint8_t*>(head.data()),
                                                     static_cast<size_t>(head.size()));
    return signature == JXL_SIG_CODESTREAM || signature == JXL_SIG_CONTAINER;
}

QSize JpegXlHeaderSize(QByteArrayView head) {
    const Result<JxlDecoderPtr> decoder = StartedDecoder(head, JXL_DEC_BASIC_INFO);
    if (!decoder || JxlDecoderProcessInput(decoder->get()) != JXL_DEC_BASIC_INFO) return {};
    const Result<JxlBasicInfo> info = BasicInfo(decoder->get());
    if (!info) return {};
    return {static_cast<int>(info->xsize), static_cast<int>(info->ysize)};
}

Result<void> DecodeJpegXlFileRows(const QString& fileName, PictureRowSink& sink) {
    const Result<QByteArray> bytes = ReadPageFileBytes(fileName, QStringLiteral("JPEG XL"));
    if (!bytes) return bytes.error();
    const Result<JxlDecoderPtr> started =
        StartedDecoder(*bytes, JXL_DEC_BASIC_INFO | JXL_DEC_FULL_IMAGE);
    if (!started) return started.error();
    JxlDecoder* decoder = started->get();
    std::optional<JxlBasicInfo> info;
    QImage rgba;
    // Each event comes once: the header, the request for the buffer, the first whole frame
    // (an animation's frames are composed into pictures, the first of which is the page).
    for (;;) {
        const JxlDecoderStatus status = JxlDecoderProcessInput(decoder);
        if (status == JXL_DEC_BASIC_INFO && !info) {
            Result<JxlBasicInfo> read = BasicInfo(decoder);
            if (!read) return read.error();
            info = *read;
        } else if (status == JXL_DEC_NEED_IMAGE_OUT_BUFFER && info && rgba.isNull()) {
            if (Result<void> set = SetOutput(decoder, *info, rgba); !set) return set;
        } else if (status == JXL_DEC_FULL_IMAGE && !rgba.isNull()) {
            break;
        } else {
            return Invalid(status);
        }
    }
    return FeedRgbaPicture(
        rgba, info->alpha_premultiplied ? RgbaAlpha::Premultiplied : RgbaAlpha::Straight, 1, sink);
}
