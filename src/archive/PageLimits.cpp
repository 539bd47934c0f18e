/*
 * Checks an entry's declared sizes against the page bounds and picks how many bytes unpacking may
 * write.
 */
#include "archive/PageLimits.h"

bool FitsPageLimits(const ArchiveEntry& entry) {
    if (entry.UnpackedSize < 0 || entry.DictionarySize > kMaxDictionaryBytes) return false;
    return !entry.SizeKnown || entry.UnpackedSize <= kMaxPageBytes;
}

qint64 PageSizeLimit(const ArchiveEntry& entry) {
    return entry.SizeKnown ? entry.UnpackedSize : kMaxPageBytes;
}
