/*
 * Takes a file's identity from stat or fstat and writes it to and reads it from one line of text.
 * Both lookups go through FromStat, so a path and an open descriptor of the same file give equal
 * identities. FromText accepts a string only when ToText of the parsed values gives that very
 * string back.
 */
#include "platform/FileIdentity.h"

#include "platform/ErrnoFailure.h"
#include "platform/NativePath.h"

#include <QStringList>
#include <cerrno>
#include <sys/stat.h>

namespace {

FileIdentity FromStat(const struct stat& st) {
    FileIdentity id;
    id.device = static_cast<std::uint64_t>(st.st_dev);
    id.inode = static_cast<std::uint64_t>(st.st_ino);
    id.size = static_cast<std::int64_t>(st.st_size);
    // st_mtim is the POSIX timestamp with nanoseconds; its two parts are kept apart, as ToText
    // writes them.
    id.modifiedSeconds = static_cast<std::int64_t>(st.st_mtim.tv_sec);
    id.modifiedNanoseconds = static_cast<std::int64_t>(st.st_mtim.tv_nsec);
    return id;
}

// `call` names the system call, so the reason reads "stat: ..." or "fstat: ...".
Failure StatFailure(const char* call, int error) {
    return ErrnoFailure(QLatin1String(call), error);
}

} // namespace

QString FileIdentity::ToText() const {
    return QStringLiteral("%1 %2 %3 %4 %5")
        .arg(device)
        .arg(inode)
        .arg(size)
        .arg(modifiedSeconds)
        .arg(modifiedNanoseconds);
}

std::optional<FileIdentity> FileIdentity::FromText(const QString& text) {
    const QStringList parts = text.split(QLatin1Char(' '));
    // Splitting on single spaces means a doubled or trailing blank yields an empty part, so the
    // count is wrong or that part fails to convert.
    if (parts.size() != 5) return std::nullopt;
    bool ok[5] = {};
    FileIdentity id;
    id.device = parts[0].toULongLong(&ok[0]);
    id.inode = parts[1].toULongLong(&ok[1]);
    id.size = parts[2].toLongLong(&ok[2]);
    id.modifiedSeconds = parts[3].toLongLong(&ok[3]);
    id.modifiedNanoseconds = parts[4].toLongLong(&ok[4]);
    // Each of the five parts must convert; "1 2 x 4 5" stops here.
    for (bool b : ok)
        if (!b) return std::nullopt;
    // Only what ToText writes: no signs, blanks or leading zeros that would read the same.
    if (id.ToText() != text) return std::nullopt;
    return id;
}

Result<FileIdentity> FileIdentityOf(const QString& path) {
    // An empty path is refused before any stat.
    if (path.isEmpty()) return Failure{FailureKind::NotFound, QStringLiteral("no path")};
    struct stat st {};
    // errno is passed as an argument straight after the failed stat, before any other call can
    // overwrite it.
    if (::stat(NativePath(path).constData(), &st) != 0) return StatFailure("stat", errno);
    return FromStat(st);
}

Result<FileIdentity> FileIdentityOfOpen(int fd) {
    struct stat st {};
    if (::fstat(fd, &st) != 0) return StatFailure("fstat", errno);
    return FromStat(st);
}
