#include "links/BrowserView.h"

#include "platform/Dialogs.h"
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

// Help and the link tiles did nothing, without a word, when the desktop could start no browser
// (the result of handing the address over was dropped).
TEST(BrowserView, NoBrowserToStartIsSaidInAMessageNamingTheAddress) {
    std::unique_ptr<Dialogs> previousDialogs = SetAppDialogs(std::make_unique<ScriptedDialogs>());
    auto& scripted = static_cast<ScriptedDialogs&>(AppDialogs());
    bool browserStarts = false;
    QList<QUrl> handed;
    SystemBrowserOpener previousOpener = SetSystemBrowserOpener([&](const QUrl& url) {
        handed << url;
        return browserStarts;
    });
    QWidget parent;
    // What the pane holds when the engine cannot be had: every address goes to the desktop.
    std::unique_ptr<BrowserView> view = MakeBrowserView(&parent);

    struct Case {
        QUrl url;
        QString named; // how the message names it
    };
    const Case cases[] = {
        {QUrl(QStringLiteral("https://links.example.org/page?a=1")),
         QStringLiteral("https://links.example.org/page?a=1")},
        {QUrl::fromLocalFile(QStringLiteral("/opt/quillzen/Help/help.htm")),
         QStringLiteral("/opt/quillzen/Help/help.htm")},
    };
    for (const Case& c : cases) {
        scripted.messages.clear();
        OpenInSystemBrowser(c.url);
        view->Navigate(c.url);
        const QString expected =
            QStringLiteral("No web browser could be started to show this page:\n") + c.named;
        EXPECT_EQ(scripted.messages, QStringList(2, expected));
    }
    EXPECT_EQ(handed.size(), 4);

    browserStarts = true;
    scripted.messages.clear();
    OpenInSystemBrowser(cases[0].url);
    EXPECT_TRUE(scripted.messages.isEmpty()) << "a browser took it: nothing to say";

    SetSystemBrowserOpener(std::move(previousOpener));
    SetAppDialogs(std::move(previousDialogs));
}

#include "BrowserViewTest.moc"
