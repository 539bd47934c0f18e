#include "BenchComic.h"

#include "BenchSupport.h"
#include "platform/AppFolder.h"
#include "archive/PageOrder.h"
#include "support/RarWriter.h"

#include <QDir>
#include <QFile>
#include <cstdio>
#include <vector>

namespace {

QString SharedFolder() {
    const QString set = qEnvironmentVariable("QUILLZEN_SHARED_DIR");
    return set.isEmpty() ? QStringLiteral(QUILLZEN_BENCH_SHARED_DIR) : set;
}

QStringList PageFiles(const QString& folder) {
    QStringList names = QDir(folder).entryList({QStringLiteral("*.jpg")}, QDir::Files);
    SortPages(names);
    return names;
}

bool GeneratePages(const QString& folder) {
    QDir().mkpath(folder);
    // Debian's own interpreter: it is the one that has the imaging library.
    const QString script = SharedFolder() + QStringLiteral("/tools/gen_comic_pages.py");
    std::printf("generating %d pages with %s ...\n", kBenchPages, qPrintable(script));
    std::fflush(stdout);
    return RunProcessMs({"/usr/bin/python3", script.toStdString(), folder.toStdString(),
                         std::to_string(kBenchPages), std::to_string(kBenchPageWidth),
                         std::to_string(kBenchPageHeight), std::to_string(kBenchQuality), "p"}) >=
           0;
}

bool PackPages(const QString& folder, const QStringList& names, const QString& archive) {
    std::vector<ArchiveItem> items;
    for (const QString& name : names) {
        QFile page(folder + u'/' + name);
        if (!page.open(QIODevice::ReadOnly)) return false;
        items.push_back(ArchiveItem::File(name, page.readAll()));
    }
    QFile out(archive);
    const QByteArray bytes = WriteRar(RarFormat::Rar4, items);
    return out.open(QIODevice::WriteOnly) && out.write(bytes) == bytes.size();
}

} // namespace

QString DataFolderFromArguments(int argc, char** argv) {
    return argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral(QUILLZEN_BENCH_DATA_DIR);
}

std::optional<BenchComic> PrepareComic(const QString& dataFolder) {
    const QString pagesFolder = dataFolder + QStringLiteral("/pages");
    const QString archive = dataFolder + QStringLiteral("/comic.cbr");
    QStringList names = PageFiles(pagesFolder);
    if (names.size() != kBenchPages) {
        if (!GeneratePages(pagesFolder)) {
            std::printf("the page generator failed (it needs /usr/bin/python3 with python3-pil)\n");
            return std::nullopt;
        }
        names = PageFiles(pagesFolder);
        QFile::remove(archive);
    }
    if (names.size() != kBenchPages) {
        std::printf("expected %d pages in %s\n", kBenchPages, qPrintable(pagesFolder));
        return std::nullopt;
    }
    if (!QFile::exists(archive) && !PackPages(pagesFolder, names, archive)) {
        std::printf("could not write %s\n", qPrintable(archive));
        return std::nullopt;
    }
    return BenchComic{archive, names};
}

BenchAppFolder::BenchAppFolder() {
    QDir root(dir_.path());
    root.mkpath(QStringLiteral("Library"));
    root.mkpath(QStringLiteral("Temp"));
    SetAppFolder(dir_.path());
    SetPagesTempFolder(Path(QStringLiteral("Temp")));
}

QString BenchAppFolder::Path(const QString& relative) const {
    return dir_.filePath(relative);
}

PageFloor::PageFloor(const QString& archive) {
    listed_ = reader_.ListArchive(archive).has_value();
}

double PageFloor::Measure(const QString& entry) {
    if (!listed_) return -1;
    const auto start = BenchClock::now();
    if (!reader_.ExtractEntries(dir_.path(), true, {entry})) return -1;
    if (!ReadJpegCoefficients(TRAR::ExtractionPath(dir_.path(), entry))) return -1;
    return MsSince(start);
}

double PageFloor::MeasureDecode(const QString& entry, unsigned denominator) {
    if (!listed_) return -1;
    const auto start = BenchClock::now();
    if (!reader_.ExtractEntries(dir_.path(), true, {entry})) return -1;
    if (!DecodeJpegPixels(TRAR::ExtractionPath(dir_.path(), entry), denominator, rows_))
        return -1;
    return MsSince(start);
}

CommandLineFigures MeasureCommandLine(const QString& archive, const QString& entry,
                                      const QString& scratchFile) {
    CommandLineFigures f;
    f.bsdtar = RunProcessMs({"bsdtar", "-xOf", archive.toStdString(), entry.toStdString()},
                            scratchFile.toStdString());
    if (f.bsdtar >= 0) f.djpeg = RunProcessMs({"djpeg", "-ppm", scratchFile.toStdString()});
    return f;
}
