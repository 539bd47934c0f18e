#include "links/ReplaceFile.h"

#include "platform/AtomicFile.h"

Result<void> ReplaceFileContent(const QString& path, const QByteArray& bytes) {
    // The reader's one writer: a link at the name is replaced, never written through.
    QString error;
    if (WriteFileAtomically(path, bytes, &error)) return {};
    return Failure{path + QStringLiteral(": ") + error};
}
