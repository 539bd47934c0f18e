// Filling one page of the library screen (15 book tiles) with the covers present and with
// the covers to be made from 15 archives of the benchmark comic, its parts one by one, and
// one frame of a tile's zoom. Usage: bench_library [data folder]
#include "BenchComic.h"
#include "BenchSupport.h"
#include "imaging/Pictures.h"
#include "library/BookList.h"
#include "library/CoverThumbnails.h"
#include "library/LibraryGroup.h"
#include "platform/RecordingHost.h"
#include "widgets/WidgetBoard.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <cstdio>
#include <thread>

namespace {

constexpr int kRuns = 20;
constexpr int kMakeRuns = 5;
constexpr int kBooks = 29; // the header and 14 books on page 0, 15 books on page 1

QString BookPath(const BenchAppFolder& folder, int n) {
    return folder.Path(QStringLiteral("comics/Book %1.cbr").arg(n, 2, 10, QLatin1Char('0')));
}

// The 15 books of page 1 (lines 16 to 30).
QStringList PageOneBooks(const QStringList& lines) {
    return lines.mid(15, 15);
}

void RemoveCovers(const QStringList& books) {
    for (const QString& book : books)
        QFile::remove(CoverThumbnailPath(book));
}

bool Prepare(const BenchAppFolder& folder, const QString& archive, QStringList& lines) {
    QDir().mkpath(folder.Path(QStringLiteral("Data")));
    QDir().mkpath(folder.Path(QStringLiteral("comics")));
    QImage shelf(64, 195, QImage::Format_RGB32);
    shelf.fill(QColor(31, 38, 55));
    QImage favorites(115, 160, QImage::Format_RGB32);
    favorites.fill(QColor(233, 160, 62));
    if (!shelf.save(folder.Path(QStringLiteral("Data/JR1.png"))) ||
        !favorites.save(folder.Path(QStringLiteral("Data/favorites.jpg"))))
        return false;
    lines = QStringList{kFavoritesListName};
    // Each book is the benchmark comic under its own name, so each has a cover of its own.
    for (int n = 1; n <= kBooks; ++n) {
        const QString book = BookPath(folder, n);
        if (!QFile::link(archive, book)) return false;
        lines << book;
    }
    return WriteBookList(folder.Path(QStringLiteral("Library/main.bks")), lines).has_value();
}

QString Times(const Summary& s) {
    return QStringLiteral("%1 (%2–%3)").arg(Ms(s.median), Ms(s.min), Ms(s.max));
}

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const std::optional<BenchComic> comic = PrepareComic(DataFolderFromArguments(argc, argv));
    if (!comic) return 1;
    BenchAppFolder folder;
    QStringList lines;
    if (!Prepare(folder, comic->archive, lines)) {
        std::fprintf(stderr, "bench_library: cannot prepare the application folder\n");
        return 1;
    }
    const QStringList pageOne = PageOneBooks(lines);

    RecordingHost host(950, 725);
    TWidgetBoard board(&host, false);
    board.TransparentColor = 0;
    board.SetSize(950, 725);
    board.AttachToForm(&host);
    auto library = std::make_unique<TLibraryGroup>();
    library->Shelves->SetBackgroundPicture(folder.Path(QStringLiteral("Data/JR1.png")), false);
    TLibraryGroup* screen = board.Add(std::move(library));
    screen->Resize(950, 725);
    screen->LoadBookList(kMainListFile); // page 0: makes its 14 covers
    while (screen->MakingCovers())
        QCoreApplication::processEvents();

    // Page 1 with its covers present; page 0 in between, so every tile changes its picture.
    screen->SetlibraryIndex(1);
    std::vector<double> present;
    for (int i = 0; i < kRuns; ++i) {
        screen->SetlibraryIndex(0);
        const auto start = BenchClock::now();
        screen->SetlibraryIndex(1);
        present.push_back(MsSince(start));
    }
    std::vector<double> shown, made;
    for (int i = 0; i < kMakeRuns; ++i) {
        screen->SetlibraryIndex(0);
        while (screen->MakingCovers())
            QCoreApplication::processEvents();
        RemoveCovers(pageOne);
        const auto start = BenchClock::now();
        screen->SetlibraryIndex(1);
        shown.push_back(MsSince(start));
        // The covers are made on a worker and replace their stand-ins as they come.
        while (screen->MakingCovers())
            QCoreApplication::processEvents();
        made.push_back(MsSince(start));
    }

