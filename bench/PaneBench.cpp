// Resident memory of the browser pane: what the process holds before the web engine exists,
// once the pane has been shown with the help page, and after it was parked again; with the
// engine's own processes beside it. Then what merely loading the engine's libraries costs a
// fresh reader at start. Needs a display (run under xvfb-run); arguments: the application
// folder with Help/help.htm (default: the build folder).
#include "BenchSupport.h"
#include "links/BrowserEngine.h"
#include "links/FormHidden.h"
#include "links/WebAddress.h"
#include "platform/AppFolder.h"

#include <QApplication>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QProcess>
#include <QTimer>
#include <cstdio>
#include <map>
#include <unistd.h>

namespace {
struct Figures {
    long rss = 0, pss = 0, childCount = 0, childRss = 0, childPss = 0;
};

Figures Measure() {
    Figures f;
    f.rss = ProcKb(getpid(), "status", "VmRSS");
    f.pss = ProcKb(getpid(), "smaps_rollup", "Pss");
    for (pid_t child : Descendants(getpid())) {
        ++f.childCount;
        f.childRss += std::max(0L, ProcKb(child, "status", "VmRSS"));
        f.childPss += std::max(0L, ProcKb(child, "smaps_rollup", "Pss"));
    }
    return f;
}

void Wait(int ms) {
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

void AddRow(Table& table, const QString& stage, const Figures& f, const Figures& base) {
    table.Row({stage, MiB(f.rss), MiB(f.pss), QString::number(f.childCount), MiB(f.childRss),
               MiB(f.childPss), MiB(f.pss + f.childPss), MiB(f.pss + f.childPss - base.pss)});
}

// The resident size of a fresh reader once its window has shown, optionally with the web
// engine's libraries loaded into it from the start, as linking them into the reader would.
long FreshReaderRss(const QString& reader, bool withEngineLibraries) {
    QProcess process;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    if (withEngineLibraries)
        env.insert(QStringLiteral("LD_PRELOAD"), QStringLiteral("libQt6WebEngineQuick.so.6"));
    process.setProcessEnvironment(env);
    process.setStandardOutputFile(QProcess::nullDevice());
    process.setStandardErrorFile(QProcess::nullDevice());
    process.start(reader, {});
    if (!process.waitForStarted()) return -1;
    Wait(3000);
    const long rss = ProcKb(static_cast<pid_t>(process.processId()), "status", "VmRSS");
    process.kill();
    process.waitForFinished();
    return rss;
}
} // namespace

int main(int argc, char** argv) {
    PrepareBrowserEngine();
    QApplication app(argc, argv);
    SetAppFolder(argc > 1 ? QString::fromLocal8Bit(argv[1])
                          : QStringLiteral(QUILLZEN_BENCH_APP_DIR));

    QWidget window;
    window.resize(950, 725);
    window.show();
    Wait(1000);
    Table memory({QStringLiteral("stage"), QStringLiteral("RSS"), QStringLiteral("PSS"),
                  QStringLiteral("engine procs"), QStringLiteral("their RSS"),
                  QStringLiteral("their PSS"), QStringLiteral("PSS in all"),
                  QStringLiteral("added")});
    const Figures start = Measure();
    AddRow(memory, QStringLiteral("window shown"), start, start);

    TFormHidden hidden;
    TFrameWebBrowser* frame = hidden.FrameWebBrowser1();
    frame->Place(QRect(0, 35, 950, 690));
    Wait(200);
    AddRow(memory, QStringLiteral("frame made, parked"), Measure(), start);

    const auto showStart = BenchClock::now();
    frame->ShowIn(&window);
    const double showMs = MsSince(showStart);
    frame->Navigate(HelpPageUrl());
    // The page's title is known once it has loaded; the file names it in its <title>.
    double loadMs = -1;
    const QWidget* view = frame->WebBrowser1()->Widget();
    while (MsSince(showStart) < 60000) {
        const QString title = view->property("title").toString();
        if (!title.isEmpty() && !title.contains(QLatin1String("help.htm"))) {
            loadMs = MsSince(showStart);
            break;
        }
        QApplication::processEvents(QEventLoop::AllEvents, 10);
    }
    Wait(1500); // the first frames on screen
    AddRow(memory, QStringLiteral("help page shown"), Measure(), start);
    frame->Park();
    Wait(1500);
    AddRow(memory, QStringLiteral("pane parked again"), Measure(), start);

    std::printf("Browser pane, help page \"%s\"\n", qPrintable(HelpPageUrl().toLocalFile()));
    std::printf("first show (engine loaded, view made): %s ms; show to help page loaded: %s ms\n\n",
                qPrintable(Ms(showMs)), qPrintable(Ms(loadMs)));
    memory.Print();

    const QString reader = QStringLiteral(QUILLZEN_BENCH_READER);
    if (QFile::exists(reader)) {
        const long plain = FreshReaderRss(reader, false);
        const long loaded = FreshReaderRss(reader, true);
        std::printf("\nA fresh reader at start (%s), 3 s after it started:\n", qPrintable(reader));
        Table fresh({QStringLiteral("engine libraries"), QStringLiteral("RSS")});
        fresh.Row({QStringLiteral("not loaded"), MiB(plain)});
        fresh.Row({QStringLiteral("loaded"), MiB(loaded)});
        fresh.Print();
    }
    return 0;
}
