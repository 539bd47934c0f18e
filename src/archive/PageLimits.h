#pragma once
// How large an entry may be to count as a page. Both sizes are known from the entry's header,
// before a byte of its data is unpacked.
#include "archive/ArchiveReader.h"

#include <QtGlobal>

// The largest comic pages are scans of a few tens of megabytes; an entry that declares more
// than this is no page, and unpacking it would fill the temporary folder.
constexpr qint64 kMaxPageBytes = qint64(256) << 20;
// A page never needs more history than its own size: a RAR entry that asks for a larger
// dictionary would make the library reserve it before a byte is checked.
constexpr qint64 kMaxDictionaryBytes = kMaxPageBytes;

// No comic has more pages than this (a 600-page volume is a thick one); beyond it a comic is
// refused rather than read from a list that every turn and every measure must cope with.
constexpr int kMaxComicPages = 10000;

// False for an entry that declares more than kMaxPageBytes (or a negative size) or asks for
// a dictionary beyond kMaxDictionaryBytes: such an entry is never unpacked.
bool FitsPageLimits(const ArchiveEntry& entry);

// How many bytes unpacking the entry may write: its declared size, or the page limit when
// the archive does not declare one.
qint64 PageSizeLimit(const ArchiveEntry& entry);
