#pragma once
// The one visible top-level window. It only hosts: the board shows in its client area and
// hears its input; the window itself keeps its minimum size, follows changes of size,
// toggles full screen on F11, takes dropped comics and reloads the link tiles on request.
#include "app/RootGroup.h"
#include "platform/HostWindow.h"
#include "platform/WindowFront.h"
#include "widgets/WidgetBoard.h"

#include <QCursor>
#include <QImage>
#include <QRegion>
#include <QTimer>
#include <QWidget>
#include <functional>
#include <map>
#include <memory>

class TFormQuillzen : public QWidget, public HostWindow {
public:
    using RootFactory = std::function<std::unique_ptr<TRootGroup>(TFormQuillzen&)>;
    // Makes the board bound to the window, with its drag widget.
    using BoardFactory = std::function<std::unique_ptr<TWidgetBoard>(HostWindow* window)>;
    // The whole tree: the board class of the application and the root group it holds.
    // Without MakeBoard the window makes a plain board.
    struct TreeFactory {
        BoardFactory MakeBoard;
        RootFactory MakeRoot;
    };

    static constexpr int kMinClientWidth = 950;
    static constexpr int kMinClientHeight = 725;

    // Builds the board and the root group; `commandLineComic` is opened, as an absolute path,
    // when it names a comic file (IsComicFileName) in any letter case; any other name is
    // answered with a message naming it (not found, or a kind of file that cannot be opened).
    // What its opening has to say is shown once the window is on screen, over it.
    TFormQuillzen(const TreeFactory& makeTree, const QString& commandLineComic = {});
    TFormQuillzen(const RootFactory& makeRoot, const QString& commandLineComic = {})
        : TFormQuillzen(TreeFactory{nullptr, makeRoot}, commandLineComic) {}
    ~TFormQuillzen() override;

    // HostWindow
    void CopyToWindow(const Bitmap& board) override;
    void PaintToWindow(const Bitmap& src, const QRect& srcRect, int x, int y,
                       TColor key = kNoColor) override;
    void BeginFrame() override { front_.BeginFrame(); }
    void FlushFrame() override;
    // Not before the first show: a comic named on the command line opens while the window is
    // being built, and its opening animation would compose frames nobody sees.
    bool OnScreen() const override { return isVisible(); }
    void SetCursor(CursorId cursor) override;
    void SetCaption(const QString& caption) override { setWindowTitle(caption); }
    QPoint CursorPos() const override { return lastPointer_; }
    QSize ClientSize() const override { return size(); }

    TWidgetBoard& Board() { return *board_; }
    TRootGroup& Root() { return *root_; }
    bool FullScreen() const { return fullScreen_; }
    // How the window is now: full screen, maximised or windowed, with the windowed rectangle
    // that the first two return to.
    WindowPlacement Placement() const;
    // What the window shows.
    const QImage& Front() { return front_.Picture().Image(); }

    // The link updater asks for this (on the user-interface thread) once it has new files.
    void StartLinkTileTimer() { linkTileTimer_.start(); }
    void ReloadChangedLinkTiles();
    void ToggleFullScreen();
    // What a drop of these files does.
    void DropFiles(const QStringList& paths);
    // A comic a second launch handed over: the window comes to the front and opens it from
    // whatever screen shows, once no dialog or animation holds the window (the latest comic
    // handed over wins).
    void OpenHandedOver(const QString& path);
    const QString& PendingHandedOver() const { return pendingComic_; }
    // Says `message` over the window once it is on screen (at once when it is).
    void SayWhenShown(const QString& message);
    // Messages of the start still waiting for the window to show.
    const QStringList& StartMessages() const { return startMessages_; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    bool focusNextPrevChild(bool next) override;
    // Closing the main window ends the program, the editors with it.
    void closeEvent(QCloseEvent* event) override;

private:
    // The window's last step: the root group closes down (it stops its background work and
    // writes the settings and the theme), then the board and the whole tree go.
    void FormDestroy();
    // Takes the placement the root group kept from the last run before the first layout; a
    // windowed place with no grabbable piece on any screen keeps the default place.
    void ReturnToPlacement();
    void OpenCommandLineComic(const QString& comic);
    void EnterFullScreen(QSize windowedBoardSize);
    void FollowClientSize();
    void ResizeBoard(QSize size);
    // Paints what changed on the window at once.
    void RepaintNow(const QRegion& changed);
    void TrackPointer(const QPointF& position);
    void DeliverHandedOver();
    void ComeToFront();

    std::unique_ptr<TWidgetBoard> board_;
    TRootGroup* root_ = nullptr;
    WindowFront front_;
    std::map<CursorId, QCursor> cursors_;
    QPoint lastPointer_;
    bool afterDoubleClick_ = false;
    int wheelDelta_ = 0; // wheel angle not yet a whole notch
    bool fullScreen_ = false;
    QRect savedBounds_;
    QSize savedBoardSize_;
    QTimer linkTileTimer_;
    // X11 has no end-of-sizing message: the board follows once the size has been still.
    QTimer settleTimer_;
    QString pendingComic_;
    // Messages from the start, shown over the window once it is on screen.
    QStringList startMessages_;
    QTimer handOverTimer_;
};
