#include "imaging/BmpCompleteness.h"

#include "imaging/PictureBounds.h"

#include <QByteArray>
#include <QFile>
#include <cstdlib>
#include <optional>

namespace {

quint32 LittleEndian(const QByteArray& bytes, int at, int size) {
    quint32 value = 0;
    for (int i = size - 1; i >= 0; --i)
        value = (value << 8) | static_cast<unsigned char>(bytes[at + i]);
    return value;
}

struct Layout {
    long long pixelsAt = 0, width = 0, height = 0, bits = 0;
    bool compressed = false;
};

// The file header and either the old 12-byte core header or the 40-byte (or later) one.
std::optional<Layout> ReadLayout(const QByteArray& header) {
    if (header.size() < 26) return std::nullopt;
    Layout l;
    l.pixelsAt = LittleEndian(header, 10, 4);
    if (LittleEndian(header, 14, 4) == 12) {
        l.width = LittleEndian(header, 18, 2);
        l.height = LittleEndian(header, 20, 2);
        l.bits = LittleEndian(header, 24, 2);
        return l;
    }
    if (header.size() < 34) return std::nullopt;
    l.width = static_cast<qint32>(LittleEndian(header, 18, 4));
    l.height = std::llabs(static_cast<qint32>(LittleEndian(header, 22, 4)));
    l.bits = LittleEndian(header, 28, 2);
    const quint32 compression = LittleEndian(header, 30, 4);
    l.compressed = compression != 0 && compression != 3 && compression != 6; // RGB, bit fields
    return l;
}

} // namespace

bool BmpHoldsItsPixels(const QString& fileName) {
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly)) return false;
    const std::optional<Layout> l = ReadLayout(file.read(34));
    // Sizes beyond the picture bounds are refused by the loader before any pixel is read.
    if (!l || l->compressed || l->bits <= 0 || l->bits > 64 ||
        !PictureSizeAcceptable(l->width, l->height))
        return true;
    const long long rowBytes = (l->width * l->bits + 31) / 32 * 4;
    return file.size() >= l->pixelsAt + rowBytes * l->height;
}
