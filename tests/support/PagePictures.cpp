/*
 * Encodes test pages in several formats from QImages: Qt's writers for JPEG, PNG and BMP, libwebp
 * for still and animated WebP, a hand-written two-colour GIF encoder, and the AVIF and JPEG XL
 * helpers. ClaimingPage patches the size fields of a small encoded page so its header claims
 * another size, and WithExifOrientation splices an Exif segment into a JPEG. The functions that
 * take a type give an empty array for a type they do not handle.
 */
#include "support/PagePictures.h"

#include "support/AvifJpegXlPictures.h"

#include <QBuffer>
#include <vector>
#include <webp/encode.h>
#include <webp/mux.h>
#include <zlib.h>

namespace {

QByteArray QtBytes(const QImage& image, const char* format) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    if (!image.save(&buffer, format, 95)) return {};
    return bytes;
}

QByteArray WebPBytes(const QImage& image) {
    // Lossless WebP is read from the BGRA rows that a 32-bit ARGB QImage holds in memory on
    // little-endian machines, with the row stride passed as given.
    const QImage argb = image.convertToFormat(QImage::Format_ARGB32);
    uint8_t* out = nullptr;
    const size_t size = WebPEncodeLosslessBGRA(argb.constBits(), argb.width(), argb.height(),
                                               static_cast<int>(argb.bytesPerLine()), &out);
    QByteArray bytes(reinterpret_cast<const char*>(out), static_cast<qsizetype>(size));
    WebPFree(out);
    return bytes;
}

void Put16(QByteArray& bytes, int value) {
    bytes.append(static_cast<char>(value & 0xff));
    bytes.append(static_cast<char>((value >> 8) & 0xff));
}

// LZW codes of 3 bits for a two-colour palette, a clear code before every second pixel so
// the code size never grows: larger than real GIF data, and simple enough to be plainly right.
QByteArray GifPixels(const std::vector<int>& indexes) {
    constexpr int kClear = 4, kEnd = 5;
    std::vector<int> codes;
    for (size_t i = 0; i < indexes.size(); ++i) {
        // For pixels 0, 1, 1 the codes come out as 4 0 1 4 1 5.
        if (i % 2 == 0) codes.push_back(kClear);
        codes.push_back(indexes[i]);
    }
    codes.push_back(kEnd);
    QByteArray packed;
    unsigned bits = 0, count = 0;
    for (int code : codes) {
        // Codes are packed low bits first, three bits each: 4, 0 and 1 fill bits 0 to 8, so the
        // first byte is 0x44 and one bit of the third code carries over.
        bits |= static_cast<unsigned>(code) << count;
        count += 3;
        while (count >= 8) {
            packed.append(static_cast<char>(bits & 0xff));
            bits >>= 8;
            count -= 8;
        }
    }
    if (count > 0) packed.append(static_cast<char>(bits & 0xff));
    QByteArray blocks;
    blocks.append(char(2)); // the minimum code size
    // Sub-blocks hold at most 255 bytes, each led by its length, and a zero-length block ends the
    // data: 300 packed bytes go as a block of 255 and one of 45.
    for (qsizetype at = 0; at < packed.size(); at += 255) {
        const QByteArray block = packed.mid(at, 255);
        blocks.append(static_cast<char>(block.size()));
        blocks.append(block);
    }
    blocks.append(char(0));
    return blocks;
}

// A graphic control extension: index 1 transparent or not, and the frame's delay.
QByteArray GifControl(bool secondTransparent) {
    QByteArray control("\x21\xf9\x04", 3);
    control.append(static_cast<char>(secondTransparent ? 0x01 : 0x00));
    // The delay of 10 is in hundredths of a second; index 1 is named as the transparent one even
    // when the flag leaves transparency off.
    Put16(control, 10);
    control.append(char(1)); // the transparent index
    control.append(char(0));
    return control;
}

QByteArray GifFrame(const QImage& image, int declaredWidth, int declaredHeight, QColor colour) {
    std::vector<int> indexes;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            indexes.push_back(image.pixelColor(x, y) == colour ? 0 : 1);
    // The descriptor sits at the origin with the declared size, whatever the picture's own size,
    // and has no local palette; the pixel data still covers only the picture's own pixels.
    QByteArray frame(",");
    Put16(frame, 0);
    Put16(frame, 0);
    Put16(frame, declaredWidth);
    Put16(frame, declaredHeight);
    frame.append(char(0));
    frame.append(GifPixels(indexes));
    return frame;
}

