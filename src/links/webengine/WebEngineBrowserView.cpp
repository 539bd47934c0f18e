// The browser pane's web engine view, built as a module that the reader loads the first time
// the pane shows.
#include "links/BrowserEngine.h"
#include "links/BrowserView.h"

#include <QWebEngineView>
#include <QtWebEngineQuick/qtwebenginequickglobal.h>

namespace {
class WebEngineBrowserView final : public BrowserView {
public:
    explicit WebEngineBrowserView(QWidget* parent) : view_(new QWebEngineView(parent)) {}
    QWidget* Widget() override { return view_.get(); }
    void Navigate(const QUrl& url) override { view_->load(url); }

private:
    std::unique_ptr<QWebEngineView> view_;
};
} // namespace

extern "C" Q_DECL_EXPORT BrowserView* QuillzenMakeWebEngineView(QWidget* parent) {
    static_assert(std::is_same_v<decltype(&QuillzenMakeWebEngineView), EngineViewMaker>);
    // The engine draws through an OpenGL context shared with Qt's. An engine linked into the
    // program gets it made when the application starts; loaded late, it is made here, before
    // the first view, which works because the reader's own windows use no OpenGL. (Qt notes
    // the late start with one warning when the module is loaded.)
    QtWebEngineQuick::initialize();
    return new WebEngineBrowserView(parent);
}
