#include "support/PagePictures.h"

#include <QBuffer>
#include <vector>
#include <webp/encode.h>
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
        if (i % 2 == 0) codes.push_back(kClear);
        codes.push_back(indexes[i]);
    }
    codes.push_back(kEnd);
    QByteArray packed;
    unsigned bits = 0, count = 0;
    for (int code : codes) {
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
    for (qsizetype at = 0; at < packed.size(); at += 255) {
        const QByteArray block = packed.mid(at, 255);
        blocks.append(static_cast<char>(block.size()));
        blocks.append(block);
    }
    blocks.append(char(0));
    return blocks;
}

QByteArray GifBytes(const QImage& image, int declaredWidth, int declaredHeight) {
    const QColor colour = image.pixelColor(image.width() / 2, image.height() / 2);
    std::vector<int> indexes;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            indexes.push_back(image.pixelColor(x, y) == colour ? 0 : 1);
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
    bytes.append(',');
    Put16(bytes, 0);
    Put16(bytes, 0);
    Put16(bytes, declaredWidth);
    Put16(bytes, declaredHeight);
    bytes.append(char(0));
    bytes.append(GifPixels(indexes));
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
    if (type == "gif") return GifBytes(small, width, height);
    QByteArray bytes = PageBytes(small, type);
    if (type == "png") {
        // The header chunk: length, "IHDR", width, height at 16, its checksum at 29.
        Put32BigEndian(bytes, 16, static_cast<quint32>(width));
        Put32BigEndian(bytes, 20, static_cast<quint32>(height));
        const auto* chunk = reinterpret_cast<const Bytef*>(bytes.constData() + 12);
        Put32BigEndian(bytes, 29, static_cast<quint32>(crc32(0, chunk, 17)));
        return bytes;
    }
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