// `image` in two colours, the one at its centre as palette index 0, black as index 1 (made
// transparent when asked); `next`, when given, a second frame.
QByteArray GifBytes(const QImage& image, int declaredWidth, int declaredHeight,
                    bool blackTransparent = false, const QImage* next = nullptr) {
    const QColor colour = image.pixelColor(image.width() / 2, image.height() / 2);
    QByteArray bytes("GIF89a");
    Put16(bytes, declaredWidth);
    Put16(bytes, declaredHeight);
    bytes.append(char(0x80)); // a global palette of two colours
    bytes.append(char(0));
    bytes.append(char(0));
    for (QColor c : {colour, QColor(Qt::black)}) {
        bytes.append(static_cast<char>(c.red()));
        bytes.append(static_cast<char>(c.green()));
        bytes.append(static_cast<char>(c.blue()));
    }
    if (blackTransparent || next) bytes.append(GifControl(blackTransparent));
    bytes.append(GifFrame(image, declaredWidth, declaredHeight, colour));
    if (next) {
        // The second frame all black: index 1, opaque.
        bytes.append(GifControl(false));
        bytes.append(GifFrame(*next, declaredWidth, declaredHeight, colour));
    }
    bytes.append(';');
    return bytes;
}

void Put32BigEndian(QByteArray& bytes, qsizetype at, quint32 value) {
    for (int i = 0; i < 4; ++i)
        bytes[at + i] = static_cast<char>((value >> (24 - 8 * i)) & 0xff);
}

} // namespace

QByteArray PageBytes(const QImage& image, const QByteArray& type) {
    if (type == "jpg") return QtBytes(image, "JPG");
    if (type == "png") return QtBytes(image, "PNG");
    if (type == "bmp") return QtBytes(image, "BMP");
    if (type == "webp") return WebPBytes(image);
    if (type == "gif") return GifBytes(image, image.width(), image.height());
    if (type == "avif") return AvifBytes({image});
    if (type == "jxl") return JpegXlBytes({image});
    return {};
}

QByteArray SolidPageBytes(int width, int height, QColor colour, const QByteArray& type) {
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(colour);
    return PageBytes(image, type);
}

QByteArray ClaimingPage(const QByteArray& type, int width, int height) {
    QImage small(8, 8, QImage::Format_RGB32);
    small.fill(Qt::gray);
    // The 8 × 8 grey picture is encoded as it is and only its header claims width × height; GIF
    // writes the claim straight into its screen and frame descriptors.
    if (type == "gif") return GifBytes(small, width, height);
    if (type == "avif") return AvifClaiming(PageBytes(small, type), width, height);
    if (type == "jxl") return JpegXlClaiming(PageBytes(small, type), width, height);
    QByteArray bytes = PageBytes(small, type);
    if (type == "png-interlaced") bytes = PageBytes(small, "png");
    if (type == "png" || type == "png-interlaced") {
        // The header chunk: length, "IHDR", width, height at 16, interlace method at 28, its
        // checksum at 29.
        Put32BigEndian(bytes, 16, static_cast<quint32>(width));
        Put32BigEndian(bytes, 20, static_cast<quint32>(height));
        if (type == "png-interlaced") bytes[28] = char(1);
        const auto* chunk = reinterpret_cast<const Bytef*>(bytes.constData() + 12);
        // The CRC covers the chunk type and its 13 data bytes, 17 bytes from offset 12, so it is
        // recomputed after the size and interlace bytes change.
        Put32BigEndian(bytes, 29, static_cast<quint32>(crc32(0, chunk, 17)));
        return bytes;
    }
    // Only a lossless VP8L stream is patched; WebP in any other form falls through to the empty
    // result.
    if (type == "webp" && bytes.mid(12, 4) == "VP8L") {
        // After the signature byte: 14 bits width - 1, 14 bits height - 1, alpha, version.
        const quint32 packed = static_cast<quint32>(width - 1) |
                               (static_cast<quint32>(height - 1) << 14) |
                               (static_cast<quint32>(static_cast<uchar>(bytes[24]) >> 4) << 28);
        for (int i = 0; i < 4; ++i)
            bytes[21 + i] = static_cast<char>((packed >> (8 * i)) & 0xff);
        return bytes;
    }
    return {};
}

