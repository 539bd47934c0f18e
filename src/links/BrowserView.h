#pragma once
// The web browser control inside the browser frame. The reader's own is Qt WebEngine; a
// build without it gets a stand-in that hands every address to the user's default browser.
// Tests put a recording control in its place.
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

// The control this build has.
std::unique_ptr<BrowserView> MakeBrowserView(QWidget* parent);

// The web engine costs tens of megabytes and start-up time: without it the pane never shows,
// and help and links open in the user's default browser.
#ifdef QUILLZEN_WEBENGINE
inline constexpr bool kBrowserPaneBuiltIn = true;
#else
inline constexpr bool kBrowserPaneBuiltIn = false;
#endif

// Hands the address to the user's default browser.
void OpenInSystemBrowser(const QUrl& url);
