/*
 * Builds lossless AVIF and JPEG XL pages from QImages through libavif and libjxl, and rewrites the
 * picture size each file declares. AvifBytes turns every frame into a YUV image through AvifFrame
 * and hands them all to one encoder; AvifFrame also records the EXIF turn as irot and imir
 * transforms. JpegXlBytes feeds the frames to a libjxl encoder and drains its output into a
 * growing buffer. AvifClaiming patches the fields of every ispe box in place. JpegXlClaiming reads
 * past the codestream's size header with BitReader, then uses BitWriter to write a new large-form
 * header followed by the untouched remaining bits.
 */
#include "support/AvifJpegXlPictures.h"

#include <algorithm>
#include <avif/avif.h>
#include <jxl/encode.h>
#include <jxl/encode_cxx.h>
#include <memory>

namespace {

// Lets unique_ptr release an avifImage through libavif's own destroy call.
struct AvifImageDeleter {
    void operator()(avifImage* image) const { avifImageDestroy(image); }
};
struct AvifEncoderDeleter {
    void operator()(avifEncoder* encoder) const { avifEncoderDestroy(encoder); }
};
// Owns the encoder's output buffer and frees it on every return path; copying is deleted so the
// buffer is freed once.
struct AvifOutput {
    AvifOutput() = default;
    ~AvifOutput() { avifRWDataFree(&data); }
    AvifOutput(const AvifOutput&) = delete;
    AvifOutput& operator=(const AvifOutput&) = delete;
    avifRWData data = AVIF_DATA_EMPTY;
};

// EXIF orientation as irot (quarter turns anticlockwise) then imir (mode 0 swaps top and
// bottom, 1 left and right; -1 none).
struct AvifTurn {
    int quarters;
    int mirror;
};
// Indexed by orientation number; entry 0 is never read, because orientations outside 1 to 8 are
// looked up as 1.
constexpr AvifTurn kAvifTurns[9] = {{0, -1}, {0, -1}, {0, 1}, {2, -1}, {0, 0},
                                    {1, 0},  {3, -1}, {1, 1}, {1, -1}};

// Returns null when libavif cannot create the image or convert its pixels, which AvifBytes treats
// as a failed encode.
std::unique_ptr<avifImage, AvifImageDeleter> AvifFrame(const QImage& frame, int orientation) {
    QImage rgba = frame.convertToFormat(QImage::Format_RGBA8888);
    std::unique_ptr<avifImage, AvifImageDeleter> image(
        avifImageCreate(static_cast<uint32_t>(rgba.width()), static_cast<uint32_t>(rgba.height()),
                        8, AVIF_PIXEL_FORMAT_YUV444));
    if (!image) return nullptr;
    // The identity matrix at full range in 4:4:4 keeps every colour exactly.
    image->matrixCoefficients = AVIF_MATRIX_COEFFICIENTS_IDENTITY;
    image->yuvRange = AVIF_RANGE_FULL;
    avifRGBImage rgb;
    // Takes its layout defaults from the image before being pointed at rgba's bits, which stay
    // alive for the whole conversion.
    avifRGBImageSetDefaults(&rgb, image.get());
    rgb.format = AVIF_RGB_FORMAT_RGBA;
    rgb.depth = 8;
    rgb.pixels = rgba.bits();
    rgb.rowBytes = static_cast<uint32_t>(rgba.bytesPerLine());
    if (avifImageRGBToYUV(image.get(), &rgb) != AVIF_RESULT_OK) return nullptr;
    // An orientation outside 1 to 8 falls back to entry 1, which sets neither transform.
    const AvifTurn turn = kAvifTurns[orientation >= 1 && orientation <= 8 ? orientation : 1];
    if (turn.quarters != 0) {
        image->transformFlags |= AVIF_TRANSFORM_IROT;
        image->irot.angle = static_cast<uint8_t>(turn.quarters);
    }
    if (turn.mirror >= 0) {
        image->transformFlags |= AVIF_TRANSFORM_IMIR;
        image->imir.mode = static_cast<uint8_t>(turn.mirror);
    }
    return image;
}

// Bits read and written least significant first, as a JPEG XL codestream holds them.
class BitReader {
public:
    // Holds a reference, so the QByteArray must outlive the reader, and the caller must keep its
    // reads within the bytes.
    explicit BitReader(const QByteArray& bytes) : bytes_(bytes) {}
    // Puts the first bit read in bit 0 of the result; e.g. reading 3 bits at position 0 from the
    // byte 0b00000101 gives 5.
    quint32 Read(int count) {
        quint32 value = 0;
        for (int i = 0; i < count; ++i, ++at_) {
            const auto byte = static_cast<uchar>(bytes_[static_cast<qsizetype>(at_ / 8)]);
            value |= static_cast<quint32>((byte >> (at_ % 8)) & 1) << i;
        }
        return value;
    }
    qint64 At() const { return at_; }

private:
    const QByteArray& bytes_;
    qint64 at_ = 0;
};

class BitWriter {
public:
    // Appends a zero byte whenever the position reaches a byte boundary, then sets bits of that
    // last byte from the lowest up, so the final byte ends zero-padded.
    void Write(quint32 value, int count) {
        for (int i = 0; i < count; ++i, ++at_) {
            if (at_ % 8 == 0) bytes.append('\0');
            if ((value >> i) & 1) bytes.back() = static_cast<char>(bytes.back() | (1 << (at_ % 8)));
        }
    }
    QByteArray bytes;

private:
    qint64 at_ = 0;
};

// A size header's length field: a selector among 9, 13, 18 or 30 bits of value - 1.
void SkipSizeField(BitReader& reader) {
    static constexpr int kBits[4] = {9, 13, 18, 30};
    // The 2-bit selector picks the length of the field that follows; e.g. selector 3 skips 30
    // bits.
    reader.Read(kBits[reader.Read(2)]);
}

} // namespace

