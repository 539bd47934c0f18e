// RAR archives through the UnRAR library. The library only ever reads: extraction runs in its
// test mode and hands the unpacked bytes to our callback, so the library itself never creates,
// links or overwrites a file.
#include "archive/ArchiveBackend.h"
#include "archive/EntryName.h"
#include "archive/Utf8Locale.h"
#include "platform/NativePath.h"

#include <cwchar>
#include <memory>

// Last: the library's headers define macros (HANDLE among them) that clash with Qt's names.
// rar.hpp comes before dll.hpp, which relies on the types it defines.
// clang-format off
#include <unrar/rar.hpp>
#include <unrar/dll.hpp>
// clang-format on

namespace {

struct CallbackState {
    EntryOutput* output = nullptr; // where the current entry's data goes; null drops it
    bool writeFailed = false;
    qint64 written = 0;
    const ExtractionRun* run = nullptr; // asked for a stop between blocks of data
    bool stopped = false;
};

int CALLBACK OnUnrarMessage(UINT message, LPARAM userData, LPARAM p1, LPARAM p2) {
    auto* state = reinterpret_cast<CallbackState*>(userData);
    switch (message) {
    case UCM_CHANGEVOLUME:
    case UCM_CHANGEVOLUMEW:
        // The next volume must lie beside the first; nobody is asked where a missing one is.
        return p2 == RAR_VOL_NOTIFY ? 1 : -1;
    case UCM_PROCESSDATA:
        if (state->run && state->run->StopRequested()) {
            state->stopped = true;
            return -1;
        }
        if (!state->output) return 1;
        if (!state->output->Write(reinterpret_cast<const char*>(p1), static_cast<size_t>(p2))) {
            state->writeFailed = true;
            return -1;
        }
        state->written += p2;
        return 1;
    case UCM_NEEDPASSWORD:
    case UCM_NEEDPASSWORDW:
        return -1; // the reader has no password prompt: the archive or entry fails
    default:
        return -1;
    }
}

struct ArchiveCloser {
    void operator()(void* handle) const { RARCloseArchive(handle); }
};
using ArchiveHandle = std::unique_ptr<void, ArchiveCloser>;

// What a failure with the library's error code means to the reader. The library tells a
// missing password only by these codes: they are the one place it is known.
FailureKind UnrarFailureKind(int code) {
    switch (code) {
    case ERAR_END_ARCHIVE:
    case ERAR_BAD_DATA:
    case ERAR_BAD_ARCHIVE:
        return FailureKind::Damaged;
    case ERAR_UNKNOWN_FORMAT:
        return FailureKind::Unsupported;
    case ERAR_MISSING_PASSWORD:
    case ERAR_BAD_PASSWORD:
        return FailureKind::Password;
    case ERAR_NO_MEMORY:
        return FailureKind::TooLarge;
    case ERAR_EOPEN:
        return FailureKind::NotFound;
    default:
        return FailureKind::Other;
    }
}

// The library's words for its error codes, as its own documentation names them.
const char* UnrarCodeText(int code) {
    switch (code) {
    case ERAR_END_ARCHIVE:
        return "unexpected end of archive";
    case ERAR_NO_MEMORY:
        return "not enough memory";
    case ERAR_BAD_DATA:
        return "damaged data";
    case ERAR_BAD_ARCHIVE:
        return "not a valid RAR archive";
    case ERAR_UNKNOWN_FORMAT:
        return "unknown archive format";
    case ERAR_EOPEN:
        return "cannot open the archive or a volume";
    case ERAR_ECREATE:
        return "cannot create a file";
    case ERAR_ECLOSE:
        return "cannot close a file";
    case ERAR_EREAD:
        return "read error";
    case ERAR_EWRITE:
        return "write error";
    case ERAR_SMALL_BUF:
        return "buffer too small";
    case ERAR_MISSING_PASSWORD:
        return "password needed";
    case ERAR_EREFERENCE:
        return "cannot resolve a file reference";
    case ERAR_BAD_PASSWORD:
        return "wrong password";
    default:
        return "unknown error";
    }
}

} // namespace

