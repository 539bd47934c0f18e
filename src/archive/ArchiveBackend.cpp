#include "archive/ArchiveBackend.h"

Failure UnpackedDataNotWritten() {
    // The output knows why (a full disk, a page too large); the archive reader names it.
    return Failure{QStringLiteral("could not write the unpacked data")};
}
