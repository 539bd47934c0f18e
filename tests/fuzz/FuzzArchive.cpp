// Archive listing and extraction: whatever the input, nothing is written outside the
// destination, nothing is left half-written, and no page is larger than its entry declares.
#include "FuzzSupport.h"
#include "archive/ArchiveReader.h"
#include "archive/ComicPages.h"
#include "archive/PageLimits.h"
#include "archive/TemporaryPage.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QHash>

namespace {

const auto kEverything = QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System;

void CheckOnlyTheDestinationChanged(const QString& root) {
    const QStringList top = QDir(root).entryList(kEverything, QDir::Name);
    FUZZ_CHECK(top == (QStringList{"Data", "Library", "Temp", "in.cbr"}), top.join(u' '));
    for (const char* sub : {"Data", "Library"})
        FUZZ_CHECK(QDir(root + QLatin1Char('/') + QLatin1String(sub)).isEmpty(kEverything),
                   QLatin1String(sub));
}

// Every file below `dest` is a complete page of a listed entry.
void CheckPages(const QString& dest, const QHash<QString, ArchiveEntry>& byPath) {
    QDirIterator it(dest, kEverything, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QFileInfo info(it.next());
        FUZZ_CHECK(!info.isSymLink(), info.filePath());
        if (info.isDir()) continue;
        FUZZ_CHECK(!info.fileName().endsWith(QLatin1String(".part")), info.filePath());
        const auto entry = byPath.constFind(QDir::cleanPath(info.filePath()));
        FUZZ_CHECK(entry != byPath.constEnd(), info.filePath());
        FUZZ_CHECK(info.size() <= kMaxPageBytes, info.filePath());
        if (entry->SizeKnown) FUZZ_CHECK(info.size() == entry->UnpackedSize, info.filePath());
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QString& root = FuzzFolder();
    const QString archive = WriteFuzzFile(QStringLiteral("in.cbr"), data, size);
    const QString temp = root + QStringLiteral("/Temp");

    TArchiveReader reader;
    std::vector<ArchiveEntry> entries;
    reader.OnListFile = [&entries](TArchiveReader*, const ArchiveEntry& entry) {
        if (entries.size() < 4096) entries.push_back(entry);
    };
    // Whatever the input, its entries listed before any failure are unpacked below.
    IgnoreFailure(reader.ListArchive(archive), "a damaged archive is what the harness feeds");

    for (const bool recreate : {true, false}) {
        const QString dest =
            temp + (recreate ? QStringLiteral("/tree/") : QStringLiteral("/flat/"));
        QStringList names;
        QHash<QString, ArchiveEntry> byPath;
        for (const ArchiveEntry& entry : entries) {
            names.append(entry.FileName);
            const QString path = TArchiveReader::ExtractionPath(dest, entry.FileName, recreate);
            if (path.isEmpty()) continue;
            FUZZ_CHECK(QDir::cleanPath(path).startsWith(dest), path);
            // Of two entries with one name the later one wins.
            byPath.insert(QDir::cleanPath(path), entry);
        }
        // Only what was written is checked: each file must be its entry's, and nothing else
        // may change.
        IgnoreFailure(reader.ExtractEntries(dest, recreate, names),
                      "a damaged archive unpacks what it can");
        CheckOnlyTheDestinationChanged(root);
        CheckPages(dest, byPath);
    }

    // Read as a comic, through the one comic archive it may wrap: that one is unpacked below
    // the scratch folder and gone with the comic.
    const QString scratch = temp + QStringLiteral("/comic");
    {
        TArchivePageNames rar;
        const Result<ComicContents, ComicFailure> comic = OpenComic(rar, archive, scratch);
        if (comic) {
            FUZZ_CHECK(!comic->pages.isEmpty() && comic->pages.size() <= kMaxComicPages, archive);
            FUZZ_CHECK(comic->pagesArchive == archive ||
                           QDir::cleanPath(comic->pagesArchive).startsWith(scratch + u'/'),
                       comic->pagesArchive);
        }
    }
    FUZZ_CHECK(QDir(scratch).isEmpty(kEverything), scratch);
    CheckOnlyTheDestinationChanged(root);
    ClearPagesFolder(temp);
    return 0;
}
