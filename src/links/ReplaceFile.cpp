#include "links/ReplaceFile.h"

#include "platform/AtomicFile.h"

Result<void> ReplaceFileContent(const QString& path, const QByteArray& bytes) {
    // The reader's one writer: a link at the name is replaced, never written through.
    const Result<void> written = WriteFileAtomically(path, bytes);
    if (written) return {};
    return Failure{written.error().kind, path + QStringLiteral(": ") + written.error().reason};
}
