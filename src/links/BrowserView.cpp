#include "links/BrowserView.h"

#include <QDesktopServices>
#include <QWidget>

#ifdef QUILLZEN_WEBENGINE
#include <QWebEngineView>
#endif

void OpenInSystemBrowser(const QUrl& url) {
    QDesktopServices::openUrl(url);
}

namespace {
#ifdef QUILLZEN_WEBENGINE
class WebEngineBrowserView final : public BrowserView {
public:
    explicit WebEngineBrowserView(QWidget* parent) : view_(new QWebEngineView(parent)) {}
    QWidget* Widget() override { return view_.get(); }
    void Navigate(const QUrl& url) override { view_->load(url); }

private:
    std::unique_ptr<QWebEngineView> view_;
};
#else
class SystemBrowserView final : public BrowserView {
public:
    explicit SystemBrowserView(QWidget* parent) : area_(new QWidget(parent)) {}
    QWidget* Widget() override { return area_.get(); }
    void Navigate(const QUrl& url) override { OpenInSystemBrowser(url); }

private:
    std::unique_ptr<QWidget> area_;
};
#endif
} // namespace

std::unique_ptr<BrowserView> MakeBrowserView(QWidget* parent) {
#ifdef QUILLZEN_WEBENGINE
    return std::make_unique<WebEngineBrowserView>(parent);
#else
    return std::make_unique<SystemBrowserView>(parent);
#endif
}