Failure UnrarFailure(int code) {
    return {UnrarFailureKind(code),
            QStringLiteral("UnRAR code %1 (%2)").arg(code).arg(QLatin1String(UnrarCodeText(code)))};
}

namespace {

ArchiveHandle OpenArchive(const QString& path, unsigned mode, CallbackState& state, int& openResult,
                          bool* solid = nullptr) {
    QByteArray name = NativePath(path);
    RAROpenArchiveDataEx data{};
    data.ArcName = name.data();
    data.OpenMode = mode;
    data.Callback = OnUnrarMessage;
    data.UserData = reinterpret_cast<LPARAM>(&state);
    ArchiveHandle handle(RAROpenArchiveEx(&data));
    openResult = data.OpenResult;
    if (openResult != ERAR_SUCCESS) handle.reset();
    // The library returns no handle without saying why only when it runs out of memory.
    if (!handle && openResult == ERAR_SUCCESS) openResult = ERAR_NO_MEMORY;
    if (solid) *solid = (data.Flags & ROADF_SOLID) != 0;
    return handle;
}

// wchar_t is UTF-32 here, but names stored as UTF-16 come through with their surrogate
// pairs split over two wchar_t; appending them as UTF-16 units joins them again.
QString FromWide(const wchar_t* text, size_t capacity) {
    QString result;
    const size_t length = wcsnlen(text, capacity);
    result.reserve(static_cast<qsizetype>(length));
    for (size_t i = 0; i < length; ++i) {
        const auto code = static_cast<char32_t>(text[i]);
        if (code < 0x10000)
            result.append(QChar(static_cast<char16_t>(code)));
        else if (code <= 0x10FFFF)
            result.append(QString::fromUcs4(&code, 1));
        else
            result.append(QChar::ReplacementCharacter);
    }
    return result;
}

constexpr unsigned kHostUnix = 3;

ArchiveEntry::Kind KindOf(const RARHeaderDataEx& header) {
    if (header.RedirType != 0) return ArchiveEntry::Kind::Link;
    if (header.Flags & RHDF_DIRECTORY) return ArchiveEntry::Kind::Folder;
    if (header.HostOS == kHostUnix) {
        const unsigned type = header.FileAttr & 0170000;
        if (type == 0120000) return ArchiveEntry::Kind::Link;
        if (type != 0 && type != 0100000) return ArchiveEntry::Kind::Special;
    }
    return ArchiveEntry::Kind::File;
}

// The library's mark for a size the archive does not know.
constexpr qint64 kUnknownSize = 0x7FFFFFFF7FFFFFFF;

ArchiveEntry MakeEntry(const RARHeaderDataEx& header) {
    ArchiveEntry entry;
    entry.FileName = MakeEntryName(
        FromWide(header.FileNameW, sizeof header.FileNameW / sizeof header.FileNameW[0]));
    entry.Type = KindOf(header);
    entry.Encrypted = (header.Flags & RHDF_ENCRYPTED) != 0;
    entry.UnpackedSize = (static_cast<qint64>(header.UnpSizeHigh) << 32) | header.UnpSize;
    entry.SizeKnown = entry.UnpackedSize < kUnknownSize;
    entry.DictionarySize = qint64(header.DictSize) * 1024;
    // The first part of a file split over volumes holds the CRC of that part only.
    if (header.HashType == RAR_HASH_CRC32 && !(header.Flags & RHDF_SPLITAFTER))
        entry.Crc32 = header.FileCRC;
    return entry;
}

// A header without a name is no entry: what follows a damaged or cut header.
bool ReadEntry(void* archive, RARHeaderDataEx& header, ArchiveEntry& entry, int& result) {
    header = RARHeaderDataEx{};
    result = RARReadHeaderEx(archive, &header);
    if (result != ERAR_SUCCESS) return false;
    entry = MakeEntry(header);
    if (!entry.FileName.isEmpty()) return true;
    result = ERAR_BAD_DATA;
    return false;
}

// Archives without a checksum for an entry exist; a short delivery is caught here at least.
Result<void> Delivery(int processed, const CallbackState& state, const ArchiveEntry& entry) {
    if (state.stopped) return Failure{FailureKind::Cancelled, kStoppedReason};
    if (state.writeFailed) return UnpackedDataNotWritten();
    if (processed != ERAR_SUCCESS) return UnrarFailure(processed);
    if (entry.UnpackedSize < kUnknownSize && state.written != entry.UnpackedSize)
        return Failure{
            FailureKind::Damaged,
            QStringLiteral("%1 of %2 bytes delivered").arg(state.written).arg(entry.UnpackedSize)};
    return {};
}

// The end of the headers is the one code that is no failure.
Result<void> EndOfHeaders(int result) {
    if (result == ERAR_END_ARCHIVE) return {};
    return UnrarFailure(result);
}

Failure TooManyEntries() {
    return {FailureKind::TooLarge, QStringLiteral("more than %1 entries").arg(kMaxArchiveEntries)};
}

} // namespace

