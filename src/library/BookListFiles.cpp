#include "library/BookListFiles.h"

#include "library/BookListEntries.h"
#include "platform/AppFolder.h"
#include "platform/AtomicFile.h"
#include "platform/BoundedFile.h"
#include "platform/LineFileText.h"

#include <QFileInfo>
#include <algorithm>

namespace {

const QString kLibraryFolder = QStringLiteral("LIBRARY");

// A name that stays a single file inside the Library folder, whatever it holds. A list named
// "." or ".." would still be harmless once ".bks" is added, but such a name is never a list.
bool IsPlainFileName(QStringView name) {
    for (const QChar c : name)
        if (c == u'/' || c == u'\\' || c.isNull()) return false;
    QStringView stem = name;
    if (stem.endsWith(u".bks", Qt::CaseInsensitive)) stem.chop(4);
    return !name.isEmpty() && stem != u"." && stem != u"..";
}

// The file name after "Library/" or "Library\" (any letter case), or nothing.
std::optional<QString> NameInLibrary(const QString& listFile) {
    const qsizetype folder = kLibraryFolder.size();
    if (listFile.size() <= folder) return std::nullopt;
    if (UpperAscii(QStringView(listFile).first(folder)) != kLibraryFolder) return std::nullopt;
    const QChar separator = listFile.at(folder);
    if (separator != u'/' && separator != u'\\') return std::nullopt;
    const QString name = listFile.mid(folder + 1);
    if (!IsPlainFileName(name)) return std::nullopt;
    return name;
}

// The one spelling of a built-in list's file name, for any letter case of it.
std::optional<QString> BuiltInFileSpelling(QStringView name) {
    for (const QString& builtIn : {kMainListName, kFavoritesListName}) {
        const QString file = builtIn + QStringLiteral(".bks");
        if (SameIgnoringCase(name, file)) return file;
    }
    return std::nullopt;
}

} // namespace

QString ListFileOfName(const QString& name) {
    // The built-in names stand for their lists in any letter case, and their files are spelt
    // one way only: on a file system that tells "MAIN.bks" from "main.bks" the other spelling
    // would be a stray list of its own.
    if (IsMainListName(name)) return kMainListFile;
    if (IsFavoritesListName(name)) return kFavoritesListFile;
    return QStringLiteral("Library/") + name + QStringLiteral(".bks");
}

std::optional<QString> ListFilePath(const QString& listFile) {
    const std::optional<QString> name = NameInLibrary(listFile);
    if (!name) return std::nullopt;
    return AppPath(QStringLiteral("Library/") + BuiltInFileSpelling(*name).value_or(*name));
}

bool IsBuiltInListFile(const QString& listFile) {
    const std::optional<QString> name = NameInLibrary(listFile);
    return name && BuiltInFileSpelling(*name).has_value();
}

QString BookFileName(const QString& bookEntry) {
    const qsizetype slash = std::max(bookEntry.lastIndexOf(u'/'), bookEntry.lastIndexOf(u'\\'));
    return bookEntry.mid(slash + 1);
}

QString CoverThumbnailPath(const QString& bookEntry) {
    const QString fileName = BookFileName(bookEntry);
    return AppPath(QStringLiteral("Library/") +
                   fileName.chopped(std::min<qsizetype>(4, fileName.size())) +
                   QStringLiteral(".jpg"));
}

std::optional<QString> ListThumbnailPath(const QString& listFile) {
    const std::optional<QString> path = ListFilePath(listFile);
    if (!path) return std::nullopt;
    // Only the file name loses its last characters: a list named ".s" must not take the end
    // of "Library" with it and land beside the folder.
    const qsizetype nameLength = path->size() - path->lastIndexOf(QLatin1Char('/')) - 1;
    return path->chopped(std::min<qsizetype>(4, nameLength)) + QStringLiteral("-fol.jpg");
}

namespace {

// The list's lines, or why it has none; `damaged` tells a file that is not a list of ours (no
// regular file, or past the bounds) from one that is missing or that the system would not read.
Result<QStringList> ReadListLines(const QString& path, bool* damaged) {
    const Result<QByteArray> bytes = ReadBoundedFile(path, kMaxBookListBytes);
    if (!bytes) {
        const FailureKind kind = bytes.error().kind;
        if (damaged) *damaged = kind == FailureKind::Unsupported || kind == FailureKind::TooLarge;
        return bytes.error();
    }
    // Counted on the bytes, before a string is made for every line.
    if (const qsizetype count = CountLineFileLines(*bytes); count > kMaxBookListLines) {
        if (damaged) *damaged = true;
        return Failure{QStringLiteral("%1: %2 lines, more than the %3 a list may hold")
                           .arg(path)
                           .arg(count)
                           .arg(kMaxBookListLines)};
    }
    QStringList lines = ParseLineFile(*bytes);
    qsizetype number = 0;
    lines.removeIf([&path, &number](const QString& line) {
        ++number;
        if (line.size() <= kMaxBookListLine) return false;
        qWarning("%s: line %lld of %lld characters skipped: longer than any path",
                 qUtf8Printable(path), static_cast<long long>(number),
                 static_cast<long long>(line.size()));
        return true;
    });
    return lines;
}

} // namespace

Result<QStringList> ReadBookList(const QString& path) {
    return ReadListLines(path, nullptr);
}

Result<void> WriteBookList(const QString& path, const QStringList& lines) {
    // What stands at the name and is no list of ours goes aside before a list takes its place.
    bool damaged = false;
    if (!ReadListLines(path, &damaged) && damaged) {
        if (const Result<void> aside = KeepDamagedFileAside(path); !aside)
            return Failure{aside.error().kind,
                           QStringLiteral("%1: not a list, and could not be kept aside: %2")
                               .arg(path, aside.error().reason)};
        qWarning("%s: not a list, kept as %s", qUtf8Printable(path),
                 qUtf8Printable(DamagedFilePath(path)));
    }
    const Result<void> written = WriteFileAtomically(path, FormatLineFile(lines));
    if (written) return {};
    return Failure{written.error().kind,
                   QStringLiteral("%1: %2").arg(path, written.error().reason)};
}
