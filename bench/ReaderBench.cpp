// Opening a comic and turning its pages in the comic book widget, for two window sizes,
// beside the floor (unpacking + entropy-only decode of the same pages) and the command-line
// tools. Usage: bench_reader [data folder]
#include "BenchComic.h"
#include "BenchSupport.h"
#include "archive/ComicPages.h"
#include "library/CoverThumbnails.h"
#include "platform/RecordingHost.h"
#include "platform/WindowFront.h"
#include "reader/ComicBookWidget.h"
#include "widgets/WidgetBoard.h"

#include <QApplication>
#include <QCoreApplication>
#include <QFile>
#include <QHash>
#include <QPaintEvent>
#include <QPainter>
#include <QRegion>
#include <QWidget>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <thread>
#include <utility>

namespace {

// A window without a screen that notes when the first frame after Arm() is shown (for a page
// turn, the first frame of the curl), and how long each frame takes from its first paint to
// being shown.
class TimingHost : public RecordingHost {
public:
    using RecordingHost::RecordingHost;
    void BeginFrame() override {
        frameStart_ = BenchClock::now();
        RecordingHost::BeginFrame();
    }
    void FlushFrame() override {
        RecordingHost::FlushFrame();
        const auto now = BenchClock::now();
        frameMs.push_back(MsBetween(frameStart_, now));
        if (armed_) {
            firstFrame_ = now;
            armed_ = false;
        }
    }
    void Arm() { armed_ = true; }
    // Milliseconds from start to the first frame shown after Arm(), or -1 when none was.
    double MsToFirstFrame(BenchClock::time_point start) const {
        return armed_ ? -1 : MsBetween(start, firstFrame_);
    }
    std::vector<double> frameMs;

private:
    bool armed_ = false;
    BenchClock::time_point firstFrame_, frameStart_;
};

// A board of the widget's size on a timing host, holding one comic book widget.
struct ComicScreen {
    ComicScreen(QSize size, bool prepareAhead) : host(size.width(), size.height()) {
        board.TransparentColor = 0;
        board.SetSize(size.width(), size.height());
        board.AttachToForm(&host);
        auto widget = std::make_unique<TComicBookWidget>();
        widget->Resize(size.width(), size.height());
        widget->Speed = 1;         // one step: the turn's first frame comes at once
        widget->PageTurnDelay = 0; // no pause between the frames of a turn
        widget->PrepareAhead = prepareAhead;
        comic = board.Add(std::move(widget));
    }
    TimingHost host;
    TWidgetBoard board{&host, false};
    TComicBookWidget* comic = nullptr;
};

// A Qt window painted as the reader's main window paints: a frame's paints are kept and the
// region they changed is painted at once through Qt's backing store, straight from the
// frame's pictures. Notes each frame's time from its first paint to being shown.
class PaintedWindow : public QWidget, public HostWindow {
public:
    explicit PaintedWindow(QSize size) {
        setAttribute(Qt::WA_OpaquePaintEvent);
        resize(size);
        front_.SetSize(size.width(), size.height());
        show();
    }
    void CopyToWindow(const Bitmap& board) override { RepaintNow(front_.ShowWhole(board)); }
    void PaintToWindow(const Bitmap& src, const QRect& srcRect, int x, int y,
                       TColor key = kNoColor) override {
        RepaintNow(front_.Paint(src, srcRect, QPoint(x, y), key));
    }
    void BeginFrame() override {
        front_.BeginFrame();
        frameStart_ = BenchClock::now();
    }
    void FlushFrame() override {
        RepaintNow(front_.EndFrame());
        frameMs.push_back(MsSince(frameStart_));
    }
    void SetCursor(CursorId) override {}
    void SetCaption(const QString&) override {}
    QPoint CursorPos() const override { return {}; }
    QSize ClientSize() const override { return size(); }

    std::vector<double> frameMs;

protected:
    void paintEvent(QPaintEvent* event) override {
        QPainter painter(this);
        front_.PaintOnto(painter, event->region());
    }

private:
    void RepaintNow(const QRegion& changed) {
        if (!changed.isEmpty()) repaint(changed);
    }

