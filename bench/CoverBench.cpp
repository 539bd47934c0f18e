// The cover thumbnail of the comic's first page, made in-process, beside vipsthumbnail and
// the floor (unpacking + entropy-only decode of that page). Usage: bench_cover [data folder]
#include "BenchComic.h"
#include "BenchSupport.h"
#include "imaging/Pictures.h"
#include "library/CoverThumbnails.h"

#include <QCoreApplication>
#include <QFile>
#include <cstdio>

namespace {
constexpr int kRuns = 10;
} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const std::optional<BenchComic> comic = PrepareComic(DataFolderFromArguments(argc, argv));
    if (!comic) return 1;
    BenchAppFolder folder;
    const QString cover = folder.Path(QStringLiteral("Library/comic.jpg"));
    const QString firstPage = comic->pages.first();

    std::vector<double> inProcess, floors, vips, bsdtar;
    for (int i = 0; i < kRuns; ++i) {
        // Removing the cover before each run makes MakeCoverThumbnail produce it anew instead of
        // finding it already there.
        QFile::remove(cover);
        const auto start = BenchClock::now();
        const bool made = MakeCoverThumbnail(comic->archive, QStringLiteral("Library"),
                                             kThumbnailWidth, kThumbnailHeight);
        inProcess.push_back(made ? MsSince(start) : -1);
    }
    // The floor lists the archive once, so this loop times only unpacking plus entropy decoding of
    // the first page.
    PageFloor floor(comic->archive);
    for (int i = 0; i < kRuns; ++i)
        floors.push_back(floor.Measure(firstPage));

    // vipsthumbnail reads a file: the page is unpacked once by bsdtar, which is timed apart.
    const std::string page = folder.Path(QStringLiteral("Temp/first.jpg")).toStdString();
    const std::string out = folder.Path(QStringLiteral("Temp/vips.jpg")).toStdString();
    for (int i = 0; i < kRuns; ++i) {
        // bsdtar rewrites the same page file on each run and vipsthumbnail then reads it, so each
        // pair times one unpack and one thumbnail.
        bsdtar.push_back(RunProcessMs(
            {"bsdtar", "-xOf", comic->archive.toStdString(), firstPage.toStdString()}, page));
        // The "!" makes vipsthumbnail produce exactly the given size and ignore the aspect ratio.
        vips.push_back(RunProcessMs({"vipsthumbnail", page, "-s", "115x160!", "-o", out}));
    }

    Bitmap decoded;
    // The unpacked page is decoded once more only to report the size it is decoded at before the
    // stretch. If that fails, 0 × 0 is printed.
    const bool scaled =
        LoadJpegScaled(decoded, QString::fromStdString(page), kThumbnailWidth, kThumbnailHeight);
    const Summary made = Summarise(inProcess), floorS = Summarise(floors), vipsS = Summarise(vips),
                  bsdtarS = Summarise(bsdtar);

    std::printf("\nCover thumbnail %d × %d of %s (%d × %d, quality %d), %d runs each;\n"
                "ms: median (min–max). The page is decoded at %d × %d before the stretch.\n\n",
                kThumbnailWidth, kThumbnailHeight, qPrintable(firstPage), kBenchPageWidth,
                kBenchPageHeight, kBenchQuality, kRuns, scaled ? decoded.Width() : 0,
                scaled ? decoded.Height() : 0);
    // Shows the median and range but not the count, unlike Ms(Summary).
    auto times = [](const Summary& s) {
        return QStringLiteral("%1 (%2–%3)").arg(Ms(s.median), Ms(s.min), Ms(s.max));
    };
    Table table({QStringLiteral("measure"), QStringLiteral("ms")});
    table.Row({QStringLiteral(
                   "MakeCoverThumbnail, in-process (list, unpack, decode, stretch, encode, write)"),
               times(made)});
    table.Row({QStringLiteral("floor: unpack in-process + jpeg_read_coefficients"), times(floorS)});
    table.Row({QStringLiteral("vipsthumbnail -s 115x160! (own process, page already unpacked)"),
               times(vipsS)});
    table.Row({QStringLiteral("bsdtar -xOf of the page (own process)"), times(bsdtarS)});
    table.Row({QStringLiteral("bsdtar + vipsthumbnail"),
               Ms(bsdtarS.count && vipsS.count ? bsdtarS.median + vipsS.median : -1)});
    table.Row({QStringLiteral("in-process ÷ floor"),
               Ratio(made.count && floorS.count ? made.median / floorS.median : -1)});
    table.Print();
    return 0;
}