bool AvifCanEncode() {
    // True only when automatic codec choice can name a codec able to encode.
    return avifCodecName(AVIF_CODEC_CHOICE_AUTO, AVIF_CODEC_FLAG_CAN_ENCODE) != nullptr;
}

QByteArray AvifBytes(const std::vector<QImage>& frames, int orientation) {
    if (frames.empty() || !AvifCanEncode()) return {};
    std::unique_ptr<avifEncoder, AvifEncoderDeleter> encoder(avifEncoderCreate());
    if (!encoder) return {};
    // Lossless quantizers for colour and alpha keep the pixels exact; a timescale of 10 with a
    // duration of 1 per added frame gives each frame a tenth of a second.
    encoder->speed = AVIF_SPEED_FASTEST;
    encoder->minQuantizer = encoder->maxQuantizer = AVIF_QUANTIZER_LOSSLESS;
    encoder->minQuantizerAlpha = encoder->maxQuantizerAlpha = AVIF_QUANTIZER_LOSSLESS;
    encoder->timescale = 10;
    // A single frame is flagged so that libavif writes a still image rather than a one-frame
    // sequence.
    const avifAddImageFlags flags =
        frames.size() == 1 ? AVIF_ADD_IMAGE_FLAG_SINGLE : AVIF_ADD_IMAGE_FLAG_NONE;
    for (const QImage& frame : frames) {
        const auto image = AvifFrame(frame, orientation);
        // A frame that fails to convert or to be added ends the whole encode with an empty result.
        if (!image || avifEncoderAddImage(encoder.get(), image.get(), 1, flags) != AVIF_RESULT_OK)
            return {};
    }
    AvifOutput output;
    if (avifEncoderFinish(encoder.get(), &output.data) != AVIF_RESULT_OK) return {};
    return QByteArray(reinterpret_cast<const char*>(output.data.data),
                      static_cast<qsizetype>(output.data.size));
}

