// Resident memory over many comics read in a row in one comic book widget, as a reader who
// goes from book to book does: 20 books (the benchmark comic under 20 names), each opened at
// 1920 × 1045 in two-page mode and read through its first 10 spreads with the next spread
// prepared ahead, then the resident size (VmRSS) after each book. Memory that grows from book
// to book is memory the reader keeps for nothing. Usage: bench_comics_in_a_row [data folder]
#include "BenchComic.h"
#include "BenchSupport.h"
#include "platform/RecordingHost.h"
#include "reader/ComicBookWidget.h"
#include "widgets/WidgetBoard.h"

#include <QApplication>
#include <QCoreApplication>
#include <QFile>
#include <cstdio>
#include <memory>
#include <thread>

namespace {

constexpr int kBooks = 20;
constexpr int kSpreadsRead = 10;

// Runs the event loop until the widget's worker has handed over the spread it prepares.
void WaitForPreparation(const TComicBookWidget& comic) {
    while (comic.Preparing()) {
        QCoreApplication::processEvents();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    QCoreApplication::processEvents();
}

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const std::optional<BenchComic> comic = PrepareComic(DataFolderFromArguments(argc, argv));
    if (!comic) return 1;
    BenchAppFolder folder;

    const QSize size(1920, 1045);
    RecordingHost host(size.width(), size.height());
    TWidgetBoard board(&host, false);
    board.TransparentColor = 0;
    board.SetSize(size.width(), size.height());
    board.AttachToForm(&host);
    auto widget = std::make_unique<TComicBookWidget>();
    widget->Resize(size.width(), size.height());
    widget->Speed = 1;
    widget->PageTurnDelay = 0;
    TComicBookWidget* reader = board.Add(std::move(widget));

    std::printf("Comics in a row: %d books of %d pages, %d spreads read of each, %dx%d\n", kBooks,
                kBenchPages, kSpreadsRead, size.width(), size.height());
    std::printf("%-6s %12s\n", "book", "VmRSS");
    std::printf("%-6s %12s\n", "start", qPrintable(MiB(StatusKb("VmRSS"))));
    long first = -1, last = -1;
    for (int book = 1; book <= kBooks; ++book) {
        const QString name = folder.Path(QStringLiteral("book%1.cbr").arg(book));
        QFile::link(comic->archive, name);
        reader->SetComicBook(name);
        if (reader->PageCount() != kBenchPages) {
            std::fprintf(stderr, "book %d did not open\n", book);
            return 1;
        }
        for (int spread = 1; spread < kSpreadsRead; ++spread) {
            WaitForPreparation(*reader);
            reader->SetPageIndex(2 * spread);
        }
        WaitForPreparation(*reader);
        last = StatusKb("VmRSS");
        if (book == 1) first = last;
        std::printf("%-6d %12s\n", book, qPrintable(MiB(last)));
        std::fflush(stdout);
    }
    std::printf("summary: rss_mib_book1=%ld rss_mib_book%d=%ld growth_mib=%ld\n", first / 1024,
                kBooks, last / 1024, (last - first) / 1024);
    return 0;
}
