#pragma once
// Shows the pages of one comic archive: one page across the whole width, or two side by
// side. Its page store unpacks and fits only the pages on show and prepares the spread next
// in the reading direction; the widget lays the spreads out, draws them, turns and scrolls
// them straight onto the window, and hears the pointer.
#include "effects/PageCurlEffectMaker.h"
#include "platform/CursorId.h"
#include "reader/ComicPageStore.h"
#include "widgets/Widget.h"

#include <QStringList>
#include <cstdint>
#include <functional>

using TonPageChanged = std::function<void(TWidget* sender, int pageIndex)>;
using TonRarError = std::function<void(TWidget* sender)>;
using TonNoPage = std::function<void(TWidget* sender)>;
// Asks for the cover thumbnail of the archive just opened; the owner makes it (the widget
// knows nothing of the library) and the answer is not used.
using TonCoverWanted = std::function<void(TWidget* sender, const QString& archivePath)>;
// Another comic is on show, at PageIndex 0; no onPageChanged tells of that page.
using TonComicOpened = std::function<void(TWidget* sender)>;

class TComicBookWidget : public TWidget {
public:
    TComicBookWidget();

    // Lays out the pages on show for the new size and draws them.
    void Resize(int width, int height) override;

    const QString& ComicBook() const { return store_.Archive(); }
    void SetComicBook(const QString& path);
    // Opens the comic straight at the spread that holds `pageIndex` in the given mode, as its
    // reader left it: no page turn plays, and an index the comic no longer has is brought
    // within it. The same comic again changes nothing, as SetComicBook.
    void SetComicBook(const QString& path, int pageIndex, bool doublePage);
    int PageIndex() const { return pageIndex_; }
    void SetPageIndex(int index);
    int PageCount() const { return store_.PageCount(); }
    bool DoublePage() const { return doublePage_; }
    void SetDoublePage(bool doublePage);

    std::uint16_t Speed = 25; // steps of a spread turn
    TColor BGColor = 0;       // background and blank pages; shows at the next render
    // Milliseconds between two steps of a page turn (truncated); the owner keeps it equal to
    // the user's comic page speed.
    double PageTurnDelay = 1;
    // Prepares the next spread on a worker while one is on show; off, every turn unpacks and
    // decodes its pages when it comes.
    bool PrepareAhead = true;

    TonPageChanged onPageChanged;
    TonRarError onRarError;
    TonNoPage onNoPage;
    TonCoverWanted onCoverWanted;
    TonComicOpened onComicOpened;

    // Entry names: "@BLACK" first, real pages sorted, an even count in all.
    const QStringList& Pages() const { return store_.Pages(); }
    // The proportions of the page in the left or right slot as a size: the page as fitted;
    // empty for a blank slot or a page that failed.
    QSize PageShape(bool right) const;
    // What the slots show: the page fitted to the slot, or the background for a blank or
    // failed page.
    const Bitmap& LeftPage() const { return SlotPicture(0); }
    const Bitmap& RightPage() const { return SlotPicture(1); }
    int ScrollOffset = 0; // 0 shows the top of the page; below 0 scrolls down
    bool Dragging() const { return dragging_; }
    int CursorId() const { return static_cast<int>(cursor_); }
    const TPageCurlEffectMaker& CurlEffect() const { return curlEffect_; }

    // True while the spread after the one on show is being prepared.
    bool Preparing() const { return store_.Preparing(); }
    // The spreads held ready beside the one on show (none, one or two).
    int PreparedSpreads() const { return store_.SpreadsHeld(); }

    // The scroll steps of the wheel, also run by the reader's Up and Down keys.
    void WheelDown();
    void WheelUp();

private:
    int SlotWidth() const;
    bool Accepted(int index) const;
    int NearestShown(int index) const;
    Spread SpreadAt(int index) const;
    Beside BesideOf(int index) const;
    void TurnTo(int index);
    void PlayTurn(bool forward);
    void PrepareNext();
    bool SlotShowsPage(int slot) const;
    const Bitmap& SlotPicture(int slot) const;
    void Layout();
    void DrawPages();
    void ShowScrolled();
    int PageHeight() const;
    int Clamped(int offset) const;
    void SettleScroll();
    void SetZoneCursor(::CursorId id);

    void MouseDown(int x);
    void MouseMove(int x, int boardY);
    void MouseUp();
    void MouseLeave();

    ComicPageStore store_;
    int pageIndex_ = 0;
    bool doublePage_ = true;
    bool forward_ = true; // the reading direction: that of the last turn
    // The background a blank or failed slot shows, slot by slot.
    Bitmap blank_[2];
    Bitmap beforeTurn_; // the widget's picture before a single page's turn
    bool dragging_ = false;
    ::CursorId cursor_ = ::CursorId::Arrow;
    TPageCurlEffectMaker curlEffect_;
};
