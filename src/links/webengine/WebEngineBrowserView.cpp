// The browser pane's web engine view, built as a module that the reader loads the first time
// the pane shows.
#include "links/BrowserEngine.h"
#include "links/BrowserView.h"

#include <QQmlError>
#include <QQuickItem>
#include <QQuickView>
#include <QWidget>
#include <QtWebEngineQuick/qtwebenginequickglobal.h>
#include <cstdio>

namespace {
// The engine's view is a Qt Quick window of its own, drawn through its own OpenGL context and
// shown in the pane through a window container: a native child window on the reader's
// window. The reader's windows stay raster windows, so neither their start nor their memory
// pays for OpenGL, and the first show of the pane leaves the main window's native window as
// it is.
class QuickBrowserView final : public BrowserView {
public:
    QuickBrowserView(QQuickView* window, QWidget* parent)
        : page_(window->rootObject()), container_(QWidget::createWindowContainer(window, parent)) {
        container_->setObjectName(QStringLiteral("WebEngineView"));
        // The page's title on the view's widget, where the reader's side (and its tests and
        // benchmarks) read it.
        QObject::connect(window, &QWindow::windowTitleChanged, container_.get(),
                         [container = container_.get()](const QString& title) {
                             container->setProperty("title", title);
                         });
    }
    QWidget* Widget() override { return container_.get(); }
    void Navigate(const QUrl& url) override { page_->setProperty("url", url); }

private:
    QObject* const page_;
    // Owns the Quick window too.
    const std::unique_ptr<QWidget> container_;
};

// The page's window, or null (the reason on standard error) when QML cannot make it: the QML
// modules of the engine or of Qt Quick missing from the system, for one.
std::unique_ptr<QQuickView> MakePageWindow() {
    auto window = std::make_unique<QQuickView>();
    window->setResizeMode(QQuickView::SizeRootObjectToView);
    window->setSource(QUrl(QStringLiteral("qrc:/quillzen/BrowserPage.qml")));
    if (window->status() == QQuickView::Ready && window->rootObject()) return window;
    std::fprintf(stderr, "The browser pane's web view could not be made:\n");
    for (const QQmlError& error : window->errors())
        std::fprintf(stderr, "  %s\n", qPrintable(error.toString()));
    return nullptr;
}
} // namespace

extern "C" Q_DECL_EXPORT BrowserView* QuillzenMakeWebEngineView(QWidget* parent) {
    static_assert(std::is_same_v<decltype(&QuillzenMakeWebEngineView), EngineViewMaker>);
    // The engine hands its frames to Qt Quick as OpenGL textures, through a context it shares
    // with Qt Quick's. An engine linked into the program makes that context as the application
    // starts; loaded late, it is made here, before the first view, and Qt is told to share
    // contexts from now on. (Told before the application object exists, Qt would make a
    // context at every start.) The reader's own windows use no OpenGL, so no context exists
    // yet that would have had to share it.
    [[maybe_unused]] static const bool started = [] {
        QQuickWindow::setGraphicsApi(QSGRendererInterface::OpenGL);
        QtWebEngineQuick::initialize();
        return true;
    }();
    std::unique_ptr<QQuickView> window = MakePageWindow();
    if (!window) return nullptr;
    return new QuickBrowserView(window.release(), parent);
}
