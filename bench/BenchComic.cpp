/*
 * Builds and caches the benchmark comics, and measures how long single pages take to unpack and
 * decode. PrepareComic and PrepareFormatComic look for a full set of page files in the data
 * folder. When the count is off, they run a python generator or converter and drop the old
 * archive. Both then hand the pages to PackedComic, which writes a RAR4 archive only when none
 * exists. FormatFloor and PageFloor list their archive once when built, and each Measure call
 * times extracting one entry into their own temporary folder plus a decode, returning -1 if any
 * step fails. MeasureCommandLine times the same work done by external processes.
 */
#include "BenchComic.h"

#include "BenchSupport.h"
#include "archive/PageOrder.h"
#include "platform/AppFolder.h"
#include "support/RarWriter.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QImageReader>
#include <cstdio>
#include <vector>
#include <webp/decode.h>

namespace {

// The environment variable overrides the compiled-in shared folder; an empty value counts as
// unset.
QString SharedFolder() {
    const QString set = qEnvironmentVariable("QUILLZEN_SHARED_DIR");
    return set.isEmpty() ? QStringLiteral(QUILLZEN_BENCH_SHARED_DIR) : set;
}

// Returns names only, not paths, sorted into reading order by SortPages, so the archive holds them
// in that order. The filter is the extension alone, e.g. "*.png" for type "png".
QStringList PageFiles(const QString& folder, const QString& type = QStringLiteral("jpg")) {
    QStringList names = QDir(folder).entryList({QStringLiteral("*.") + type}, QDir::Files);
    SortPages(names);
    return names;
}

// Converts every JPEG page of `from` into `to` as `type`, with PIL.
bool ConvertPages(const QString& from, const QString& to, const QString& type) {
    // mkpath also succeeds when the folder already exists, so reruns go through.
    QDir().mkpath(to);
    std::printf("converting %d pages to %s ...\n", kBenchPages, qPrintable(type));
    std::fflush(stdout);
    const std::string script =
        "import sys, glob, os\n"
        "from PIL import Image\n"
        "src, dst, kind = sys.argv[1:4]\n"
        "for f in sorted(glob.glob(os.path.join(src, '*.jpg'))):\n"
        "    out = os.path.join(dst, os.path.splitext(os.path.basename(f))[0] + '.' + kind)\n"
        "    img = Image.open(f).convert('RGB')\n"
        "    img.save(out, 'PNG' if kind == 'png' else 'WEBP', quality=90)\n";
    // RunProcessMs gives -1 when python cannot start or exits non-zero, so any time of zero or
    // more means the conversion finished.
    return RunProcessMs({"/usr/bin/python3", "-c", script, from.toStdString(), to.toStdString(),
                         type.toStdString()}) >= 0;
}

bool GeneratePages(const QString& folder) {
    QDir().mkpath(folder);
    // Debian's own interpreter: it is the one that has the imaging library.
    const QString script = SharedFolder() + QStringLiteral("/tools/gen_comic_pages.py");
    std::printf("generating %d pages with %s ...\n", kBenchPages, qPrintable(script));
    std::fflush(stdout);
    // The generator gets its count, width, height and quality from the shared constants, so the
    // pages match the sizes the benchmarks print.
    return RunProcessMs({"/usr/bin/python3", script.toStdString(), folder.toStdString(),
                         std::to_string(kBenchPages), std::to_string(kBenchPageWidth),
                         std::to_string(kBenchPageHeight), std::to_string(kBenchQuality), "p"}) >=
           0;
}

bool PackPages(const QString& folder, const QStringList& names, const QString& archive) {
    // Every page is read whole into memory before the archive is built, and one unreadable page
    // returns false before anything is written.
    std::vector<ArchiveItem> items;
    for (const QString& name : names) {
        QFile page(folder + u'/' + name);
        if (!page.open(QIODevice::ReadOnly)) return false;
        items.push_back(ArchiveItem::File(name, page.readAll()));
    }
    QFile out(archive);
    // The archive is built in memory first. Success needs both the open and a write of every byte.
    const QByteArray bytes = WriteRar(RarFormat::Rar4, items);
    return out.open(QIODevice::WriteOnly) && out.write(bytes) == bytes.size();
}

} // namespace