    // The parts of a fill with the covers present.
    std::vector<double> read, load, render, recompose, makeOne;
    for (int i = 0; i < kRuns; ++i) {
        auto start = BenchClock::now();
        (void)ReadBookList(folder.Path(QStringLiteral("Library/main.bks")));
        read.push_back(MsSince(start));

        start = BenchClock::now();
        for (const QString& book : pageOne) {
            Bitmap cover;
            LoadPicture(cover, CoverThumbnailPath(book));
        }
        load.push_back(MsSince(start));

        start = BenchClock::now();
        for (TBookWidget* tile : screen->Shelves->Tiles)
            tile->RenderFrames();
        render.push_back(MsSince(start));

        start = BenchClock::now();
        screen->Shelves->Resize(screen->Shelves->Width(), screen->Shelves->Height());
        recompose.push_back(MsSince(start));
    }
    for (int i = 0; i < kMakeRuns; ++i) {
        QFile::remove(CoverThumbnailPath(pageOne.first()));
        const auto start = BenchClock::now();
        MakeCoverThumbnail(pageOne.first(), QStringLiteral("library\\"), kThumbnailWidth,
                           kThumbnailHeight);
        makeOne.push_back(MsSince(start));
    }

    // One zoom frame, and a whole zoom at speed 0 from the pointer's arrival to its last frame
    // (the thread, 16 hand-overs to the event loop, 16 paints).
    TBookWidget& tile = *screen->Shelves->Tiles[7];
    std::vector<double> frame, zoom;
    for (int i = 0; i < 1000; ++i) {
        const auto start = BenchClock::now();
        tile.PaintFrame(i % TZoomTileWidget::kFrameCount);
        frame.push_back(MsSince(start));
    }
    tile.ZoomDelay = 0;
    for (int i = 0; i < kRuns; ++i) {
        const auto start = BenchClock::now();
        tile.ZoomIn();
        while (tile.Zooming())
            QCoreApplication::processEvents();
        zoom.push_back(MsSince(start));
        tile.ZoomOut();
        while (tile.Zooming())
            QCoreApplication::processEvents();
    }

    std::printf("\nLibrary screen at 950 × 725 on a recording host; page 1 of a 30-line list: "
                "15 books,\neach the %d-page benchmark comic (%d × %d, quality %d) under its own "
                "name. ms: median (min–max).\n\n",
                kBenchPages, kBenchPageWidth, kBenchPageHeight, kBenchQuality);
    Table table({QStringLiteral("measure"), QStringLiteral("runs"), QStringLiteral("ms")});
    auto row = [&table](const char* what, const std::vector<double>& samples) {
        table.Row(
            {QString::fromUtf8(what), QString::number(samples.size()), Times(Summarise(samples))});
    };
    row("fill a page, covers present (list read, 15 covers, 15 × 16 frames, recompose)", present);
    row("fill a page, 15 covers missing: the shelves on show (stand-ins)", shown);
    row("fill a page, 15 covers missing: the last cover made and shown", made);
    row("part: list file read (30 lines)", read);
    row("part: 15 covers loaded (JPEG 115 × 160)", load);
    row("part: 15 × 16 frames rendered", render);
    row("part: shelves recomposed, up to the window", recompose);
    row("part: one cover made (MakeCoverThumbnail)", makeOne);
    const Summary paint = Summarise(frame);
    table.Row({QStringLiteral("one zoom frame painted onto the window (µs)"),
               QString::number(frame.size()),
               QStringLiteral("%1 (%2–%3)")
                   .arg(paint.median * 1000, 0, 'f', 1)
                   .arg(paint.min * 1000, 0, 'f', 1)
                   .arg(paint.max * 1000, 0, 'f', 1)});
    row("whole zoom at speed 0 (thread, 16 hand-overs, 16 paints)", zoom);
    table.Print();
    return 0;
}
