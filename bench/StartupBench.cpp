// Start-up of the whole program: from the process's start to the first paint of the library
// screen in its window, with a main list of 40 books whose covers exist; the resident memory
// at that point, and after the help page was shown once in the browser pane. Then the same
// start with the covers of every book on the first shelves missing: to the first paint (the
// window must not wait for them) and to the last of them shown. Each run is a
// fresh process that builds the program's windows exactly as the reader's entry does (the
// same code, with the application folder set to a prepared one). Needs a display:
//     xvfb-run -a build-bench/bench/bench_startup [data folder]
#include "BenchComic.h"
#include "BenchSupport.h"
#include "app/ApplicationWindows.h"
#include "app/ComicExeGroup.h"
#include "library/BookList.h"
#include "library/CoverThumbnails.h"
#include "links/BrowserEngine.h"
#include "platform/AppFolder.h"

#include <QApplication>
#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTimer>
#include <cstdio>
#include <ctime>
#include <unistd.h>

namespace {

constexpr int kBooks = 40;
constexpr int kRuns = 9;
constexpr int kHelpRuns = 3;
constexpr int kUncoveredRuns = 5;
// The books on the first page of shelves: the list's first line is the favourites tile.
constexpr int kShelvedBooks = 14;
// How long after the first paint the idle memory is taken.
constexpr int kIdleMs = 1000;

// CLOCK_MONOTONIC in nanoseconds: the same clock in every process of the machine.
long long MonotonicNs() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return now.tv_sec * 1000000000LL + now.tv_nsec;
}

bool CopyTree(const QString& from, const QString& to) {
    QDirIterator it(from, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString file = it.next();
        const QString target = to + file.mid(from.size());
        QDir().mkpath(QFileInfo(target).path());
        QFile::remove(target);
        if (!QFile::copy(file, target)) return false;
    }
    return true;
}

// The skin, 40 books (the benchmark comic under 40 names) and their covers; the main list and the
// favourites list.
bool PrepareAppFolder(const BenchAppFolder& folder, const QString& archive) {
    const QString build = QStringLiteral(QUILLZEN_BENCH_APP_DIR);
    if (!CopyTree(build + QStringLiteral("/Data"), folder.Path(QStringLiteral("Data"))) ||
        !CopyTree(build + QStringLiteral("/Help"), folder.Path(QStringLiteral("Help"))))
        return false;
    for (const char* name : {"Data/Settings.ini", "Data/Theme.ini", "Data/URL.srv"})
        QFile::remove(folder.Path(QString::fromLatin1(name)));
    QDir().mkpath(folder.Path(QStringLiteral("comics")));
    QStringList lines{kFavoritesListName};
    QString firstCover;
    for (int n = 1; n <= kBooks; ++n) {
        const QString book =
            folder.Path(QStringLiteral("comics/Book %1.cbr").arg(n, 2, 10, QLatin1Char('0')));
        if (!QFile::link(archive, book)) return false;
        lines << book;
        const QString cover = CoverThumbnailPath(book);
        if (firstCover.isEmpty()) {
            if (!MakeCoverThumbnail(book, QStringLiteral("library\\"), kThumbnailWidth,
                                    kThumbnailHeight))
                return false;
            firstCover = cover;
        } else if (!QFile::copy(firstCover, cover)) {
            return false;
        }
    }
    return WriteBookList(folder.Path(QStringLiteral("Library/main.bks")), lines) &&
           WriteBookList(folder.Path(QStringLiteral("Library/favorites.bks")), {kMainListName});
}

// Resident and proportional memory of this process and of the web engine's processes below it.
QString MemoryLine() {
    long childRss = 0, childPss = 0, children = 0;
    for (pid_t child : Descendants(getpid())) {
        ++children;
        childRss += std::max(0L, ProcKb(child, "status", "VmRSS"));
        childPss += std::max(0L, ProcKb(child, "smaps_rollup", "Pss"));
    }
    return QStringLiteral("rss %1 pss %2 procs %3 procrss %4 procpss %5")
        .arg(ProcKb(getpid(), "status", "VmRSS"))
        .arg(ProcKb(getpid(), "smaps_rollup", "Pss"))
        .arg(children)
        .arg(childRss)
        .arg(childPss);
}

void Wait(int ms) {
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < ms)
        QApplication::processEvents(QEventLoop::AllEvents, 20);
}

// Notes the end of the main window's first paint.
class FirstPaint : public QObject {
public:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint && !seen) {
            seen = true;
            // Once the paint is through and the window's picture handed to the display.
            QTimer::singleShot(0, [this] { atNs = MonotonicNs(); });
        }
        return false;
    }
    bool seen = false;
    long long atNs = 0;
};

