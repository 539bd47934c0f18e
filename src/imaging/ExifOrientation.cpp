#include "imaging/ExifOrientation.h"

#include <QtGlobal>
#include <algorithm>

namespace {

constexpr int kOrientationTag = 0x0112;
constexpr int kTiffShort = 3;

// The bytes of an EXIF segment's TIFF block, read in the block's own byte order.
class TiffBytes {
public:
    TiffBytes(QByteArrayView bytes, bool bigEndian) : bytes_(bytes), bigEndian_(bigEndian) {}
    qsizetype Size() const { return bytes_.size(); }
    // The caller has checked that `at` + size is within the block.
    quint32 Read(qsizetype at, int size) const {
        quint32 value = 0;
        for (int i = 0; i < size; ++i) {
            const quint32 byte = static_cast<uchar>(bytes_[at + (bigEndian_ ? i : size - 1 - i)]);
            value = (value << 8) | byte;
        }
        return value;
    }

private:
    QByteArrayView bytes_;
    bool bigEndian_;
};

// The tag from the first directory (IFD0) of the TIFF block, where the main picture's tags are.
int OrientationInTiff(QByteArrayView tiff) {
    if (tiff.size() < 8) return 1;
    bool bigEndian = false;
    if (tiff.first(2) == QByteArrayView("MM"))
        bigEndian = true;
    else if (tiff.first(2) != QByteArrayView("II"))
        return 1;
    const TiffBytes bytes(tiff, bigEndian);
    if (bytes.Read(2, 2) != 42) return 1;
    const qsizetype directory = bytes.Read(4, 4);
    if (directory < 8 || directory > bytes.Size() - 2) return 1;
    const qsizetype entries = bytes.Read(directory, 2);
    for (qsizetype i = 0; i < entries; ++i) {
        // Entries are 12 bytes: tag, type, count, then the value itself when it fits in four.
        const qsizetype entry = directory + 2 + 12 * i;
        if (entry > bytes.Size() - 12) return 1;
        if (bytes.Read(entry, 2) != kOrientationTag) continue;
        if (bytes.Read(entry + 2, 2) != kTiffShort || bytes.Read(entry + 4, 4) < 1) return 1;
        const quint32 value = bytes.Read(entry + 8, 2);
        return value >= 1 && value <= 8 ? static_cast<int>(value) : 1;
    }
    return 1;
}

} // namespace

int JpegOrientation(QByteArrayView head) {
    auto byte = [&](qsizetype at) { return static_cast<uchar>(head[at]); };
    if (head.size() < 4 || byte(0) != 0xFF || byte(1) != 0xD8) return 1;
    qsizetype at = 2;
    while (at + 1 < head.size()) {
        if (byte(at) != 0xFF) return 1;
        const uchar marker = byte(at + 1);
        if (marker == 0xFF) { // fill byte before a marker
            ++at;
            continue;
        }
        at += 2;
        // Markers without a length: TEM and the restart markers.
        if (marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7)) continue;
        // The scan starts (or the picture ends): the header segments are over.
        if (marker == 0xDA || marker == 0xD9) return 1;
        if (at + 2 > head.size()) return 1;
        const qsizetype length = (byte(at) << 8) | byte(at + 1);
        if (length < 2) return 1;
        const QByteArrayView segment = head.sliced(at + 2, std::min(length, head.size() - at) - 2);
        if (marker == 0xE1 && segment.size() >= 6 &&
            segment.first(6) == QByteArrayView("Exif\0\0", 6))
            return OrientationInTiff(segment.sliced(6));
        at += length;
    }
    return 1;
}
