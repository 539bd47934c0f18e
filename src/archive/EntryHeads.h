#pragma once
// The first bytes of chosen entries, read in one pass over the archive: enough of each page
// to tell its picture's size from its header without unpacking it to disk.
#include "archive/ArchiveReader.h"
#include "platform/Result.h"

#include <QByteArray>
#include <QHash>
#include <QString>
#include <QStringList>
#include <functional>

// Up to `headBytes` of every entry of the archive at `archivePath` named in `names` (exact,
// whole path) that extraction would write (a regular, unencrypted file within the page
// limits). An entry whose data is damaged keeps what arrived before the damage; one that is
// missing or refused has no head. A failure, with the library's reason, only when the
// archive itself cannot be read. The pass ends once every named entry was read, so the
// first pages of a comic cost no pass over the rest; `stopRequested` (may be empty) ends it
// sooner, with the heads read by then.
Result<QHash<QString, QByteArray>> ReadEntryHeads(const QString& archivePath,
                                                  const QStringList& names, qsizetype headBytes,
                                                  const std::function<bool()>& stopRequested = {});
