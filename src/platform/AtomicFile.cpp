#include "platform/AtomicFile.h"

#include <QSaveFile>

namespace {
bool Fail(QString* error, const QString& why) {
    if (error) *error = why;
    return false;
}
} // namespace

bool WriteFileAtomically(const QString& path, QByteArrayView bytes, QString* error) {
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) return Fail(error, file.errorString());
    // On a full disk a write can come up short without commit() noticing (Qt 6.4 then
    // reported success with a cut file), so the count and the flush are checked first.
    // Returning before commit() drops the temporary file with the QSaveFile.
    if (file.write(bytes.data(), bytes.size()) != bytes.size() || !file.flush())
        return Fail(error, QStringLiteral("the file could not be written in full"));
    if (!file.commit()) return Fail(error, file.errorString());
    return true;
}