QString DataFolderFromArguments(int argc, char** argv) {
    // Only the first argument is looked at; any later ones are ignored.
    return argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral(QUILLZEN_BENCH_DATA_DIR);
}

namespace {

// The comic of the pages in pagesFolder, packed into archive unless it already is there.
std::optional<BenchComic> PackedComic(const QString& pagesFolder, const QStringList& names,
                                      const QString& archive) {
    // Rejects a folder whose page count differs from kBenchPages, e.g. when a generator run left
    // 39 pages.
    if (names.size() != kBenchPages) {
        std::printf("expected %d pages in %s\n", kBenchPages, qPrintable(pagesFolder));
        return std::nullopt;
    }
    // An existing archive is reused as is. The callers remove it whenever they regenerate the
    // pages, so it does not outlive the pages it was packed from.
    if (!QFile::exists(archive) && !PackPages(pagesFolder, names, archive)) {
        std::printf("could not write %s\n", qPrintable(archive));
        return std::nullopt;
    }
    return BenchComic{archive, names};
}

} // namespace

std::optional<BenchComic> PrepareComic(const QString& dataFolder) {
    const QString pagesFolder = dataFolder + QStringLiteral("/pages");
    const QString archive = dataFolder + QStringLiteral("/comic.cbr");
    // A wrong count, including zero in a new data folder, makes the generator rebuild all pages.
    QStringList names = PageFiles(pagesFolder);
    if (names.size() != kBenchPages) {
        if (!GeneratePages(pagesFolder)) {
            std::printf("the page generator failed (it needs /usr/bin/python3 with python3-pil)\n");
            return std::nullopt;
        }
        names = PageFiles(pagesFolder);
        // The old archive was packed from the old pages, so it is deleted and PackedComic writes a
        // new one.
        QFile::remove(archive);
    }
    return PackedComic(pagesFolder, names, archive);
}

std::optional<BenchComic> PrepareFormatComic(const QString& dataFolder, const QString& type) {
    const QString jpegFolder = dataFolder + QStringLiteral("/pages");
    const QString pagesFolder = dataFolder + QStringLiteral("/pages-") + type;
    const QString archive = dataFolder + QStringLiteral("/comic-%1.cbr").arg(type);
    // Each type has its own folder and archive, e.g. pages-webp and comic-webp.cbr, so every type
    // is cached apart from the JPEG set.
    QStringList names = PageFiles(pagesFolder, type);
    if (names.size() != kBenchPages) {
        // Conversion reads whatever JPEG pages are in the pages folder as they stand; it does not
        // generate them.
        if (!ConvertPages(jpegFolder, pagesFolder, type)) {
            std::printf("converting the pages to %s failed (python3-pil)\n", qPrintable(type));
            return std::nullopt;
        }
        names = PageFiles(pagesFolder, type);
        QFile::remove(archive);
    }
    return PackedComic(pagesFolder, names, archive);
}

FormatFloor::FormatFloor(const QString& archive) {
    // Listing happens once here, outside any timing, so Measure times only extraction and
    // decoding.
    listed_ = reader_.ListArchive(archive).has_value();
}

