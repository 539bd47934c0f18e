#pragma once
// The web browser control inside the browser frame. The reader's own is a Qt WebEngine view
// in a module of its own, loaded the first time the pane shows; a build without the engine, or
// one whose module cannot be loaded, gets a stand-in that hands every address to the user's
// default browser. Tests put a recording control in its place.
#include <QUrl>
#include <functional>
#include <memory>

class QWidget;

class BrowserView {
public:
    virtual ~BrowserView() = default;
    // The control's widget, a child of the widget it was made for.
    virtual QWidget* Widget() = 0;
    virtual void Navigate(const QUrl& url) = 0;
};

using BrowserViewFactory = std::function<std::unique_ptr<BrowserView>(QWidget* parent)>;

// The web engine's view when the engine can be had, else the stand-in.
std::unique_ptr<BrowserView> MakeBrowserView(QWidget* parent);

// Whether pages can show inside the window. The first call loads the web engine (tens of
// megabytes): ask only when the user asks for the pane. When false, open addresses with
// OpenInSystemBrowser instead.
bool BrowserPaneAvailable();

// Hands the address to the user's default browser. When no browser can be started, a message
// box says so and names the address (a file by its path).
void OpenInSystemBrowser(const QUrl& url);

// What hands an address to the default browser: true when one took it. The desktop's own
// (QDesktopServices) unless replaced; tests put theirs in its place. Returns the previous one.
using SystemBrowserOpener = std::function<bool(const QUrl&)>;
SystemBrowserOpener SetSystemBrowserOpener(SystemBrowserOpener opener);
