// The browser pane in a real window, shown the way the help button shows it. The web engine
// must not be in the process before the pane first shows; afterwards the help page must be
// drawn below the grey address edit, and again after the pane was parked and shown anew.
// Runs under Xvfb; arguments: the application folder (with Help/help.htm and the engine's
// module) and, optionally, where to save the screenshot.
#include "links/BrowserEngine.h"
#include "links/FormHidden.h"
#include "links/WebAddress.h"
#include "platform/AppFolder.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>
#include <QRegularExpression>
#include <QScreen>
#include <QSet>
#include <QTimer>
#include <cstdio>

namespace {
int failures = 0;

void Check(bool ok, const char* what) {
    std::printf("%s: %s\n", ok ? "ok" : "FAILED", what);
    if (!ok) ++failures;
}

bool EngineLoaded() {
    QFile maps(QStringLiteral("/proc/self/maps"));
    return maps.open(QIODevice::ReadOnly) && maps.readAll().contains("libQt6WebEngineCore");
}

void Wait(int ms) {
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < ms)
        QApplication::processEvents(QEventLoop::AllEvents, 20);
}

// Waits until the view's title is `title` (it is only known once the page has loaded).
bool WaitForTitle(const QWidget* view, const QString& title, int ms) {
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < ms) {
        if (view->property("title").toString() == title) return true;
        QApplication::processEvents(QEventLoop::AllEvents, 20);
    }
    return false;
}

bool Near(QRgb a, QRgb b, int tolerance = 6) {
    return std::abs(qRed(a) - qRed(b)) <= tolerance &&
           std::abs(qGreen(a) - qGreen(b)) <= tolerance &&
           std::abs(qBlue(a) - qBlue(b)) <= tolerance;
}

// What the user sees: the pane's part of the window as the X server shows it.
void Inspect(QWidget& window, const QString& savePath) {
    const QImage shot = window.screen()->grabWindow(window.winId()).toImage();
    if (!savePath.isEmpty()) shot.save(savePath);
    Check(shot.width() >= 950 && shot.height() >= 725, "the window was captured");
    if (shot.width() < 950 || shot.height() < 725) return;

    // The address edit: grey from edge to edge (its text is at the left).
    Check(Near(shot.pixel(900, 35 + 10), qRgb(128, 128, 128)), "grey address edit below the bar");
    // The page: the help page's dark background with text and pictures on it, not a blank
    // (white) or black view.
    const QRect page(0, 35 + 21, 950, 725 - 56);
    int dark = 0, white = 0, total = 0;
    QSet<QRgb> colours;
    for (int y = page.top(); y <= page.bottom(); y += 3)
        for (int x = page.left(); x <= page.right(); x += 3) {
            const QRgb p = shot.pixel(x, y) & 0xFFFFFF;
            ++total;
            colours.insert(p);
            if (Near(p, qRgb(0x10, 0x14, 0x1d), 3)) ++dark;
            if (Near(p, qRgb(255, 255, 255), 3)) ++white;
        }
    std::printf("page: %d of %d samples page background, %d white, %lld colours\n", dark, total,
                white, static_cast<long long>(colours.size()));
    Check(dark > total / 5, "the help page's background fills the pane");
    Check(white < total / 2, "the view is not blank");
    Check(colours.size() > 100, "the page has text and pictures");
}
} // namespace

int main(int argc, char** argv) {
    PrepareBrowserEngine();
    QApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s APP-FOLDER [SCREENSHOT]\n", argv[0]);
        return 2;
    }
    SetAppFolder(QString::fromLocal8Bit(argv[1]));
    const QString savePath = argc > 2 ? QString::fromLocal8Bit(argv[2]) : QString();

    QFile helpFile(AppPath(QStringLiteral("Help/help.htm")));
    Check(helpFile.open(QIODevice::ReadOnly), "the help page exists");
    const QString title = QRegularExpression(QStringLiteral("<title>(.*)</title>"))
                              .match(QString::fromUtf8(helpFile.readAll()))
                              .captured(1);

    QWidget window;
    window.setWindowTitle(QStringLiteral("quillzen"));
    window.resize(950, 725);
    window.show();

    TFormHidden hidden;
    TFrameWebBrowser* frame = hidden.FrameWebBrowser1();
    frame->Place(QRect(0, 35, 950, 690));
    Wait(300);
    Check(!frame->WebBrowser1() && !EngineLoaded(), "no web engine before the pane first shows");

    const QUrl help = HelpPageUrl();
    frame->ShowIn(&window);
    frame->Navigate(help);
    frame->SetAddressText(help.toLocalFile());
    const QWidget* view = frame->WebBrowser1() ? frame->WebBrowser1()->Widget() : nullptr;
    Check(view && view->objectName() == QLatin1String("WebEngineView") && EngineLoaded(),
          "a web engine view once the pane shows");
    if (!view) return 1;

    Check(WaitForTitle(view, title, 60000), "the help page loaded (its title is known)");
    Wait(1500); // the compositor's first frames
    Inspect(window, savePath);
    Check(frame->EditURL->text() == help.toLocalFile(), "the edit shows the address");

    frame->Park();
    Wait(500);
    frame->ShowIn(&window);
    Wait(1500);
    std::printf("shown again after parking:\n");
    Inspect(window, {});
    return failures == 0 ? 0 : 1;
}
