#pragma once
// Writes unpacked entries below one folder and nowhere else.
//
// Data goes to a fresh private file in the folder itself; only when it is complete are the
// entry's sub-folders made and the file moved to its final name, so a failed entry leaves no
// trace and the old file at its name stays. Every sub-folder is opened relative to its parent
// without following links, so a link planted at any level (by an earlier archive or anybody
// else) is never followed; a link or hard link at the final name is replaced, never written
// through.
#include "archive/ArchiveBackend.h"
#include "archive/UniqueFd.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <memory>

class ExtractedFile : public EntryOutput {
public:
    ExtractedFile(UniqueFd root, UniqueFd file, QByteArray partialName, QStringList parts,
                  qint64 sizeLimit);
    ~ExtractedFile() override; // removes the partial file unless committed
    ExtractedFile(const ExtractedFile&) = delete;
    ExtractedFile& operator=(const ExtractedFile&) = delete;

    // Fails, and keeps failing, once the data would go past the size limit.
    bool Write(const char* data, std::size_t size) override;
    // Makes the sub-folders and puts the complete file in place under its final name.
    bool Commit();
    // True when a write failed for want of room: a full disk, a used-up quota or a file size
    // limit. Those are the user's to act on, unlike damaged data.
    bool OutOfRoom() const;

private:
    UniqueFd root_;
    UniqueFd file_;
    QByteArray partialName_;
    QStringList parts_;
    qint64 room_; // bytes still allowed
    bool failed_ = false;
    int writeError_ = 0; // errno of the write that failed, 0 when none did
    bool committed_ = false;
};

class ExtractionFolder {
public:
    // Opens `folder`, creating it when missing. The folder itself is the caller's choice and
    // is taken as it is; only what lies below it is distrusted.
    explicit ExtractionFolder(const QString& folder);
    bool IsOpen() const { return root_.Valid(); }

    // A new file that Commit puts at parts.join("/") below the folder. `parts` are plain
    // names as SafeEntryParts makes them; the file takes at most `sizeLimit` bytes. Null when
    // the file cannot be created.
    std::unique_ptr<ExtractedFile> CreateFile(const QStringList& parts, qint64 sizeLimit);

private:
    UniqueFd root_;
};
