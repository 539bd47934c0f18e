#include "links/ReplaceFile.h"

#include <QSaveFile>

Result<void> ReplaceFileContent(const QString& path, const QByteArray& bytes) {
    QSaveFile file(path);
    // A full disk can show as a short write that commit() does not notice, so the bytes are
    // flushed and counted first.
    if (file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.flush() &&
        file.commit())
        return {};
    return Failure{path + QStringLiteral(": ") + file.errorString()};
}
