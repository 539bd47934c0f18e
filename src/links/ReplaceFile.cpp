#include "links/ReplaceFile.h"

#include "platform/AtomicFile.h"

bool ReplaceFileContent(const QString& path, const QByteArray& bytes) {
    // The reader's one writer: a link at the name is replaced, never written through.
    return WriteFileAtomically(path, bytes);
}
