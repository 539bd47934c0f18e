#pragma once
// The archive reader: lists the entries of a comic archive and unpacks chosen ones.
//
// RAR archives (every version, solid, multi-volume, self-extracting) go through the UnRAR
// library; ZIP, 7z and tar files, which real collections often name ".cbr", go through libarchive.
// The format is told by the file's signature, never by its name.
#include "platform/Result.h"

#include <QHash>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>
#include <optional>

// What the reader reports for one archive entry.
struct ArchiveEntry {
    enum class Kind {
        File,   // a regular file: the only kind that is ever written
        Folder, // a folder entry
        Link,   // symbolic link, hard link or file copy: never written
        Special // device, pipe or anything else that is not a plain file: never written
    };

    // The entry's path inside the archive, decoded to Unicode whatever the process locale,
    // with "/" between folders whatever separator the archive stored.
    QString FileName;
    Kind Type = Kind::File;
    bool Encrypted = false; // needs a password, which this reader never asks for
    qint64 UnpackedSize = 0;
    bool SizeKnown = true; // false when the archive does not say how large the data is
    // The history the library keeps while unpacking the entry (RAR's dictionary); 0 when the
    // format has none worth bounding.
    qint64 DictionarySize = 0;
    std::optional<std::uint32_t> Crc32; // the stored CRC-32 of the data, when the archive has one
};

// The reason of an extraction that ended because a stop was asked for.
inline constexpr QLatin1String kStoppedReason("stopped on request");

class TArchiveReader {
public:
    // Raised once per entry, in stored order, while ListArchive runs.
    std::function<void(TArchiveReader* sender, const ArchiveEntry& entry)> OnListFile;
    // Asked after each OnListFile while ListArchive runs (may be empty): true ends the listing
    // there, as a success, when the listener has seen enough.
    std::function<bool()> ListingDone;

    // Reads every entry header of the archive, raising OnListFile for each, and remembers the
    // path for later extractions (even when it fails, so that entries already reported can
    // still be unpacked). Fails when the file is no archive we read, cannot be opened, needs a
    // password for its headers, is damaged anywhere in its headers, or holds no entry at all;
    // the failure keeps the archive library's reason.
    Result<void> ListArchive(const QString& archivePath);

    // Re-reads the archive remembered by the last ListArchive and writes every entry whose name
    // equals one of `names` (exact, case-sensitive, whole path) to ExtractionPath(folder, name).
    // The folder and the entry's sub-folders are created as needed; a file already there is
    // replaced. An entry is written only when it is a regular, unencrypted file whose name is
    // safe (see ExtractionPath) and whose data the library verified; otherwise nothing is
    // written for it and whatever lay at its path stays. Neither is an entry that declares
    // more than kMaxPageBytes or whose dictionary exceeds kMaxDictionaryBytes, nor one whose
    // data goes past its declared size: writing stops at the first byte too many. Never follows a
    // link met below `folder`. The pass over the archive ends as soon as it met every entry of
    // the requested names that the listing counted (of a name stored twice, the later entry
    // is the one that stays). Succeeds when
    // every requested name was written; otherwise the failure names the first entry not
    // written and why (the library's reason where it has one). `stopRequested` (may be empty)
    // is asked before each entry and between blocks of the data being written: once it answers
    // true the pass ends there, the entry being written is dropped, and the failure says
    // kStoppedReason, so a stop never waits through the rest of a solid archive.
    Result<void> ExtractEntries(const QString& folder, bool recreateFolders,
                                const QStringList& names,
                                const std::function<bool()>& stopRequested = {});

    // Where ExtractEntries writes the entry `entryName`: `folder`, with "/" appended when it
    // lacks one, followed by the entry name (or by its last part alone when folders are not
    // recreated). Empty for a name the reader never writes: an empty name, an absolute one
    // ("/x.jpg", "C:/x.jpg") or one with a ".." part. Callers load pages from this path and
    // must not build it themselves.
    static QString ExtractionPath(const QString& folder, const QString& entryName,
                                  bool recreateFolders = true);

    // The archive that the last ListArchive named.
    QString ArchivePath() const { return archivePath_; }
    // A reader of the archive the last ListArchive named, knowing what that listing told
    // ExtractEntries, that raises no events: for unpacking on another thread without listing
    // again (a pass over every header of a large archive takes seconds).
    TArchiveReader ForUnpacking() const;

private:
    QString archivePath_;
    // The names the listing met more than once, with how often: an extraction of such a name
    // goes on to its last entry, the one that stays, where any other ends at its entry.
    QHash<QString, int> repeated_;
};
