/*
 * Writes each entry to a randomly named partial file directly in the root folder and, on Commit,
 * opens each sub-folder relative to its parent without following links before renaming the file
 * into place. ExtractedFile holds its own root descriptor and its file, counts down a byte
 * allowance on each Write, and unlinks the partial file when destroyed uncommitted.
 * ExtractionFolder only opens the root and creates these files.
 */
#include "archive/ExtractionFolder.h"

#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>

namespace {

constexpr int kDirFlags = O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC;

UniqueFd Duplicate(const UniqueFd& fd) {
    return UniqueFd(::fcntl(fd.Get(), F_DUPFD_CLOEXEC, 0));
}

// Opens the plain folder `name` inside `parent`, making it when missing; never a link.
UniqueFd OpenSubfolder(int parent, const QByteArray& name) {
    UniqueFd fd(::openat(parent, name.constData(), kDirFlags));
    // A link at the name fails with an error other than ENOENT, so it comes back as a failure and
    // is never followed or replaced.
    if (fd.Valid() || errno != ENOENT) return fd;
    // EEXIST means the folder appeared between the two calls; the open below still refuses a link.
    if (::mkdirat(parent, name.constData(), 0700) != 0 && errno != EEXIST) return UniqueFd();
    return UniqueFd(::openat(parent, name.constData(), kDirFlags));
}

// A new file with an unused name inside `folder`; O_EXCL with O_NOFOLLOW refuses anything
// already there, links included. The number of attempts is bounded.
UniqueFd CreatePartialFile(int folder, QByteArray& name) {
    for (int attempt = 0; attempt < 16; ++attempt) {
        name = ".quillzen-" + QByteArray::number(QRandomGenerator::global()->generate64(), 36) +
               ".part";
        UniqueFd fd(::openat(folder, name.constData(),
                             O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600));
        // Only a name clash is retried; any other error returns the invalid descriptor at once.
        if (fd.Valid() || errno != EEXIST) return fd;
    }
    return UniqueFd();
}

} // namespace

ExtractedFile::ExtractedFile(UniqueFd root, UniqueFd file, QByteArray partialName,
                             QStringList parts, qint64 sizeLimit)
    : root_(std::move(root)), file_(std::move(file)), partialName_(std::move(partialName)),
      parts_(std::move(parts)), room_(sizeLimit) {}

ExtractedFile::~ExtractedFile() {
    if (!committed_) ::unlinkat(root_.Get(), partialName_.constData(), 0);
}

bool ExtractedFile::Write(const char* data, std::size_t size) {
    // An oversized write is refused whole and failed_ sticks: with room 100, a write of 150 puts
    // nothing in the file. Clamping at 0 keeps a negative room from casting to a huge size.
    if (failed_ || size > static_cast<std::size_t>(std::max<qint64>(room_, 0))) {
        failed_ = true;
        return false;
    }
    room_ -= static_cast<qint64>(size);
    while (size > 0 && !failed_) {
        const ssize_t written = ::write(file_.Get(), data, size);
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) {
            writeError_ = written < 0 ? errno : ENOSPC; // a write of nothing: the disk is full
            failed_ = true;
            break;
        }
        // A short write, 40 of 100 bytes, advances the pointer and loops for the other 60.
        data += written;
        size -= static_cast<std::size_t>(written);
    }
    return !failed_;
}

bool ExtractedFile::OutOfRoom() const {
    return writeError_ == ENOSPC || writeError_ == EDQUOT || writeError_ == EFBIG;
}

bool ExtractedFile::Commit() {
    // Closing is checked because it can report write errors; Release keeps file_ from closing the
    // descriptor again.
    if (failed_ || committed_ || ::close(file_.Release()) != 0) return false;
    UniqueFd folder = Duplicate(root_);
    for (qsizetype i = 0; folder.Valid() && i + 1 < parts_.size(); ++i)
        folder = OpenSubfolder(folder.Get(), QFile::encodeName(parts_.at(i)));
    if (!folder.Valid()) return false;
    // rename replaces a link at the final name instead of following it; a folder there
    // makes it fail, and the folder stays.
    if (::renameat(root_.Get(), partialName_.constData(), folder.Get(),
                   QFile::encodeName(parts_.last()).constData()) != 0)
        return false;
    // Set only after the rename, so after any earlier failure the destructor removes the partial
    // file.
    committed_ = true;
    return true;
}

ExtractionFolder::ExtractionFolder(const QString& folder) {
    QDir().mkpath(folder);
    root_.Reset(::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
}

std::unique_ptr<ExtractedFile> ExtractionFolder::CreateFile(const QStringList& parts,
                                                            qint64 sizeLimit) {
    if (!IsOpen() || parts.isEmpty()) return nullptr;
    QByteArray partialName;
    UniqueFd file = CreatePartialFile(root_.Get(), partialName);
    if (!file.Valid()) return nullptr;
    return std::make_unique<ExtractedFile>(Duplicate(root_), std::move(file),
                                           std::move(partialName), parts, sizeLimit);
}
