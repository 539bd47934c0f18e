// ZIP, 7z and tar archives (often named ".cbr") through libarchive. Only these formats are
// enabled, so a RAR archive never reaches libarchive's RAR reader. Data is read into our own
// output; libarchive's disk writer is not used.
#include "archive/ArchiveBackend.h"
#include "archive/EntryName.h"
#include "archive/Utf8Locale.h"
#include "platform/ErrnoFailure.h"
#include "platform/NativePath.h"

#include <archive.h>
#include <archive_entry.h>
#include <array>
#include <memory>

namespace {

struct ReaderFree {
    void operator()(archive* reader) const { archive_read_free(reader); }
};
using Reader = std::unique_ptr<archive, ReaderFree>;

// A format reader may ask to be called again; a damaged archive must not make it loop.
constexpr int kMaxRetries = 8;

// libarchive's own message for the reader's last error, or its code when it gave none; its
// kind from the code, and from whether the archive holds data that needs a password.
Failure LibarchiveFailure(archive* reader) {
    const int error = reader ? archive_errno(reader) : 0;
    const FailureKind kind =
        LibarchiveFailureKind(error, reader && archive_read_has_encrypted_entries(reader) > 0);
    const char* text = reader ? archive_error_string(reader) : nullptr;
    if (text && *text)
        return {kind, QStringLiteral("libarchive: %1").arg(QString::fromLocal8Bit(text))};
    return {kind, QStringLiteral("libarchive: failed without a message (error %1)").arg(error)};
}

// The opened reader, or why it could not be opened.
Result<Reader> OpenReader(const QString& path) {
    Reader reader(archive_read_new());
    if (!reader) return Failure{FailureKind::TooLarge, QStringLiteral("libarchive: no reader")};
    archive_read_support_format_zip(reader.get());
    archive_read_support_format_7zip(reader.get());
    archive_read_support_format_tar(reader.get());
    if (archive_read_open_filename(reader.get(), NativePath(path).constData(), 65536) != ARCHIVE_OK)
        return LibarchiveFailure(reader.get());
    return reader;
}

ArchiveEntry::Kind KindOf(archive_entry* entry) {
    if (archive_entry_hardlink(entry)) return ArchiveEntry::Kind::Link;
    switch (archive_entry_filetype(entry)) {
    case AE_IFREG:
        return ArchiveEntry::Kind::File;
    case AE_IFDIR:
        return ArchiveEntry::Kind::Folder;
    case AE_IFLNK:
        return ArchiveEntry::Kind::Link;
    default:
        return ArchiveEntry::Kind::Special;
    }
}

ArchiveEntry MakeEntry(archive_entry* entry) {
    ArchiveEntry result;
    const char* utf8 = archive_entry_pathname_utf8(entry);
    if (!utf8) utf8 = archive_entry_pathname(entry); // raw bytes when no conversion exists
    result.FileName = MakeEntryName(QString::fromUtf8(utf8 ? utf8 : ""));
    result.Type = KindOf(entry);
    result.Encrypted = archive_entry_is_encrypted(entry) != 0;
    result.SizeKnown = archive_entry_size_is_set(entry) != 0;
    result.UnpackedSize = result.SizeKnown ? archive_entry_size(entry) : 0;
    return result;
}

// The next header, or null at the end (`ok` true) or on a failure (`ok` false).
archive_entry* NextHeader(archive* reader, bool& ok) {
    for (int retry = 0; retry <= kMaxRetries; ++retry) {
        archive_entry* entry = nullptr;
        const int result = archive_read_next_header(reader, &entry);
        if (result == ARCHIVE_RETRY) continue;
        ok = result == ARCHIVE_EOF || result >= ARCHIVE_WARN;
        return result >= ARCHIVE_WARN && result != ARCHIVE_EOF ? entry : nullptr;
    }
    ok = false;
    return nullptr;
}

// libarchive checks the stored CRC when the last byte has been read; any complaint, that one
// included, comes back as a negative result. A stop asked for ends the copy between blocks.
Result<void> CopyData(archive* reader, EntryOutput& output, const ExtractionRun& run) {
    std::array<char, 65536> buffer;
    for (;;) {
        if (run.StopRequested()) return Failure{FailureKind::Cancelled, kStoppedReason};
        const la_ssize_t size = archive_read_data(reader, buffer.data(), buffer.size());
        if (size == 0) return {};
        if (size < 0) return LibarchiveFailure(reader);
        if (!output.Write(buffer.data(), static_cast<std::size_t>(size)))
            return UnpackedDataNotWritten();
    }
}

// Every entry in order, each described and handed to `onEntry` with the reader positioned
// at its data, until `finished` says the walk has what it came for; a failure when the
// archive cannot be read that far.
template <typename OnEntry>
Result<void> WalkEntries(const QString& path, OnEntry onEntry,
                         const std::function<bool()>& finished = {}) {
    ScopedUtf8Locale utf8;
    Result<Reader> opened = OpenReader(path);
    if (!opened) return opened.error();
    archive* reader = opened->get();
    for (int count = 0; count < kMaxArchiveEntries; ++count) {
        if (finished && finished()) return {};
        bool ok = false;
        archive_entry* entry = NextHeader(reader, ok);
        if (!entry) {
            if (ok) return {};
            return LibarchiveFailure(reader);
        }
        const ArchiveEntry described = MakeEntry(entry);
        if (described.FileName.isEmpty())
            return Failure{FailureKind::Damaged, QStringLiteral("entry without a name")};
        onEntry(reader, described);
    }
    return Failure{FailureKind::TooLarge,
                   QStringLiteral("more than %1 entries").arg(kMaxArchiveEntries)};
}

} // namespace

FailureKind LibarchiveFailureKind(int error, bool encrypted) {
    // An encrypted archive fails with a generic code where the password is missing.
    if (encrypted) return FailureKind::Password;
    // Its own codes beside the errno values, as its platform header defines them on Linux (the
    // public header only names them): ARCHIVE_ERRNO_FILE_FORMAT is EILSEQ, which the errno
    // mapping takes for damaged data, and ARCHIVE_ERRNO_MISC, what the format readers say of
    // data they cannot make sense of, is -1.
    constexpr int kMiscError = -1;
    if (error == kMiscError) return FailureKind::Damaged;
    return FailureKindOfErrno(error);
}

Result<void> ListWithLibarchive(const QString& path, const EntryVisitor& visit) {
    bool enough = false;
    return WalkEntries(
        path, [&](archive*, const ArchiveEntry& entry) { enough = !visit(entry); },
        [&enough] { return enough; });
}

Result<void> ExtractWithLibarchive(const QString& path, ExtractionRun& run) {
    return WalkEntries(
        path,
        [&](archive* reader, const ArchiveEntry& entry) {
            if (EntryOutput* output = run.Begin(entry))
                run.End(entry, CopyData(reader, *output, run));
        },
        [&run] { return run.Finished(); });
}
