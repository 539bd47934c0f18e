#pragma once
// Which file a path names at one moment: its device, inode, size and modification time to the
// nanosecond. Anything held from a file (a comic's page list and pages, a book's cover) belongs
// to one identity of it: a file replaced under the same path (another inode), rewritten in
// place (another size or time), even by one with an older time, no longer matches.
#include "platform/Result.h"

#include <QString>
#include <cstdint>
#include <optional>

struct FileIdentity {
    std::uint64_t device = 0;
    std::uint64_t inode = 0;
    std::int64_t size = -1;
    std::int64_t modifiedSeconds = 0;
    std::int64_t modifiedNanoseconds = 0;

    bool operator==(const FileIdentity&) const = default;

    // Five decimal numbers separated by single spaces, as FromText reads them back.
    QString ToText() const;
    // Nothing for anything but exactly what ToText writes.
    static std::optional<FileIdentity> FromText(const QString& text);
};

// The identity of the file at `path` (links followed: a comic reached through a link is the
// file it points at); a failure with the system's reason when there is none to stat.
Result<FileIdentity> FileIdentityOf(const QString& path);
// The identity of an open file.
Result<FileIdentity> FileIdentityOfOpen(int fd);
