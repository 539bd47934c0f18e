// The whole road of a link refresh in one process: the main window with the application's
// tree starts the link updater, which fetches from a loopback link server; the window's
// timer then reloads exactly the tiles whose links changed, and the window shows them.
#include "RootFixtures.h"
#include "app/ApplicationWindows.h"
#include "links/LinkFiles.h"
#include "support/LinkServer.h"
#include "support/PaintLog.h"
#include "support/Watchdog.h"

#include <QThread>

namespace {

using namespace std::chrono_literals;

bool Near(TColor a, TColor b) {
    auto close = [](int x, int y) { return std::abs(x - y) < 24; };
    return close(RedOf(a), RedOf(b)) && close(GreenOf(a), GreenOf(b)) &&
           close(BlueOf(a), BlueOf(b));
}

} // namespace

TEST(LinkTilesRefresh, OnlyTheChangedLinksTileShowsItsNewPictureAndAddress) {
    const Watchdog watchdog(60s, "link tiles refresh");
    qputenv("no_proxy", "*");
    qputenv("NO_PROXY", "*");
    Sandbox box;
    CopySkinPictures(box);
    class LinkServer server; // the class, not the setting of the same name
    constexpr TColor kOld[] = {RGBColor(200, 30, 30), RGBColor(30, 200, 30), RGBColor(30, 30, 200)};
    constexpr TColor kNew3 = RGBColor(230, 220, 20);
    const QString folder = server.Base() + QStringLiteral("/links/");
    server.Put(QStringLiteral("v01/URL.srv"), folder.toUtf8() + "\r\n");
    for (int n = 1; n <= 3; ++n) {
        const QByteArray same = QStringLiteral("https://links.example.org/%1").arg(n).toUtf8();
        box.Write(QStringLiteral("Data/") + LinkTextName(n), same + "\r\n");
        box.Write(QStringLiteral("Data/") + LinkPictureName(n),
                  SolidJpegBytes(115, 160, kOld[n - 1]));
        // Links 1 and 2 keep their address (their pictures on the server differ, which alone
        // changes nothing); link 3 gets a new address and picture.
        server.Put(QStringLiteral("links/") + LinkTextName(n),
                   n == 3 ? QByteArray("https://links.example.org/new3\r\n") : same + "\r\n");
        server.Put(QStringLiteral("links/") + LinkPictureName(n),
                   SolidJpegBytes(115, 160, n == 3 ? kNew3 : RGBColor(0, 0, 0)));
    }
    box.Write(QStringLiteral("Data/Settings.ini"),
              "[settings]\nlinkserver=" + server.HostAndPort().toUtf8() + "\n");
    WriteList(QStringLiteral("main"), {QStringLiteral("favorites")});
    auto dialogs = SetAppDialogs(std::make_unique<ScriptedDialogs>());
    {
        TFormQuillzen window(ApplicationTree());
        auto& root = static_cast<TComicExeGroup&>(window.Root());
        // The middle of each link tile's picture, in the window.
        auto tileCentre = [&root](int n) {
            const TURLWidget* tile = root.LinkTiles->Tiles[size_t(n - 1)];
            return BoardPosition(tile).Position + QPoint(tile->Width() / 2, tile->Height() / 2);
        };
        auto shown = [&window](QPoint p) { return PixelToColor(window.Front().pixel(p)); };
        for (int n = 1; n <= 3; ++n)
            ASSERT_TRUE(Near(shown(tileCentre(n)), kOld[n - 1])) << "tile " << n << " at start";

        ASSERT_TRUE(SpinUntil([&] { return Near(shown(tileCentre(3)), kNew3); }, 30s))
            << "tile 3 never showed its new picture";
        EXPECT_TRUE(root.LinkChanged(3));
        EXPECT_FALSE(root.LinkChanged(1) || root.LinkChanged(2));
        EXPECT_EQ(root.LinkTiles->Tiles[2]->URL, QStringLiteral("https://links.example.org/new3"));
        for (int n = 1; n <= 2; ++n) {
            EXPECT_TRUE(Near(shown(tileCentre(n)), kOld[n - 1])) << "tile " << n << " untouched";
            EXPECT_EQ(root.LinkTiles->Tiles[size_t(n - 1)]->URL,
                      QStringLiteral("https://links.example.org/%1").arg(n));
        }
        EXPECT_FALSE(window.Board().InputLocked);
    }
    SetAppDialogs(std::move(dialogs));
}

TEST(LinkTilesRefresh, QuittingWhileTheServerHangsEndsAtOnceAndKeepsTheLinks) {
    const Watchdog watchdog(30s, "quit during a hung request");
    qputenv("no_proxy", "*");
    qputenv("NO_PROXY", "*");
    Sandbox box;
    CopySkinPictures(box);
    class LinkServer server; // the class, not the setting of the same name
    server.Drip(QStringLiteral("/v01/URL.srv"), QByteArray(4096, 'x'), 1s);
    box.Write(QStringLiteral("Data/Settings.ini"),
              "[settings]\nlinkserver=" + server.HostAndPort().toUtf8() + "\n");
    box.Write(QStringLiteral("Data/URL01.txt"), "https://links.example.org/1\r\n");
    auto dialogs = SetAppDialogs(std::make_unique<ScriptedDialogs>());
    {
        TFormQuillzen window(ApplicationTree());
        ASSERT_TRUE(SpinUntil(
            [&] { return server.WaitForRequest(QStringLiteral("/v01/URL.srv"), 0ms); }, 10s));
    } // the window goes while the request drips
    EXPECT_EQ(ReadLinkText(1).value_or(QStringList{}).value(0),
              QStringLiteral("https://links.example.org/1"));
    EXPECT_TRUE(QFile::exists(box.Path(QStringLiteral("Data/Settings.ini"))));
    SetAppDialogs(std::move(dialogs));
}
