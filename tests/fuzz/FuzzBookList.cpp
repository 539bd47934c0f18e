// Book lists: any bytes parse; the lines written back read back the same; every path derived
// from a line (cover, list file, list thumbnail) stays inside the Library folder.
#include "FuzzSupport.h"
#include "library/BookListFiles.h"
#include "platform/AppFolder.h"
#include "platform/LineFileText.h"

#include <QDir>
#include <QFile>

namespace {

void CheckInsideLibrary(const QString& path, const QString& line) {
    const QString library = QDir::cleanPath(AppPath(QStringLiteral("Library")));
    const QString cleaned = QDir::cleanPath(path);
    FUZZ_CHECK(cleaned.startsWith(library + QLatin1Char('/')),
               line + QStringLiteral(" -> ") + path);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzFolder();
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const QStringList lines = ParseLineFile(bytes);
    FUZZ_CHECK(ParseLineFile(FormatLineFile(lines)) == lines, QStringLiteral("text round trip"));

    const QString list = WriteFuzzFile(QStringLiteral("Library/fuzz.bks"), data, size);
    const Result<QStringList> read = ReadBookList(list);
    FUZZ_CHECK(read && *read == lines, QStringLiteral("file read"));
    FUZZ_CHECK(WriteBookList(list, lines), QStringLiteral("file write"));
    FUZZ_CHECK(ReadBookList(list) == lines, QStringLiteral("file round trip"));

    for (const QString& line : lines) {
        const QString name = BookFileName(line);
        FUZZ_CHECK(!name.contains(u'/') && !name.contains(u'\\'), line);
        const QString cover = CoverThumbnailPath(line);
        // A cover path is used only when it is a file straight inside the Library folder.
        if (!name.contains(QChar(0))) CheckInsideLibrary(cover, line);
        if (const std::optional<QString> listPath = ListFilePath(line)) {
            CheckInsideLibrary(*listPath, line);
            if (const std::optional<QString> thumb = ListThumbnailPath(line))
                CheckInsideLibrary(*thumb, line);
        }
        if (const std::optional<QString> own = ListFilePath(ListFileOfName(line)))
            CheckInsideLibrary(*own, line);
    }
    QFile::remove(list);
    return 0;
}