// One run of the program: prints "phases MS MS" (the application object made, the windows
// built), "painted MS MEMORY", "covers MS" (every cover on the shelves shown) and, with help,
// "help MS MEMORY".
int Child(int argc, char** argv) {
    PrepareBrowserEngine();
    QApplication app(argc, argv);
    const long long appNs = MonotonicNs();
    const QString folder = QString::fromLocal8Bit(argv[2]);
    const long long startNs = QByteArray(argv[3]).toLongLong();
    const bool showHelp = QByteArray(argv[4]) == "help";
    SetAppFolder(folder);
    SetPagesTempFolder(folder + QStringLiteral("/Temp"));

    FirstPaint probe;
    ApplicationWindows windows;
    const long long builtNs = MonotonicNs();
    windows.Main.installEventFilter(&probe);
    windows.Main.show();
    while (probe.atNs == 0)
        QApplication::processEvents(QEventLoop::AllEvents, 5);
    std::printf("phases %.1f %.1f\n", (appNs - startNs) / 1e6, (builtNs - startNs) / 1e6);
    std::printf("painted %.1f %s\n", (probe.atNs - startNs) / 1e6, qPrintable(MemoryLine()));
    while (windows.Root().LibraryScreen->MakingCovers())
        QApplication::processEvents(QEventLoop::AllEvents, 5);
    std::printf("covers %.1f\n", (MonotonicNs() - startNs) / 1e6);
    // Idle: the library on show and whatever the start left to do after the paint done.
    Wait(kIdleMs);
    std::printf("idle %ld\n", ProcKb(getpid(), "status", "VmRSS"));
    std::fflush(stdout);
    if (!showHelp) return 0;

    const long long helpNs = MonotonicNs();
    windows.Root().ShowHelp();
    TFrameWebBrowser* frame = BrowserFrame();
    const QWidget* view = frame && frame->WebBrowser1() ? frame->WebBrowser1()->Widget() : nullptr;
    QElapsedTimer clock;
    clock.start();
    double loadedMs = -1;
    while (view && clock.elapsed() < 60000) {
        const QString title = view->property("title").toString();
        if (!title.isEmpty() && !title.contains(QLatin1String("help.htm"))) {
            loadedMs = (MonotonicNs() - helpNs) / 1e6;
            break;
        }
        QApplication::processEvents(QEventLoop::AllEvents, 10);
    }
    Wait(1500); // the page's first frames on screen
    std::printf("help %.1f %s\n", loadedMs, qPrintable(MemoryLine()));
    std::fflush(stdout);
    return 0;
}

struct RunFigures {
    double ms = -1;
    long rss = -1, pss = -1, procs = 0, procRss = 0, procPss = 0;
};

RunFigures Parse(const QByteArray& line) {
    const QList<QByteArray> f = line.trimmed().split(' ');
    RunFigures r;
    if (f.size() < 12) return r;
    r.ms = f[1].toDouble();
    r.rss = f[3].toLong();
    r.pss = f[5].toLong();
    r.procs = f[7].toLong();
    r.procRss = f[9].toLong();
    r.procPss = f[11].toLong();
    return r;
}

} // namespace