QByteArray WithExifOrientation(const QByteArray& jpeg, int orientation, bool bigEndian) {
    // Writes `size` bytes in the chosen order: 42 in two bytes is 2A 00 for "II" and 00 2A for
    // "MM".
    auto put = [bigEndian](QByteArray& to, quint32 value, int size) {
        for (int i = 0; i < size; ++i) {
            const int shift = 8 * (bigEndian ? size - 1 - i : i);
            to.append(static_cast<char>((value >> shift) & 0xff));
        }
    };
    QByteArray tiff(bigEndian ? "MM" : "II");
    put(tiff, 42, 2);
    put(tiff, 8, 4); // the first directory right after this header
    put(tiff, 1, 2); // one entry
    put(tiff, 0x0112, 2);
    put(tiff, 3, 2); // SHORT
    put(tiff, 1, 4);
    put(tiff, static_cast<quint32>(orientation), 2);
    put(tiff, 0, 2); // the rest of the value's four bytes
    put(tiff, 0, 4); // no next directory
    QByteArray segment("\xff\xe1", 2);
    // The length counts its own two bytes, the six of "Exif\0\0" and the TIFF block: 2 + 6 + 26 =
    // 34 for this one-entry directory.
    const int length = 2 + 6 + static_cast<int>(tiff.size());
    segment.append(static_cast<char>(length >> 8));
    segment.append(static_cast<char>(length & 0xff));
    segment.append(QByteArray("Exif\0\0", 6));
    segment.append(tiff);
    return jpeg.left(2) + segment + jpeg.mid(2);
}

QByteArray HalfTransparentPageBytes(int width, int height, QColor colour, const QByteArray& type) {
    QImage image(width, height, QImage::Format_ARGB32);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            image.setPixel(x, y, x < width / 2 ? qRgba(0, 0, 0, 0) : colour.rgba());
    // Converted to RGB32, the transparent half is black, which is index 1 and is marked
    // transparent by the control extension.
    if (type == "gif") {
        QImage opaque = image.convertToFormat(QImage::Format_RGB32);
        return GifBytes(opaque, width, height, true);
    }
    return PageBytes(image, type);
}

QByteArray AnimatedPageBytes(int width, int height, QColor first, QColor second,
                             const QByteArray& type) {
    QImage one(width, height, QImage::Format_ARGB32), two(width, height, QImage::Format_ARGB32);
    one.fill(first);
    two.fill(second);
    if (type == "gif") {
        // The GIF writer here knows two colours: the centre's and black.
        if (second != QColor(Qt::black)) return {};
        QImage opaqueOne = one.convertToFormat(QImage::Format_RGB32);
        QImage opaqueTwo = two.convertToFormat(QImage::Format_RGB32);
        return GifBytes(opaqueOne, width, height, false, &opaqueTwo);
    }
    if (type == "avif") return AvifBytes({one, two});
    if (type == "jxl") return JpegXlBytes({one, two});
    if (type != "webp") return {};
    WebPAnimEncoderOptions options;
    if (!WebPAnimEncoderOptionsInit(&options)) return {};
    WebPAnimEncoder* encoder = WebPAnimEncoderNew(width, height, &options);
    if (!encoder) return {};
    WebPConfig config;
    WebPConfigInit(&config);
    config.lossless = 1;
    bool ok = true;
    int timestamp = 0;
    for (const QImage* frame : {&one, &two}) {
        WebPPicture picture;
        WebPPictureInit(&picture);
        picture.use_argb = 1;
        picture.width = width;
        picture.height = height;
        // Each frame is imported from the QImage's BGRA bytes and added at its timestamp; after a
        // failure ok stays false and later frames are skipped, but each picture is still freed.
        ok = ok &&
             WebPPictureImportBGRA(&picture, frame->constBits(),
                                   static_cast<int>(frame->bytesPerLine())) &&
             WebPAnimEncoderAdd(encoder, &picture, timestamp, &config);
        WebPPictureFree(&picture);
        timestamp += 100;
    }
    ok = ok && WebPAnimEncoderAdd(encoder, nullptr, timestamp, nullptr);
    WebPData data;
    WebPDataInit(&data);
    ok = ok && WebPAnimEncoderAssemble(encoder, &data);
    QByteArray bytes;
    if (ok)
        bytes = QByteArray(reinterpret_cast<const char*>(data.bytes),
                           static_cast<qsizetype>(data.size));
    // The data and the encoder are released either way; the result stays empty on any failure.
    WebPDataClear(&data);
    WebPAnimEncoderDelete(encoder);
    return bytes;
}