double FormatFloor::Measure(const QString& entry, int width) {
    if (!listed_) return -1;
    // The clock starts before extraction, so the figure includes unpacking the entry.
    const auto start = BenchClock::now();
    if (!reader_.ExtractEntries(dir_.path(), true, {entry})) return -1;
    const QString file = TArchiveReader::ExtractionPath(dir_.path(), entry);
    // The extension alone picks the decoder: ".png" goes through Qt, and anything else is handed
    // to libwebp.
    if (entry.endsWith(QLatin1String(".png"))) {
        QImage image;
        if (!QImageReader(file, "png").read(&image)) return -1;
        return MsSince(start);
    }
    QFile in(file);
    if (!in.open(QIODevice::ReadOnly)) return -1;
    const QByteArray bytes = in.readAll();
    const auto* data = reinterpret_cast<const uint8_t*>(bytes.constData());
    const auto size = static_cast<size_t>(bytes.size());
    WebPDecoderConfig config;
    if (!WebPInitDecoderConfig(&config) ||
        WebPGetFeatures(data, size, &config.input) != VP8_STATUS_OK)
        return -1;
    // Scaling only shrinks. A width of 0, or one at least the page width, decodes at full size.
    // For example, width 994 on a 1988 × 3056 page gives a height of 3056 × 994 / 1988 = 1528. The
    // multiplication is done in long long so the product cannot overflow int.
    if (width > 0 && width < config.input.width) {
        config.options.use_scaling = 1;
        config.options.scaled_width = width;
        config.options.scaled_height = static_cast<int>(
            static_cast<long long>(config.input.height) * width / config.input.width);
    }
    // BGRA output matches the four-byte layout of DecodeJpegPixels, so the formats are compared on
    // the same output.
    config.output.colorspace = MODE_BGRA;
    const bool decoded = WebPDecode(data, size, &config) == VP8_STATUS_OK;
    // The decode buffer is freed even when decoding failed, and the freeing is counted in the
    // time.
    WebPFreeDecBuffer(&config.output);
    return decoded ? MsSince(start) : -1;
}

BenchAppFolder::BenchAppFolder() {
    // Library and Temp exist before the folder becomes the application folder, so the code under
    // test finds them.
    QDir root(dir_.path());
    root.mkpath(QStringLiteral("Library"));
    root.mkpath(QStringLiteral("Temp"));
    SetAppFolder(dir_.path());
    // Page extraction by the code under test goes to Temp inside the throw-away folder.
    SetPagesTempFolder(Path(QStringLiteral("Temp")));
}

QString BenchAppFolder::Path(const QString& relative) const {
    // Relative paths resolve inside the temporary folder, e.g. "Library/comic.jpg".
    return dir_.filePath(relative);
}

PageFloor::PageFloor(const QString& archive) {
    listed_ = reader_.ListArchive(archive).has_value();
}

double PageFloor::Measure(const QString& entry) {
    if (!listed_) return -1;
    const auto start = BenchClock::now();
    if (!reader_.ExtractEntries(dir_.path(), true, {entry})) return -1;
    // This is entropy decoding only, and the coefficients are discarded.
    if (!ReadJpegCoefficients(TArchiveReader::ExtractionPath(dir_.path(), entry))) return -1;
    return MsSince(start);
}

double PageFloor::MeasureDecode(const QString& entry, unsigned denominator) {
    if (!listed_) return -1;
    const auto start = BenchClock::now();
    if (!reader_.ExtractEntries(dir_.path(), true, {entry})) return -1;
    // rows_ keeps its size between calls, so repeated decodes reuse the same buffer.
    if (!DecodeJpegPixels(TArchiveReader::ExtractionPath(dir_.path(), entry), denominator, rows_))
        return -1;
    return MsSince(start);
}

CommandLineFigures MeasureCommandLine(const QString& archive, const QString& entry,
                                      const QString& scratchFile) {
    CommandLineFigures f;
    // bsdtar writes the entry's bytes to its standard output, which is redirected into
    // scratchFile.
    f.bsdtar = RunProcessMs({"bsdtar", "-xOf", archive.toStdString(), entry.toStdString()},
                            scratchFile.toStdString());
    // djpeg reads the scratch file, so it runs only after a successful extraction. Otherwise it
    // stays -1 and Sum reports -1.
    if (f.bsdtar >= 0) f.djpeg = RunProcessMs({"djpeg", "-ppm", scratchFile.toStdString()});
    return f;
}
