#include "links/BrowserView.h"

#include "links/BrowserEngine.h"

#include <QDesktopServices>
#include <QWidget>

void OpenInSystemBrowser(const QUrl& url) {
    QDesktopServices::openUrl(url);
}

namespace {
class SystemBrowserView final : public BrowserView {
public:
    explicit SystemBrowserView(QWidget* parent) : area_(new QWidget(parent)) {}
    QWidget* Widget() override { return area_.get(); }
    void Navigate(const QUrl& url) override { OpenInSystemBrowser(url); }

private:
    std::unique_ptr<QWidget> area_;
};
} // namespace

std::unique_ptr<BrowserView> MakeBrowserView(QWidget* parent) {
    if (const EngineViewMaker makeEngineView = LoadBrowserEngine())
        if (BrowserView* view = makeEngineView(parent)) return std::unique_ptr<BrowserView>(view);
    return std::make_unique<SystemBrowserView>(parent);
}

bool BrowserPaneAvailable() {
    return LoadBrowserEngine() != nullptr;
}
