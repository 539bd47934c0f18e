#include "links/BrowserView.h"

#include "links/BrowserEngine.h"
#include "platform/Dialogs.h"

#include <QDesktopServices>
#include <QWidget>
#include <utility>

namespace {

SystemBrowserOpener& Opener() {
    static SystemBrowserOpener opener = [](const QUrl& url) {
        return QDesktopServices::openUrl(url);
    };
    return opener;
}

// The address as the user knows it: a file by its path, a web page by its address.
QString AddressText(const QUrl& url) {
    return url.isLocalFile() ? url.toLocalFile() : url.toDisplayString();
}

class SystemBrowserView final : public BrowserView {
public:
    explicit SystemBrowserView(QWidget* parent) : area_(new QWidget(parent)) {}
    QWidget* Widget() override { return area_.get(); }
    void Navigate(const QUrl& url) override { OpenInSystemBrowser(url); }

private:
    std::unique_ptr<QWidget> area_;
};

} // namespace

SystemBrowserOpener SetSystemBrowserOpener(SystemBrowserOpener opener) {
    return std::exchange(Opener(), std::move(opener));
}

void OpenInSystemBrowser(const QUrl& url) {
    if (Opener() && Opener()(url)) return;
    // Without a word the click would seem to do nothing at all.
    AppDialogs().ShowMessage(
        QStringLiteral("No web browser could be started to show this page:\n%1")
            .arg(AddressText(url)));
}

std::unique_ptr<BrowserView> MakeBrowserView(QWidget* parent) {
    if (BrowserView* view = MakeEngineView(parent)) return std::unique_ptr<BrowserView>(view);
    return std::make_unique<SystemBrowserView>(parent);
}

bool BrowserPaneAvailable() {
    return LoadBrowserEngine() != nullptr;
}
