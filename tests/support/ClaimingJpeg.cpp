/*
 * Makes small JPEGs with Qt's writer and then edits their bytes: ClaimSize overwrites the height
 * and width of the first frame header it finds, ClaimingJpeg encodes a plain grey 16 × 16 picture
 * and passes it through ClaimSize, and JpegWithScans starts from a progressive grey one of those
 * and copies its last scan.
 */
#include "support/ClaimingJpeg.h"

#include <QBuffer>
#include <QImage>
#include <QImageWriter>

bool ClaimSize(QByteArray& jpeg, int width, int height) {
    // The loop stops early enough that the marker and every field up to the width's low byte at i
    // + 8 lie inside the array.
    for (qsizetype i = 0; i + 9 < jpeg.size(); ++i) {
        if (jpeg[i] != '\xFF' || (jpeg[i + 1] != '\xC0' && jpeg[i + 1] != '\xC2')) continue;
        // FF Cx, length (2), precision (1), height (2), width (2)
        jpeg[i + 5] = char(height >> 8);
        jpeg[i + 6] = char(height & 0xFF);
        jpeg[i + 7] = char(width >> 8);
        jpeg[i + 8] = char(width & 0xFF);
        return true;
    }
    return false;
}

QByteArray ClaimingJpeg(int width, int height, bool progressive, bool grey) {
    QImage image(16, 16, grey ? QImage::Format_Grayscale8 : QImage::Format_RGB32);
    image.fill(Qt::gray);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "jpeg");
    writer.setProgressiveScanWrite(progressive);
    if (!writer.write(image) || !ClaimSize(bytes, width, height)) return {};
    return bytes;
}

QByteArray JpegWithScans(int scans) {
    QByteArray bytes = ClaimingJpeg(16, 16, true, true);
    const QByteArray startOfScan("\xFF\xDA", 2);
    const qsizetype last = bytes.lastIndexOf(startOfScan);
    if (last < 0 || !bytes.endsWith("\xFF\xD9")) return {};
    // The copies go in just before the two-byte end marker that the check above required, so the
    // file still ends with it.
    const qsizetype end = bytes.size() - 2;
    const int written = static_cast<int>(bytes.count(startOfScan));
    if (scans < written) return {};
    const QByteArray lastScan = bytes.mid(last, end - last);
    QByteArray repeats;
    for (int i = written; i < scans; ++i)
        repeats += lastScan;
    bytes.insert(end, repeats);
    return bytes;
}
