// Opening a comic and turning its pages in the comic book widget, for two window sizes,
// beside the floor (unpacking + entropy-only decode of the same pages) and the command-line
// tools. Usage: bench_reader [data folder]
#include "BenchComic.h"
#include "BenchSupport.h"
#include "library/CoverThumbnails.h"
#include "platform/RecordingHost.h"
#include "reader/ComicBookWidget.h"
#include "archive/ComicPages.h"
#include "widgets/WidgetBoard.h"

#include <QApplication>
#include <QFile>
#include <QHash>
#include <cstdio>
#include <cstdlib>
#include <memory>

namespace {

// A window without a screen that notes when the first picture after Arm() reaches it: for a
// page turn, the first frame of the curl.
class TimingHost : public RecordingHost {
public:
    using RecordingHost::RecordingHost;
    void PaintToWindow(const Bitmap& src, const QRect& srcRect, int x, int y,
                       TColor key = kNoColor) override {
        if (armed_) {
            firstPaint_ = BenchClock::now();
            armed_ = false;
        }
        RecordingHost::PaintToWindow(src, srcRect, x, y, key);
    }
    void Arm() { armed_ = true; }
    // Milliseconds from start to the first paint after Arm(), or -1 when nothing was painted.
    double MsToFirstPaint(BenchClock::time_point start) const {
        return armed_ ? -1 : MsBetween(start, firstPaint_);
    }

private:
    bool armed_ = false;
    BenchClock::time_point firstPaint_;
};

// A board of the widget's size on a timing host, holding one comic book widget.
struct ComicScreen {
    explicit ComicScreen(QSize size) : host(size.width(), size.height()) {
        board.TransparentColor = 0;
        board.SetSize(size.width(), size.height());
        board.AttachToForm(&host);
        auto widget = std::make_unique<TComicBookWidget>();
        widget->Resize(size.width(), size.height());
        widget->Speed = 1;         // one step: the turn's first frame comes at once
        widget->PageTurnDelay = 0; // no pause between the frames of a turn
        comic = board.Add(std::move(widget));
    }
    TimingHost host;
    TWidgetBoard board{&host, false};
    TComicBookWidget* comic = nullptr;
};

enum Mode { Double = 0, Single = 1 };

struct SizeFigures {
    Summary openCoverMade, openCoverKept, reopen;
    Summary turn[2], floor[2], ratio[2];
    long rssOpen[2] = {-1, -1}, peak[2] = {-1, -1};
};

// Opening in a new widget, as at start-up with a comic on the command line.
Summary MeasureFirstOpen(const BenchComic& comic, QSize size, const QString& cover,
                         bool keepCover) {
    std::vector<double> samples;
    for (int i = 0; i < 5; ++i) {
        if (!keepCover) QFile::remove(cover);
        ComicScreen screen(size);
        const auto start = BenchClock::now();
        screen.comic->SetComicBook(comic.archive);
        samples.push_back(screen.comic->PageCount() == kBenchPages ? MsSince(start) : -1);
    }
    return Summarise(samples);
}

// Opening one book after another in the reader's one widget. A second name for the same
// archive makes each open a new book (the widget ignores the book it already shows).
Summary MeasureReopen(const BenchComic& comic, QSize size, const QString& otherName) {
    QFile::link(comic.archive, otherName);
    ComicScreen screen(size);
    screen.comic->SetComicBook(otherName);
    std::vector<double> samples;
    for (int i = 0; i < 6; ++i) {
        const auto start = BenchClock::now();
        screen.comic->SetComicBook(i % 2 ? otherName : comic.archive);
        samples.push_back(screen.comic->PageCount() == kBenchPages ? MsSince(start) : -1);
    }
    return Summarise(samples);
}

// Opens the comic, calls opened(), then turns through all of it, every spread or every page
// from page 1 on, calling turned(pages, index, ms to the turn's first frame) after each turn.
template <typename Opened, typename Turned>
void TurnThrough(const BenchComic& comic, QSize size, Mode mode, Opened opened, Turned turned) {
    ComicScreen screen(size);
    screen.comic->SetComicBook(comic.archive);
    if (mode == Single) {
        screen.comic->SetDoublePage(false);
        screen.comic->SetPageIndex(1);
    }
    opened();
    const int step = mode == Single ? 1 : 2;
    const int last =
        mode == Single ? screen.comic->PageCount() : int(screen.comic->Pages().size()) - 2;
    for (int index = screen.comic->PageIndex() + step; index <= last; index += step) {
        screen.host.Arm();
        const auto start = BenchClock::now();
        screen.comic->SetPageIndex(index);
        turned(screen.comic->Pages(), index, screen.host.MsToFirstPaint(start));
    }
}

void MeasureTurns(const BenchComic& comic, QSize size, Mode mode,
                  const QHash<QString, double>& floors, SizeFigures& out) {
    std::vector<double> turns, floorTimes, ratios;
    TurnThrough(
        comic, size, mode, [] {},
        [&](const QStringList& pages, int index, double turn) {
            // The floor of a turn: every real page it brings on show.
            double floor = 0;
            for (int i = index; i <= index + (mode == Double ? 1 : 0); ++i)
                if (pages.at(i) != kBlankPage) floor += floors.value(pages.at(i), -1);
            turns.push_back(turn);
            floorTimes.push_back(floor);
            ratios.push_back(turn < 0 || floor <= 0 ? -1 : turn / floor);
        });
    out.turn[mode] = Summarise(turns);
    out.floor[mode] = Summarise(floorTimes);
    out.ratio[mode] = Summarise(ratios);
}

// Memory is measured in a fresh process of this program per size and mode, so that no
// earlier run's heap counts. It prints the resident size after opening and the process's
// peak (VmHWM) after turning through the whole comic.
int PeakRun(const BenchComic& comic, QSize size, Mode mode) {
    long afterOpen = -1;
    TurnThrough(
        comic, size, mode, [&] { afterOpen = StatusKb("VmRSS"); },
        [](const QStringList&, int, double) {});
    std::printf("%ld %ld\n", afterOpen, StatusKb("VmHWM"));
    return 0;
}

void MeasurePeak(const QString& dataFolder, const QString& scratch, QSize size, Mode mode,
                 SizeFigures& out) {
    const double ms = RunProcessMs({"/proc/self/exe", dataFolder.toStdString(), "--peak",
                                    std::to_string(size.width()), std::to_string(size.height()),
                                    mode == Single ? "single" : "double"},
                                   scratch.toStdString());
    QFile result(scratch);
    if (ms < 0 || !result.open(QIODevice::ReadOnly)) return;
    const QList<QByteArray> figures = result.readAll().trimmed().split(' ');
    if (figures.size() != 2) return;
    out.rssOpen[mode] = figures[0].toLong();
    out.peak[mode] = figures[1].toLong();
}

QString Times(const Summary& s) {
    return s.count == 0 ? QStringLiteral("n/a")
                        : QStringLiteral("%1 (%2–%3)").arg(Ms(s.median), Ms(s.min), Ms(s.max));
}

QString Ratios(const Summary& s) {
    return s.count == 0
               ? QStringLiteral("n/a")
               : QStringLiteral("%1 (%2–%3)").arg(Ratio(s.median), Ratio(s.min), Ratio(s.max));
}

struct PageReferences {
    QHash<QString, double> floors;
    std::vector<double> floor, bsdtar, djpeg, commandLine;
    std::vector<double> listing; // the whole archive, once per sample
};

// The reference figures of every page, measured in this run.
PageReferences MeasurePages(const BenchComic& comic, const QString& scratch) {
    PageReferences r;
    PageFloor floor(comic.archive);
    for (const QString& page : comic.pages) {
        std::vector<double> runs;
        for (int i = 0; i < 3; ++i)
            runs.push_back(floor.Measure(page));
        r.floors.insert(page, Summarise(runs).median);
        r.floor.push_back(r.floors.value(page));
        const CommandLineFigures cli = MeasureCommandLine(comic.archive, page, scratch);
        r.bsdtar.push_back(cli.bsdtar);
        r.djpeg.push_back(cli.djpeg);
        r.commandLine.push_back(cli.Sum());
    }
    for (int i = 0; i < 5; ++i) {
        const auto start = BenchClock::now();
        TCustomRar rar;
        const bool listed = ListPages(rar, comic.archive).has_value();
        r.listing.push_back(listed ? MsSince(start) : -1);
    }
    return r;
}

void PrintFigures(const BenchComic& comic, const std::vector<SizeFigures>& figures,
                  const PageReferences& refs) {
    std::printf("\nComic: %d pages of %d × %d, JPEG quality %d, stored RAR (%s)\n", kBenchPages,
                kBenchPageWidth, kBenchPageHeight, kBenchQuality, qPrintable(comic.archive));
    std::printf("Times in ms: median (min–max). Turn = PageIndex write to the turn's first frame\n"
                "(Speed 1, ComicBookMenuSpeed 0). Floor = in-process unpacking of the pages\n"
                "brought on show plus entropy-only decode (jpeg_read_coefficients) of each.\n\n");
    Table table(
        {QStringLiteral("measure"), QStringLiteral("950 × 690"), QStringLiteral("1920 × 1045")});
    auto row = [&](const QString& label, auto cell) {
        QStringList cells{label};
        for (const SizeFigures& f : figures)
            cells << cell(f);
        table.Row(cells);
    };
    row(QStringLiteral("open in a new widget, cover made"),
        [](auto& f) { return Times(f.openCoverMade); });
    row(QStringLiteral("open in a new widget, cover there"),
        [](auto& f) { return Times(f.openCoverKept); });
    row(QStringLiteral("open another book, same widget, cover there"),
        [](auto& f) { return Times(f.reopen); });
    for (const Mode m : {Double, Single}) {
        const QString mode = m == Double ? QStringLiteral("double") : QStringLiteral("single");
        row(QStringLiteral("turn, %1").arg(mode), [m](auto& f) { return Times(f.turn[m]); });
        row(QStringLiteral("floor per turn, %1").arg(mode),
            [m](auto& f) { return Times(f.floor[m]); });
        row(QStringLiteral("turn ÷ floor, %1").arg(mode),
            [m](auto& f) { return Ratios(f.ratio[m]); });
    }
    for (const Mode m : {Double, Single}) {
        const QString mode = m == Double ? QStringLiteral("double") : QStringLiteral("single");
        row(QStringLiteral("resident after opening, %1").arg(mode),
            [m](auto& f) { return MiB(f.rssOpen[m]); });
        row(QStringLiteral("peak (VmHWM) after turning through, %1").arg(mode),
            [m](auto& f) { return MiB(f.peak[m]); });
    }
    table.Print();
    std::printf("(memory: a fresh process per size and mode, opening then turning through)\n");

    std::printf("\nPer page, all %d pages:\n\n", kBenchPages);
    Table pages({QStringLiteral("reference"), QStringLiteral("ms per page")});
    pages.Row({QStringLiteral("floor: unpack in-process + jpeg_read_coefficients"),
               Times(Summarise(refs.floor))});
    pages.Row({QStringLiteral("bsdtar -xOf (own process)"), Times(Summarise(refs.bsdtar))});
    pages.Row({QStringLiteral("djpeg -ppm (own process)"), Times(Summarise(refs.djpeg))});
    pages.Row({QStringLiteral("bsdtar + djpeg"), Times(Summarise(refs.commandLine))});
    pages.Print();
    std::printf("\nListing the whole archive in-process (ListPages: list + sort): %s ms\n",
                qPrintable(Times(Summarise(refs.listing))));
}

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const QString dataFolder = DataFolderFromArguments(argc, argv);
    const std::optional<BenchComic> comic = PrepareComic(dataFolder);
    if (!comic) return 1;
    BenchAppFolder folder;
    if (argc == 6 && QByteArrayView(argv[2]) == "--peak")
        return PeakRun(*comic, QSize(std::atoi(argv[3]), std::atoi(argv[4])),
                       QByteArrayView(argv[5]) == "single" ? Single : Double);

    const PageReferences refs = MeasurePages(*comic, folder.Path(QStringLiteral("Temp/cli.jpg")));
    const QString cover = folder.Path(QStringLiteral("Library/comic.jpg"));
    const QString scratch = folder.Path(QStringLiteral("Temp/peak.txt"));
    std::vector<SizeFigures> figures;
    for (const QSize size : {QSize(950, 690), QSize(1920, 1045)}) {
        SizeFigures f;
        f.openCoverMade = MeasureFirstOpen(*comic, size, cover, false);
        f.openCoverKept = MeasureFirstOpen(*comic, size, cover, true);
        f.reopen = MeasureReopen(*comic, size, folder.Path(QStringLiteral("other.cbr")));
        for (const Mode m : {Double, Single}) {
            MeasureTurns(*comic, size, m, refs.floors, f);
            MeasurePeak(dataFolder, scratch, size, m, f);
        }
        figures.push_back(f);
    }
    PrintFigures(*comic, figures, refs);
    return 0;
}
