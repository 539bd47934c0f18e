#pragma once
// The application's root group on a recording host, in a sandbox with the library's skin
// pictures, as the main window sets it up: the application's board, the hidden window with
// the browser frame, and a main window for the frame to show in.
#include "app/ComicExeGroup.h"
#include "app/SWidgetBoard.h"
#include "library/BookListFiles.h"
#include "library/ShelfFixtures.h"
#include "links/FormHidden.h"
#include "platform/Dialogs.h"
#include "support/PaintLog.h"
#include "widgets/WidgetTree.h"

#include <QDir>
#include <QFile>
#include <QWidget>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

// The browser control of the tests: it records where it was asked to go.
class RecordingBrowserView : public BrowserView {
public:
    RecordingBrowserView(QWidget* parent, std::vector<QUrl>& log)
        : widget_(new QWidget(parent)), log_(log) {}
    QWidget* Widget() override { return widget_.get(); }
    void Navigate(const QUrl& url) override { log_.push_back(url); }

private:
    std::unique_ptr<QWidget> widget_;
    std::vector<QUrl>& log_;
};

// A comic of `pages` pages of one colour each.
inline QString WritePagedComic(const Sandbox& box, const QString& name, int pages) {
    std::vector<ArchiveItem> items;
    for (int n = 1; n <= pages; ++n)
        items.push_back(ArchiveItem::File(QStringLiteral("%1.jpg").arg(n, 2, 10, QChar('0')),
                                          SolidJpegBytes(40, 60, RGBColor(20 * n, 40, 200))));
    return box.Write(QStringLiteral("comics/") + name, WriteRar(RarFormat::Rar4, items));
}

inline QStringList ReadListLines(const QString& listFile) {
    return ReadBookList(*ListFilePath(listFile)).value_or(QStringList{QStringLiteral("<none>")});
}

// The skin's pictures, as the build drew them, in the sandbox's Data folder.
inline void CopySkinPictures(const Sandbox& box) {
    const QDir skin(QStringLiteral(QUILLZEN_SKIN_DATA_DIR));
    for (const QString& name :
         skin.entryList({QStringLiteral("*.bmp"), QStringLiteral("*.png"), QStringLiteral("*.jpg")},
                        QDir::Files))
        QFile::copy(skin.filePath(name), box.Path(QStringLiteral("Data/") + name));
}

struct RootGroupTest : ::testing::Test {
    Sandbox box;
    std::unique_ptr<Dialogs> previousDialogs = SetAppDialogs(std::make_unique<ScriptedDialogs>());
    std::vector<QUrl> navigated;
    QWidget mainWindow;
    TFormHidden hidden{[this](QWidget* parent) {
        return std::make_unique<RecordingBrowserView>(parent, navigated);
    }};
    // Last: the tree goes first.
    PaintPlacesHost host{950, 725};
    TSWidgetBoard board{&host, true};
    TComicExeGroup* root = nullptr;

    RootGroupTest() {
        CopySkinPictures(box);
        // Animations without pauses unless a test asks for them.
        box.Write(QStringLiteral("Data/Settings.ini"),
                  "[settings]\nmenuspeed=0\ncomicbookmenuspeed=0\nbookIconspeed=0\n");
        board.TransparentColor = 0;
        board.SetSize(950, 725);
        board.AttachToForm(&host);
        mainWindow.resize(950, 725);
    }
    ~RootGroupTest() override {
        if (root) board.RemoveWidget(root).reset();
        SetAppDialogs(std::move(previousDialogs));
    }

    // Builds the root group as the main window does, once the test has written its lists.
    // Without the pane (no web engine), addresses go to the desktop's browser.
    void MakeRoot(bool paneAvailable = true) {
        const auto pane = [paneAvailable] { return paneAvailable; };
        auto made = std::make_unique<TComicExeGroup>(TComicExeGroup::MainWindowLink{
            .window = &mainWindow, .startLinkTileTimer = {}, .paneAvailable = pane});
        made->SetSize(950, 725);
        root = board.Add(std::move(made));
        root->Resize(950, 725);
        root->ReaderScreen->Comic->Speed = 1;
    }

    ScriptedDialogs& Scripted() { return static_cast<ScriptedDialogs&>(AppDialogs()); }
    TBookWidget& Tile(int n) const {
        return *root->LibraryScreen->Shelves->Tiles.at(size_t(n - 1));
    }
    // A click in the middle of a widget, through the window.
    void ClickOn(const TWidget& w) {
        const QPoint at = BoardPosition(&w).Position;
        host.ClickAt(at.x() + w.Width() / 2, at.y() + w.Height() / 2);
    }
    TFrameWebBrowser& Frame() const { return *hidden.FrameWebBrowser1(); }
};
