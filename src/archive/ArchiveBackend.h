#pragma once
// What the reader asks of an archive library: a listing, and the verified data of chosen
// entries. The libraries never touch the file system beyond reading the archive.
#include "archive/ArchiveReader.h"
#include "archive/PageLimits.h"
#include "platform/Result.h"

#include <cstddef>
#include <functional>

// Answers false when the listing has seen enough: it ends there, as a success.
using EntryVisitor = std::function<bool(const ArchiveEntry&)>;

// Receives one entry's data as the library unpacks it.
class EntryOutput {
public:
    virtual ~EntryOutput() = default;
    virtual bool Write(const char* data, std::size_t size) = 0;
};

// One pass over an archive that unpacks some of its entries.
class ExtractionRun {
public:
    virtual ~ExtractionRun() = default;
    // Asked for every entry in stored order; null skips the entry's data.
    virtual EntryOutput* Begin(const ArchiveEntry& entry) = 0;
    // Follows every Begin that returned an output. `verified` holds only when all the entry's
    // data arrived, every write succeeded and the library checked the data's hash; otherwise
    // it says which of these failed, in the library's words where it has some.
    virtual void End(const ArchiveEntry& entry, const Result<void>& verified) = 0;
    // Asked before each entry: true ends the pass there, as a success (the run has what it
    // came for, or was called off).
    virtual bool Finished() const { return false; }
    // Asked while an entry's data flows: true abandons the entry and the pass (the run was
    // called off), so that a stop never waits for the rest of a large entry.
    virtual bool StopRequested() const { return false; }
};

// Each fails, with the library's reason (UnRAR's error code, libarchive's error string), when
// the archive cannot be opened or a header cannot be read; an entry whose data fails only
// ends without being verified.
Result<void> ListWithUnrar(const QString& path, const EntryVisitor& visit);
Result<void> ExtractWithUnrar(const QString& path, ExtractionRun& run);
Result<void> ListWithLibarchive(const QString& path, const EntryVisitor& visit);
Result<void> ExtractWithLibarchive(const QString& path, ExtractionRun& run);

// The kind and reason of a failure with UnRAR's error code `code` (ERAR_...): the one place its
// codes are read.
Failure UnrarFailure(int code);
// The kind of a failure libarchive reports with `error`, its archive_errno: an errno value,
// or one of its own ARCHIVE_ERRNO_... codes. `encrypted` says the archive holds encrypted data
// (entries or headers), the only way libarchive tells that a password is what is missing.
FailureKind LibarchiveFailureKind(int error, bool encrypted);
// An entry's data the library delivered could not be written where it was asked to go.
Failure UnpackedDataNotWritten();

// No real comic has this many entries; a damaged archive that seems to never end stops here.
constexpr int kMaxArchiveEntries = 1000000;