QByteArray JpegXlBytes(const std::vector<QImage>& frames, int orientation) {
    if (frames.empty()) return {};
    const JxlEncoderPtr encoder = JxlEncoderMake(nullptr);
    // Without a container the output is a bare codestream, the form JpegXlClaiming expects.
    if (!encoder || JxlEncoderUseContainer(encoder.get(), JXL_FALSE) != JXL_ENC_SUCCESS) return {};
    JxlBasicInfo info;
    JxlEncoderInitBasicInfo(&info);
    info.xsize = static_cast<uint32_t>(frames.front().width());
    info.ysize = static_cast<uint32_t>(frames.front().height());
    info.bits_per_sample = 8;
    info.num_color_channels = 3;
    // Alpha only for a picture that has it, as most files are written.
    const bool alpha = frames.front().hasAlphaChannel();
    info.alpha_bits = alpha ? 8 : 0;
    info.num_extra_channels = alpha ? 1 : 0;
    info.uses_original_profile = JXL_TRUE; // lossless
    info.orientation = static_cast<JxlOrientation>(orientation);
    if (frames.size() > 1) {
        info.have_animation = JXL_TRUE;
        // Ten ticks per second, with each frame header's duration of 1, gives a tenth of a second
        // per frame.
        info.animation.tps_numerator = 10;
        info.animation.tps_denominator = 1;
    }
    JxlColorEncoding colour;
    JxlColorEncodingSetToSRGB(&colour, JXL_FALSE);
    if (JxlEncoderSetBasicInfo(encoder.get(), &info) != JXL_ENC_SUCCESS ||
        JxlEncoderSetColorEncoding(encoder.get(), &colour) != JXL_ENC_SUCCESS)
        return {};
    JxlEncoderFrameSettings* settings = JxlEncoderFrameSettingsCreate(encoder.get(), nullptr);
    if (!settings || JxlEncoderSetFrameLossless(settings, JXL_TRUE) != JXL_ENC_SUCCESS) return {};
    // A QImage's rows start on four-byte boundaries.
    const JxlPixelFormat format{alpha ? 4u : 3u, JXL_TYPE_UINT8, JXL_NATIVE_ENDIAN, 4};
    for (const QImage& frame : frames) {
        const QImage rgba =
            frame.convertToFormat(alpha ? QImage::Format_RGBA8888 : QImage::Format_RGB888);
        if (info.have_animation) {
            JxlFrameHeader header;
            JxlEncoderInitFrameHeader(&header);
            header.duration = 1;
            if (JxlEncoderSetFrameHeader(settings, &header) != JXL_ENC_SUCCESS) return {};
        }
        if (JxlEncoderAddImageFrame(settings, &format, rgba.constBits(),
                                    static_cast<size_t>(rgba.sizeInBytes())) != JXL_ENC_SUCCESS)
            return {};
    }
    // Closing the input before draining tells the encoder that no more frames follow.
    JxlEncoderCloseInput(encoder.get());
    QByteArray bytes(4096, '\0');
    size_t written = 0;
    // Starts with 4096 bytes and doubles on NEED_MORE_OUTPUT, resuming at `written`; e.g. a
    // 10000-byte stream fills 4096, then 8192, then finishes inside 16384 and is cut to 10000.
    for (;;) {
        auto* next = reinterpret_cast<uint8_t*>(bytes.data()) + written;
        size_t room = static_cast<size_t>(bytes.size()) - written;
        const JxlEncoderStatus status = JxlEncoderProcessOutput(encoder.get(), &next, &room);
        // The encoder has advanced `next` past what it wrote, so its distance from the buffer
        // start is the running total.
        written = static_cast<size_t>(next - reinterpret_cast<uint8_t*>(bytes.data()));
        if (status == JXL_ENC_SUCCESS) break;
        if (status != JXL_ENC_NEED_MORE_OUTPUT) return {};
        bytes.resize(bytes.size() * 2);
    }
    bytes.resize(static_cast<qsizetype>(written));
    return bytes;
}

QByteArray AvifClaiming(QByteArray avif, quint32 width, quint32 height) {
    // Box type, then a version and flags, then the width and height, big-endian.
    for (qsizetype at = avif.indexOf("ispe"); at >= 0; at = avif.indexOf("ispe", at + 4)) {
        // A match too near the end to hold both fields gives an empty result instead of a write
        // past the end.
        if (at + 16 > avif.size()) return {};
        for (int i = 0; i < 4; ++i) {
            // Shifts of 24, 16, 8 and 0 store the most significant byte first; e.g. a width of
            // 0x00010000 becomes the bytes 00 01 00 00.
            avif[at + 8 + i] = static_cast<char>((width >> (24 - 8 * i)) & 0xff);
            avif[at + 12 + i] = static_cast<char>((height >> (24 - 8 * i)) & 0xff);
        }
    }
    return avif;
}

QByteArray JpegXlClaiming(const QByteArray& jxl, quint32 width, quint32 height) {
    // Only a codestream that begins with these two signature bytes is handled; its size header
    // starts right after them.
    if (!jxl.startsWith("\xff\x0a")) return {};
    const QByteArray body = jxl.mid(2);
    // The size header: a "small" bit, then the height (five bits of eighths when small), a
    // ratio of three bits, and the width only when the ratio is 0.
    BitReader reader(body);
    // Reading only serves to advance past the header, whatever its form, so that reader.At() then
    // marks where the remaining bits begin.
    const bool small = reader.Read(1) != 0;
    if (small)
        reader.Read(5);
    else
        SkipSizeField(reader);
    // A ratio of 0 means the width is stored explicitly, so only then is a second field skipped.
    if (reader.Read(3) == 0) {
        if (small)
            reader.Read(5);
        else
            SkipSizeField(reader);
    }
    // Written back large, 30-bit fields, with the width given.
    BitWriter writer;
    // Written as: not small, selector 3 with a 30-bit height - 1, ratio 0 so an explicit width
    // follows, then selector 3 with a 30-bit width - 1; e.g. a height of 60 is stored as 59.
    writer.Write(0, 1);
    writer.Write(3, 2);
    writer.Write(height - 1, 30);
    writer.Write(0, 3);
    writer.Write(3, 2);
    writer.Write(width - 1, 30);
    // Copies the remaining bits, padding of the last source byte included, in chunks of at most 24
    // so they fit one Read, shifted to follow the new header bit for bit.
    for (qint64 left = body.size() * 8 - reader.At(); left > 0; left -= 24) {
        const int count = static_cast<int>(std::min<qint64>(left, 24));
        writer.Write(reader.Read(count), count);
    }
    return QByteArray("\xff\x0a") + writer.bytes;
}
