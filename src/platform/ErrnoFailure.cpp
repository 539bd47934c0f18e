/*
 * Maps errno values to failure kinds and builds failures whose reason ends in the system's own
 * text.
 */
#include "platform/ErrnoFailure.h"

#include <cerrno>
#include <cstring>

FailureKind FailureKindOfErrno(int error) {
    switch (error) {
    case ENOENT:
    case ENOTDIR:
        return FailureKind::NotFound;
    case EACCES:
    case EPERM:
    case EROFS:
        return FailureKind::Refused;
    case ENOSPC:
    case EDQUOT:
    case EFBIG:
        return FailureKind::NoRoom;
    case EILSEQ:
        return FailureKind::Damaged;
    case ECANCELED:
        return FailureKind::Cancelled;
    default:
        // Any errno not listed above, including zero, is Other.
        return FailureKind::Other;
    }
}

// For ("open", ENOENT) the kind is NotFound and the reason "open: " followed by strerror's text,
// decoded from the local 8-bit encoding.
Failure ErrnoFailure(const QString& what, int error) {
    return {FailureKindOfErrno(error),
            what + QStringLiteral(": ") + QString::fromLocal8Bit(std::strerror(error))};
}