int main(int argc, char** argv) {
    if (argc > 4 && QByteArray(argv[1]) == "--child") return Child(argc, argv);

    QApplication app(argc, argv);
    const std::optional<BenchComic> comic = PrepareComic(DataFolderFromArguments(argc, argv));
    if (!comic) return 1;
    BenchAppFolder folder;
    if (!PrepareAppFolder(folder, comic->archive)) {
        std::fprintf(stderr, "bench_startup: cannot prepare the application folder\n");
        return 1;
    }
    // The module beside this program (bench/CMakeLists.txt), where the reader looks for it.
    const bool engine =
        QFile::exists(ExecutableFolder() + QStringLiteral("/quillzen_webengine.so"));

    std::vector<double> painted, appMade, built, idleKb;
    std::vector<RunFigures> atPaint, afterHelp;
    std::vector<double> helpLoad, uncoveredPainted, uncoveredCovers;
    const QStringList books = ReadBookList(folder.Path(QStringLiteral("Library/main.bks")))
                                  .value_or(QStringList())
                                  .mid(1, kShelvedBooks);
    for (int run = 0; run < kRuns + kUncoveredRuns; ++run) {
        const bool uncovered = run >= kRuns;
        const bool help = !uncovered && engine && run >= kRuns - kHelpRuns;
        // The covers kept aside and put back afterwards: the runs before find them in place.
        for (const QString& book : books) {
            if (run == kRuns)
                QFile::rename(CoverThumbnailPath(book), CoverThumbnailPath(book) + ".aside");
            else if (uncovered)
                QFile::remove(CoverThumbnailPath(book)); // made by the run before
        }
        QProcess child;
        child.setProcessChannelMode(QProcess::SeparateChannels);
        child.setStandardErrorFile(QProcess::nullDevice());
        const long long startNs = MonotonicNs();
        child.start(QString::fromLocal8Bit(argv[0]),
                    {QStringLiteral("--child"), QDir(folder.Path({})).absolutePath(),
                     QString::number(startNs),
                     help ? QStringLiteral("help") : QStringLiteral("-")});
        if (!child.waitForFinished(120000)) {
            child.kill();
            std::fprintf(stderr, "bench_startup: run %d did not end\n", run + 1);
            return 1;
        }
        for (const QByteArray& line : child.readAllStandardOutput().split('\n')) {
            if (uncovered) {
                if (line.startsWith("painted ")) uncoveredPainted.push_back(Parse(line).ms);
                if (line.startsWith("covers "))
                    uncoveredCovers.push_back(line.mid(7).trimmed().toDouble());
                continue;
            }
            if (line.startsWith("phases ") && run > 0) {
                const QList<QByteArray> f = line.trimmed().split(' ');
                appMade.push_back(f.value(1).toDouble());
                built.push_back(f.value(2).toDouble());
            } else if (line.startsWith("painted ")) {
                const RunFigures r = Parse(line);
                // The first run fills the page cache; the others start as a user's later starts.
                if (run > 0) painted.push_back(r.ms);
                atPaint.push_back(r);
            } else if (line.startsWith("idle ") && run > 0) {
                idleKb.push_back(line.mid(5).trimmed().toDouble());
            } else if (line.startsWith("help ")) {
                const RunFigures r = Parse(line);
                helpLoad.push_back(r.ms);
                afterHelp.push_back(r);
            }
        }
    }

    for (const QString& book : books) {
        QFile::remove(CoverThumbnailPath(book));
        QFile::rename(CoverThumbnailPath(book) + ".aside", CoverThumbnailPath(book));
    }

    std::printf("Start-up: %d books on the main list (covers present), window 950 × 725\n", kBooks);
    std::printf("process start to the first painted library screen: %s ms (first, cold-ish run "
                "%s ms)\n",
                qPrintable(Ms(Summarise(painted))),
                qPrintable(atPaint.empty() ? QStringLiteral("n/a") : Ms(atPaint.front().ms)));
    std::printf("  of which: to the application object %s ms, to the windows built (theme, "
                "shelves, covers, reader, settings) %s ms\n",
                qPrintable(Ms(Summarise(appMade))), qPrintable(Ms(Summarise(built))));
    if (!helpLoad.empty())
        std::printf("help button to the help page loaded: %s ms\n\n",
                    qPrintable(Ms(Summarise(helpLoad))));
    Table memory({QStringLiteral("stage"), QStringLiteral("RSS"), QStringLiteral("PSS"),
                  QStringLiteral("engine procs"), QStringLiteral("their RSS"),
                  QStringLiteral("their PSS"), QStringLiteral("PSS in all")});
    auto row = [&memory](const QString& stage, const std::vector<RunFigures>& runs) {
        if (runs.empty()) return;
        std::vector<double> rss, pss, procRss, procPss;
        for (const RunFigures& r : runs) {
            rss.push_back(r.rss);
            pss.push_back(r.pss);
            procRss.push_back(r.procRss);
            procPss.push_back(r.procPss);
        }
        const long mRss = long(Summarise(rss).median), mPss = long(Summarise(pss).median);
        const long mProcRss = long(Summarise(procRss).median);
        const long mProcPss = long(Summarise(procPss).median);
        memory.Row({stage, MiB(mRss), MiB(mPss), QString::number(runs.back().procs), MiB(mProcRss),
                    MiB(mProcPss), MiB(mPss + mProcPss)});
    };
    row(QStringLiteral("library painted"), atPaint);
    row(QStringLiteral("help page shown once"), afterHelp);
    memory.Print();
    std::printf("(medians over the runs; the engine's processes run beside the reader once the "
                "pane has shown)\n");
    std::printf("idle resident memory %d ms after the first paint: %s MiB\n", kIdleMs,
                idleKb.empty()
                    ? "n/a"
                    : qPrintable(QString::number(Summarise(idleKb).median / 1024, 'f', 1)));
    std::printf("\nThe same start with the covers of the %d books on the first shelves missing "
                "(%d runs; the window must show at once, a stand-in where a cover is to come):\n"
                "  process start to the first painted library screen: %s ms\n"
                "  process start to the last missing cover shown on its tile: %s ms\n",
                kShelvedBooks, kUncoveredRuns, qPrintable(Ms(Summarise(uncoveredPainted))),
                qPrintable(Ms(Summarise(uncoveredCovers))));
    // For comparing runs: medians of the runs after the first.
    std::printf("\nsummary: start_ms=%.0f idle_mib=%.1f uncovered_start_ms=%.0f "
                "uncovered_covers_ms=%.0f\n",
                painted.empty() ? -1.0 : Summarise(painted).median,
                idleKb.empty() ? -1.0 : Summarise(idleKb).median / 1024,
                uncoveredPainted.empty() ? -1.0 : Summarise(uncoveredPainted).median,
                uncoveredCovers.empty() ? -1.0 : Summarise(uncoveredCovers).median);
    return 0;
}
