/*
 * Reads a page file whole for decoders that need all of its bytes at once, checking the size on
 * disk before any byte is read.
 */
#include "imaging/PageFileBytes.h"

#include "imaging/PictureBounds.h"

#include <QFile>

namespace {

// No page file needs more bytes than its largest picture holds uncompressed.
constexpr qint64 kMaxPageFileBytes = kMaxPicturePixels * 4;

} // namespace

Result<QByteArray> ReadPageFileBytes(const QString& fileName, const QString& kind) {
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        return Failure{file.exists() ? FailureKind::Other : FailureKind::NotFound,
                       QStringLiteral("Cannot open the file: %1").arg(file.errorString())};
    // With 4 bytes a pixel, the cap equals the largest page uncompressed, and it is checked before
    // readAll so an oversized file is never loaded.
    if (file.size() > kMaxPageFileBytes)
        return Failure{
            FailureKind::TooLarge,
            QStringLiteral("Invalid %1 image: the file is larger than any page").arg(kind)};
    QByteArray bytes = file.readAll();
    // A read that returns fewer bytes than the file's size fails rather than passing a cut file
    // on.
    if (bytes.size() != file.size())
        return Failure{QStringLiteral("Cannot read the file: %1").arg(file.errorString())};
    return bytes;
}
