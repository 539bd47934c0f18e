#pragma once
// What the reader asks of an archive library: a listing, and the verified data of chosen
// entries. The libraries never touch the file system beyond reading the archive.
#include "archive/ArchiveReader.h"
#include "archive/PageLimits.h"

#include <cstddef>
#include <functional>

using EntryVisitor = std::function<void(const ArchiveEntry&)>;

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
    // Follows every Begin that returned an output. `verified` is true only when all the
    // entry's data arrived, every write succeeded and the library checked the data's hash.
    virtual void End(const ArchiveEntry& entry, bool verified) = 0;
};

// Both return false when the archive cannot be opened or a header cannot be read; an entry
// whose data fails only ends with verified == false.
bool ListWithUnrar(const QString& path, const EntryVisitor& visit);
bool ExtractWithUnrar(const QString& path, ExtractionRun& run);
bool ListWithLibarchive(const QString& path, const EntryVisitor& visit);
bool ExtractWithLibarchive(const QString& path, ExtractionRun& run);

// No real comic has this many entries; a damaged archive that seems to never end stops here.
constexpr int kMaxArchiveEntries = 1000000;
