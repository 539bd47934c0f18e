#include "links/BrowserView.h"

#include "support/Sandbox.h"

#include <QDesktopServices>
#include <QObject>
#include <QWidget>
#include <gtest/gtest.h>

namespace {
// Takes the addresses that would go to the user's default browser.
class UrlCatcher : public QObject {
    Q_OBJECT
public:
    QList<QUrl> opened;
public Q_SLOTS:
    void Open(const QUrl& url) { opened << url; }
};
} // namespace

TEST(BrowserView, AnUnusableEngineModuleLeavesTheDefaultBrowser) {
    Sandbox box;
    box.Write(QStringLiteral("quillzen_webengine.so"), "not a library");
    EXPECT_FALSE(BrowserPaneAvailable());

    QWidget parent;
    std::unique_ptr<BrowserView> view = MakeBrowserView(&parent);
    ASSERT_TRUE(view && view->Widget());
    EXPECT_EQ(view->Widget()->parentWidget(), &parent);

    UrlCatcher catcher;
    QDesktopServices::setUrlHandler(QStringLiteral("https"), &catcher, "Open");
    const QUrl address(QStringLiteral("https://example.com/page"));
    view->Navigate(address);
    QDesktopServices::unsetUrlHandler(QStringLiteral("https"));
    EXPECT_EQ(catcher.opened, QList<QUrl>{address});
}

#include "BrowserViewTest.moc"