Result<void> ListWithUnrar(const QString& path, const EntryVisitor& visit) {
    ScopedUtf8Locale utf8;
    CallbackState state;
    int opened = ERAR_SUCCESS;
    ArchiveHandle archive = OpenArchive(path, RAR_OM_LIST, state, opened);
    if (!archive) return UnrarFailure(opened);
    auto header = std::make_unique<RARHeaderDataEx>();
    ArchiveEntry entry;
    for (int count = 0; count < kMaxArchiveEntries; ++count) {
        int result = ERAR_SUCCESS;
        if (!ReadEntry(archive.get(), *header, entry, result)) return EndOfHeaders(result);
        if (!visit(entry)) return {};
        const int skipped = RARProcessFile(archive.get(), RAR_SKIP, nullptr, nullptr);
        if (skipped != ERAR_SUCCESS) return UnrarFailure(skipped);
    }
    return TooManyEntries();
}

Result<void> ExtractWithUnrar(const QString& path, ExtractionRun& run) {
    ScopedUtf8Locale utf8;
    CallbackState state;
    bool solid = false;
    int opened = ERAR_SUCCESS;
    ArchiveHandle archive = OpenArchive(path, RAR_OM_EXTRACT, state, opened, &solid);
    if (!archive) return UnrarFailure(opened);
    auto header = std::make_unique<RARHeaderDataEx>();
    ArchiveEntry entry;
    for (int count = 0; count < kMaxArchiveEntries; ++count) {
        if (run.Finished()) return {};
        int result = ERAR_SUCCESS;
        if (!ReadEntry(archive.get(), *header, entry, result)) return EndOfHeaders(result);
        // In a solid archive even a skipped entry is unpacked, and the library reserves the
        // dictionary first: one that no page needs ends the run before that happens.
        if (solid && entry.DictionarySize > kMaxDictionaryBytes) {
            const Failure tooLarge{FailureKind::TooLarge,
                                   QStringLiteral("%1: dictionary of %2 bytes exceeds the limit")
                                       .arg(entry.FileName)
                                       .arg(entry.DictionarySize)};
            if (run.Begin(entry)) run.End(entry, tooLarge);
            return tooLarge;
        }
        state = CallbackState{run.Begin(entry), false, 0, &run, false};
        const int processed =
            RARProcessFile(archive.get(), state.output ? RAR_TEST : RAR_SKIP, nullptr, nullptr);
        const bool wanted = state.output != nullptr;
        state.output = nullptr;
        if (wanted) run.End(entry, Delivery(processed, state, entry));
        if (state.stopped) return Failure{FailureKind::Cancelled, kStoppedReason};
        // In a solid archive every later entry depends on this one's data.
        if (processed != ERAR_SUCCESS && solid) return UnrarFailure(processed);
    }
    return TooManyEntries();
}