    WindowFront front_;
    BenchClock::time_point frameStart_;
};

enum Mode { Double = 0, Single = 1 };

struct SizeFigures {
    Summary openCoverMade, openCoverKept, reopen;
    Summary turn[2], floor[2], ratio[2];
    Summary prepared[2];                // turns after the first, each page prepared before its turn
    double firstPrepared[2] = {-1, -1}; // the first turn after opening, prepared
    Summary frame;                      // one page-turn frame composed and shown
    Summary windowFrame;                // the same on a Qt window, through its backing store
    Summary f11AtOnce, f11Settled;      // to full screen: the new size shown, its decode shown
    std::vector<double> turnsPooled, floorsPooled, preparedPooled;
    long rssOpen[2] = {-1, -1}, peak[2] = {-1, -1};
};

// Opening in a new widget, as at start-up with a comic on the command line.
Summary MeasureFirstOpen(const BenchComic& comic, QSize size, const QString& cover,
                         bool keepCover) {
    std::vector<double> samples;
    for (int i = 0; i < 5; ++i) {
        if (!keepCover) QFile::remove(cover);
        ComicScreen screen(size, true);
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
    ComicScreen screen(size, true);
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
// With preparation ahead, each turn waits for the spread it shows to be prepared first.
template <typename Opened, typename Turned>
void TurnThrough(const BenchComic& comic, QSize size, Mode mode, bool prepared, Opened opened,
                 Turned turned) {
    ComicScreen screen(size, prepared);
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
        while (prepared && screen.comic->Preparing()) {
            QCoreApplication::processEvents(QEventLoop::AllEvents);
            std::this_thread::sleep_for(std::chrono::microseconds(100));
        }
        screen.host.Arm();
        const auto start = BenchClock::now();
        screen.comic->SetPageIndex(index);
        turned(screen.comic->Pages(), index, screen.host.MsToFirstFrame(start));
    }
}

void MeasureTurns(const BenchComic& comic, QSize size, Mode mode,
                  const QHash<QString, double>& floors, SizeFigures& out) {
    std::vector<double> turns, floorTimes, ratios;
    TurnThrough(
        comic, size, mode, false, [] {},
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
    out.turnsPooled.insert(out.turnsPooled.end(), turns.begin(), turns.end());
    out.floorsPooled.insert(out.floorsPooled.end(), floorTimes.begin(), floorTimes.end());

    // The same turns with every spread prepared before its turn comes.
    std::vector<double> prepared;
    TurnThrough(
        comic, size, mode, true, [] {},
        [&](const QStringList&, int, double turn) { prepared.push_back(turn); });
    if (!prepared.empty()) out.firstPrepared[mode] = prepared.front();
    if (prepared.size() > 1) prepared.erase(prepared.begin());
    out.prepared[mode] = Summarise(prepared);
    out.preparedPooled.insert(out.preparedPooled.end(), prepared.begin(), prepared.end());
}

// One page-turn frame composed and shown: the frames of full-length turns (25 steps).
Summary MeasureFrames(const BenchComic& comic, QSize size) {
    ComicScreen screen(size, true);
    screen.comic->Speed = 25;
    screen.comic->SetComicBook(comic.archive);
    std::vector<double> frames;
    for (int index = 2; index <= 12; index += 2) {
        while (screen.comic->Preparing())
            QCoreApplication::processEvents(QEventLoop::AllEvents);
        screen.host.frameMs.clear();
        screen.comic->SetPageIndex(index);
        frames.insert(frames.end(), screen.host.frameMs.begin(), screen.host.frameMs.end());
    }
    return Summarise(frames);
}

// The frames of full-length spread turns on a Qt window: composed, and shown through Qt's
// backing store as the reader's window shows them.
Summary MeasureWindowFrames(const BenchComic& comic, QSize size) {
    PaintedWindow window(size);
    TWidgetBoard board(&window, false);
    board.TransparentColor = 0;
    board.SetSize(size.width(), size.height());
    board.AttachToForm(&window);
    auto widget = std::make_unique<TComicBookWidget>();
    widget->Resize(size.width(), size.height());
    widget->Speed = 25;
    widget->PageTurnDelay = 0;
    TComicBookWidget* book = board.Add(std::move(widget));
    book->SetComicBook(comic.archive);
    std::vector<double> frames;
    for (int index = 2; index <= 12; index += 2) {
        while (book->Preparing())
            QCoreApplication::processEvents(QEventLoop::AllEvents);
        window.frameMs.clear();
        book->SetPageIndex(index);
        frames.insert(frames.end(), window.frameMs.begin(), window.frameMs.end());
    }
    return Summarise(frames);
}

// F11 with a comic open, in-process: the widget goes from the window's size to full HD.
// At once: the resize itself, the pages on show scaled to the new size; settled: once the
// worker's decode at the new size replaced them on screen.
void MeasureF11(const BenchComic& comic, SizeFigures& out) {
    const QSize window(950, 690), full(1920, 1045);
    ComicScreen screen(full, true);
    auto settle = [&] {
        while (screen.comic->Preparing() || screen.comic->Refitting())
            QCoreApplication::processEvents(QEventLoop::AllEvents);
    };
    screen.comic->Resize(window.width(), window.height());
    screen.comic->SetComicBook(comic.archive);
    screen.comic->SetPageIndex(4);
    std::vector<double> atOnce, settled;
    for (int i = 0; i < 5; ++i) {
        settle();
        const auto start = BenchClock::now();
        screen.comic->Resize(full.width(), full.height());
        atOnce.push_back(MsSince(start));
        while (screen.comic->Refitting())
            QCoreApplication::processEvents(QEventLoop::AllEvents);
        settled.push_back(MsSince(start));
        settle();
        screen.comic->Resize(window.width(), window.height());
    }
    out.f11AtOnce = Summarise(atOnce);
    out.f11Settled = Summarise(settled);
}

// Memory is measured in a fresh process of this program per size and mode, so that no
// earlier run's heap counts. It prints the resident size after opening and the process's
// peak (VmHWM) after turning through the whole comic.
int PeakRun(const BenchComic& comic, QSize size, Mode mode) {
    long afterOpen = -1;
    TurnThrough(
        comic, size, mode, true, [&] { afterOpen = StatusKb("VmRSS"); },
        [](const QStringList&, int, double) {});
    std::printf("%ld %ld\n", afterOpen, StatusKb("VmHWM"));
    return 0;
}

// `type`: the comic's picture type, "jpg" for the JPEG comic.
void MeasurePeak(const QString& dataFolder, const QString& scratch, QSize size, Mode mode,
                 SizeFigures& out, const QString& type = QStringLiteral("jpg")) {
    const double ms = RunProcessMs({"/proc/self/exe", dataFolder.toStdString(), "--peak",
                                    std::to_string(size.width()), std::to_string(size.height()),
                                    mode == Single ? "single" : "double", type.toStdString()},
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
    std::vector<double> decodeFull, decodeHalf; // unpack + whole decode to pixels
    std::vector<double> listing;                // the whole archive, once per sample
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
        std::vector<double> full, half;
        for (int i = 0; i < 3; ++i) {
            full.push_back(floor.MeasureDecode(page, 1));
            half.push_back(floor.MeasureDecode(page, 2));
        }
        r.decodeFull.push_back(Summarise(full).median);
        r.decodeHalf.push_back(Summarise(half).median);
        const CommandLineFigures cli = MeasureCommandLine(comic.archive, page, scratch);
        r.bsdtar.push_back(cli.bsdtar);
        r.djpeg.push_back(cli.djpeg);
        r.commandLine.push_back(cli.Sum());
    }
    for (int i = 0; i < 5; ++i) {
        const auto start = BenchClock::now();
        TArchivePageNames rar;
        const bool listed = ListPages(rar, comic.archive).has_value();
        r.listing.push_back(listed ? MsSince(start) : -1);
    }
    return r;
}

// A comic of the same pages as PNG or WebP: on-demand turns beside that format's own floor,
// and the peak memory of turning through it, for one size.
struct FormatFigures {
    QString type;
    int width = 0; // of the window
    Summary turn, floor, ratio;
    double pooledRatio = -1; // median turn ÷ median floor, both modes pooled
    long peak = -1;          // the larger of both modes
};

// The floor of every page at the slot widths of both modes.
QHash<QString, double> FormatFloors(const BenchComic& comic, int width) {
    FormatFloor floor(comic.archive);
    QHash<QString, double> floors;
    for (const QString& page : comic.pages) {
        for (int slot : {width / 2, width}) {
            std::vector<double> runs;
            for (int i = 0; i < 3; ++i)
                runs.push_back(floor.Measure(page, slot));
            floors.insert(page + QStringLiteral("@%1").arg(slot), Summarise(runs).median);
        }
    }
    return floors;
}

FormatFigures MeasureFormat(const BenchComic& comic, const QString& type, QSize size,
                            const QString& dataFolder, const QString& scratch) {
    FormatFigures out;
    out.type = type;
    out.width = size.width();
    const QHash<QString, double> floors = FormatFloors(comic, size.width());
    std::vector<double> turns, floorTimes, ratios;
    for (const Mode mode : {Double, Single}) {
        const int slot = mode == Double ? size.width() / 2 : size.width();
        TurnThrough(
            comic, size, mode, false, [] {},
            [&](const QStringList& pages, int index, double turn) {
                double floor = 0;
                for (int i = index; i <= index + (mode == Double ? 1 : 0); ++i)
                    if (pages.at(i) != kBlankPage)
                        floor += floors.value(pages.at(i) + QStringLiteral("@%1").arg(slot), -1);
                turns.push_back(turn);
                floorTimes.push_back(floor);
                ratios.push_back(turn < 0 || floor <= 0 ? -1 : turn / floor);
            });
        SizeFigures memory;
        MeasurePeak(dataFolder, scratch, size, mode, memory, type);
        out.peak = std::max(out.peak, memory.peak[mode]);
    }
    out.turn = Summarise(turns);
    out.floor = Summarise(floorTimes);
    out.ratio = Summarise(ratios);
    out.pooledRatio = out.floor.median > 0 ? out.turn.median / out.floor.median : -1;
    return out;
}

void PrintFigures(const BenchComic& comic, const std::vector<SizeFigures>& figures,
                  const PageReferences& refs, const std::vector<FormatFigures>& formats) {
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
        row(QStringLiteral("prepared turn, %1, first after opening").arg(mode),
            [m](auto& f) { return Ms(f.firstPrepared[m]); });
        row(QStringLiteral("prepared turn, %1, the turns after it").arg(mode),
            [m](auto& f) { return Times(f.prepared[m]); });
    }
    row(QStringLiteral("one page-turn frame composed and shown"),
        [](auto& f) { return Times(f.frame); });
    row(QStringLiteral("one spread-turn frame on a Qt window (backing store)"),
        [](auto& f) { return Times(f.windowFrame); });
    for (const Mode m : {Double, Single}) {
        const QString mode = m == Double ? QStringLiteral("double") : QStringLiteral("single");
        row(QStringLiteral("resident after opening, %1").arg(mode),
            [m](auto& f) { return MiB(f.rssOpen[m]); });
        row(QStringLiteral("peak (VmHWM) after turning through, %1").arg(mode),
            [m](auto& f) { return MiB(f.peak[m]); });
    }
    table.Print();
    std::printf("(memory: a fresh process per size and mode, opening then turning through)\n");
    const SizeFigures& fullScreen = figures.at(1);
    std::printf("\nF11 with a comic open, 950 × 690 to 1920 × 1045, two-page mode: the new size "
                "on show %s ms, settled (decoded at that size, shown) %s ms\n",
                qPrintable(Times(fullScreen.f11AtOnce)), qPrintable(Times(fullScreen.f11Settled)));

    std::printf("\nPer page, all %d pages:\n\n", kBenchPages);
    Table pages({QStringLiteral("reference"), QStringLiteral("ms per page")});
    pages.Row({QStringLiteral("floor: unpack in-process + jpeg_read_coefficients"),
               Times(Summarise(refs.floor))});
    pages.Row({QStringLiteral("unpack + whole decode to pixels, full size"),
               Times(Summarise(refs.decodeFull))});
    pages.Row({QStringLiteral("unpack + whole decode to pixels, half size"),
               Times(Summarise(refs.decodeHalf))});
    pages.Row({QStringLiteral("bsdtar -xOf (own process)"), Times(Summarise(refs.bsdtar))});
    pages.Row({QStringLiteral("djpeg -ppm (own process)"), Times(Summarise(refs.djpeg))});
    pages.Row({QStringLiteral("bsdtar + djpeg"), Times(Summarise(refs.commandLine))});
    pages.Print();
    const double floorMedian = Summarise(refs.floor).median;
    if (floorMedian > 0)
        std::printf("\nWhole decode ÷ floor (medians): full size %.2f×, half size %.2f×\n",
                    Summarise(refs.decodeFull).median / floorMedian,
                    Summarise(refs.decodeHalf).median / floorMedian);
    std::printf("\nListing the whole archive in-process (ListPages: list + sort): %s ms\n",
                qPrintable(Times(Summarise(refs.listing))));

    std::printf("\nThe same pages as PNG (lossless) and WebP (quality 90), stored RAR. On-demand\n"
                "turns, both modes pooled; floor = in-process unpacking plus the format's own\n"
                "library decode (Qt's PNG reader at full size; libwebp scaled to the slot).\n\n");
    Table formatTable(
        {QStringLiteral("measure"), QStringLiteral("950 × 690"), QStringLiteral("1920 × 1045")});
    for (const QString& type : {QStringLiteral("png"), QStringLiteral("webp")}) {
        auto formatRow = [&](const QString& label, auto cell) {
            QStringList cells{QStringLiteral("%1: %2").arg(type, label)};
            for (const FormatFigures& f : formats)
                if (f.type == type) cells << cell(f);
            if (cells.size() == 3) formatTable.Row(cells);
        };
        formatRow(QStringLiteral("turn"), [](auto& f) { return Times(f.turn); });
        formatRow(QStringLiteral("floor per turn"), [](auto& f) { return Times(f.floor); });
        formatRow(QStringLiteral("turn ÷ floor"), [](auto& f) { return Ratios(f.ratio); });
        formatRow(QStringLiteral("peak (VmHWM), larger mode"), [](auto& f) { return MiB(f.peak); });
    }
    formatTable.Print();

    // One line to compare runs by: on-demand turn ÷ floor (medians, both modes pooled),
    // prepared turns, the larger peak of both modes, one frame at the larger size.
    auto ratio = [](const SizeFigures& f) {
        const double floor = Summarise(f.floorsPooled).median;
        return floor > 0 ? Summarise(f.turnsPooled).median / floor : -1.0;
    };
    auto peakMib = [](const SizeFigures& f) {
        return std::max(f.peak[Double], f.peak[Single]) / 1024;
    };
    auto prepared = [](const SizeFigures& f) { return Summarise(f.preparedPooled).median; };
    const SizeFigures& small = figures.at(0);
    const SizeFigures& large = figures.at(1);
    std::printf("\nsummary: ondemand_ratio_950=%.2f ondemand_ratio_1920=%.2f prepared_ms_950=%.1f "
                "prepared_ms_1920=%.1f peak_mib_950=%ld peak_mib_1920=%ld frame_ms_1920=%.1f "
                "f11_ms=%.1f turn_frame_ms_1920=%.2f",
                ratio(small), ratio(large), prepared(small), prepared(large), peakMib(small),
                peakMib(large), large.frame.median, large.f11Settled.median,
                large.windowFrame.median);
    // Per format and size: on-demand turn ÷ that format's floor, and the peak.
    for (const FormatFigures& f : formats) {
        std::printf(" %s_ratio_%d=%.2f %s_peak_mib_%d=%ld", qPrintable(f.type), f.width,
                    f.pooledRatio, qPrintable(f.type), f.width, f.peak / 1024);
    }
    std::printf("\n");
}

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const QString dataFolder = DataFolderFromArguments(argc, argv);
    const std::optional<BenchComic> comic = PrepareComic(dataFolder);
    if (!comic) return 1;
    BenchAppFolder folder;
    // Only the on-demand turns of one size and mode, over and over: for a profiler.
    if (argc == 6 && QByteArrayView(argv[2]) == "--turns") {
        const QSize size(std::atoi(argv[3]), std::atoi(argv[4]));
        const Mode mode = QByteArrayView(argv[5]) == "single" ? Single : Double;
        for (int i = 0; i < 5; ++i)
            TurnThrough(
                *comic, size, mode, false, [] {}, [](const QStringList&, int, double) {});
        return 0;
    }
    if (argc == 7 && QByteArrayView(argv[2]) == "--peak") {
        const QString type = QString::fromLocal8Bit(argv[6]);
        const std::optional<BenchComic> peakComic =
            type == u"jpg" ? comic : PrepareFormatComic(dataFolder, type);
        if (!peakComic) return 1;
        return PeakRun(*peakComic, QSize(std::atoi(argv[3]), std::atoi(argv[4])),
                       QByteArrayView(argv[5]) == "single" ? Single : Double);
    }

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
        f.frame = MeasureFrames(*comic, size);
        f.windowFrame = MeasureWindowFrames(*comic, size);
        if (size.width() == 1920) MeasureF11(*comic, f);
        figures.push_back(f);
    }
    // Ordered by type, then size: png 950, png 1920, webp 950, webp 1920.
    std::vector<FormatFigures> formats;
    for (const QString& type : {QStringLiteral("png"), QStringLiteral("webp")}) {
        const std::optional<BenchComic> other = PrepareFormatComic(dataFolder, type);
        if (!other) continue;
        for (const QSize size : {QSize(950, 690), QSize(1920, 1045)})
            formats.push_back(MeasureFormat(*other, type, size, dataFolder, scratch));
    }
    PrintFigures(*comic, figures, refs, formats);
    return 0;
}
