#pragma once
// Shows the pages of one comic archive: one page across the whole width, or two side by
// side. Its page store unpacks and fits only the pages on show and prepares the spread next
// in the reading direction; the widget lays the spreads out, draws them, turns and scrolls
// them straight onto the window, and hears the pointer.
#include "effects/PageCurlEffectMaker.h"
#include "platform/CursorId.h"
#include "reader/ComicPageStore.h"
#include "reader/SpreadNavigator.h"
#include "widgets/Widget.h"

#include <QStringList>
#include <cstdint>
#include <functional>
#include <optional>

using TonPageChanged = std::function<void(TWidget* sender, int pageIndex)>;
// Asks for the cover thumbnail of the archive just opened; the owner makes it (the widget
// knows nothing of the library) and the answer is not used.
using TonCoverWanted = std::function<void(TWidget* sender, const QString& archivePath)>;
// Another comic is on show, at PageIndex 0; no onPageChanged tells of that page.
using TonComicOpened = std::function<void(TWidget* sender)>;
// Another comic's pages on show are measured and not decoded yet (PageShape answers from their
// headers): the owner may place and size the widget for them now, without drawing, so that
// they are decoded once, at the size they show at.
using TonPagesMeasured = std::function<void(TWidget* sender)>;
// The comic on show could not be read again once its file changed (replaced by something that
// is no comic, cut short, or gone): the widget holds no comic any more. `archivePath` is the
// file it was, Loading says why.
using TonComicLost = std::function<void(TWidget* sender, const QString& archivePath)>;
// A page of the comic on show could not be unpacked because the disk is full; raised once
// per comic, after the load or turn that met it.
using TonNoRoom = std::function<void(TWidget* sender)>;

class TComicBookWidget : public TWidget {
public:
    TComicBookWidget();

    // Lays out the pages on show for the new size and draws them.
    void Resize(int width, int height) override;

    const QString& ComicBook() const { return store_.Archive(); }
    // True once the comic's file is no longer the one opened (replaced, changed in place or
    // gone): the next turn, or setting the comic again, reads the new file.
    bool FileChanged() { return store_.FileChanged(); }
    // Both return how the opening went (Loading).
    const ComicLoading& SetComicBook(const QString& path);
    // Opens the comic straight at the spread that holds `pageIndex` in the given mode, as its
    // reader left it: no page turn plays, and an index the comic no longer has is brought
    // within it. The same comic again changes nothing, as SetComicBook, unless its file
    // changed since it was opened: then it is read again from the new file.
    const ComicLoading& SetComicBook(const QString& path, int pageIndex, bool doublePage);
    int PageIndex() const { return nav_.Index(); }
    void SetPageIndex(int index);
    int PageCount() const { return store_.PageCount(); }
    bool DoublePage() const { return nav_.DoublePage(); }
    void SetDoublePage(bool doublePage);
    // Which spread is on show and where each turn, key and slider place goes from it.
    const SpreadNavigator& Navigator() const { return nav_; }
    int NextPageIndex() const { return nav_.Next(); }
    int PreviousPageIndex() const { return nav_.Previous(); }
    int IndexShowing(int index) const { return nav_.IndexShowing(index); }
    bool WideOnShow() const { return nav_.WideOnShow(); }
    // Right-to-left reading (manga): the earlier page of a spread stands on the right, the
    // left third turns forward and the right third back, and turns run mirrored.
    bool RightToLeft() const { return nav_.RightToLeft(); }
    void SetRightToLeft(bool rightToLeft);

    std::uint16_t Speed = 25; // steps of a spread turn
    TColor BGColor = 0;       // background and blank pages; shows at the next render
    // Milliseconds between two steps of a page turn (truncated); the owner keeps it equal to
    // the user's comic page speed.
    double PageTurnDelay = 1;
    // Prepares the next spread on a worker while one is on show; off, every turn unpacks and
    // decodes its pages when it comes.
    bool PrepareAhead = true;

    TonPageChanged onPageChanged;
    TonCoverWanted onCoverWanted;
    TonComicOpened onComicOpened;
    TonPagesMeasured onPagesMeasured;
    TonNoRoom onNoRoom;
    TonComicLost onComicLost;

    // How opening the comic last set went: loaded, or failed with the reason why it gives no
    // pages. Setting the comic that is open already, unchanged, leaves it as it was.
    const ComicLoading& Loading() const { return store_.Loading(); }
    // Entry names: "@BLACK" first, real pages sorted, an even count in all.
    const QStringList& Pages() const { return store_.Pages(); }
    // The proportions of the page in the left or right slot as a size: as the page's header
    // declares them (as fitted when it could not be read); empty for a blank slot or a page
    // that failed. During onPagesMeasured, before the pages are decoded: as their headers
    // declare them.
    QSize PageShape(bool right) const;
    // What the slots show: the page fitted to the slot, or the background for a blank or
    // failed page. The left page is the one at PageIndex, which stands on the right when
    // reading right to left.
    const Bitmap& LeftPage() const { return SlotPicture(0); }
    const Bitmap& RightPage() const { return SlotPicture(1); }
    int ScrollOffset = 0; // 0 shows the top of the page; below 0 scrolls down
    bool Dragging() const { return dragging_; }
    int CursorId() const { return static_cast<int>(cursor_); }
    const TPageCurlEffectMaker& CurlEffect() const { return curlEffect_; }

    // True while the spread after the one on show is being prepared, or the pages on show
    // decoded for a new size.
    bool Preparing() const { return store_.Preparing(); }
    // True while the pages on show are quick scales for a new size, their decode under way.
    bool Refitting() const { return store_.Refitting(); }
    // The spreads held ready beside the one on show (none, one or two).
    int PreparedSpreads() const { return store_.SpreadsHeld(); }

    // The scroll steps of the wheel, also run by the reader's Up and Down keys.
    void WheelDown();
    void WheelUp();
    // Scrolls by `delta` pixels (below 0: down the page) as far as the page goes and shows
    // it; false when the page could not move that way at all (its end shows already).
    bool ScrollBy(int delta);
    int FirstPageIndex() const { return nav_.First(); }
    int LastPageIndex() const { return nav_.Last(); }

private:
    int SlotWidth() const { return nav_.SlotWidth(Width()); }
    int SlotPage(int slot) const;
    Spread SpreadAt(int index) const { return nav_.SpreadAt(index, Width()); }
    void TurnTo(int index);
    void PlayTurn(bool forward);
    void PrepareNext();
    void ShowRefitted();
    bool SlotShowsPage(int slot) const;
    const Bitmap& SlotPicture(int slot) const;
    void Layout();
    void DrawPages();
    void ShowScrolled();
    int PageHeight() const;
    int Clamped(int offset) const;
    void SettleScroll();
    void SetZoneCursor(::CursorId id);
    void TellNoRoom();
    bool OpenAt(const QString& path, int pageIndex, bool doublePage);
    void Reopen(int index);
    int SlotX(int slot) const;

    void MouseDown(int x);
    void MouseMove(int x, int boardY);
    void MouseUp();
    void MouseLeave();

    ComicPageStore store_;
    // Reads the store's page list and pairing as they change: made after the store, gone first.
    SpreadNavigator nav_{store_.Pages(), store_.Pairing()};
    // While a turn lays out and plays, the spread after it waits (TurnTo).
    bool preparationHeld_ = false;
    // The spread about to be loaded while the owner hears onPagesMeasured.
    std::optional<Spread> measuredSpread_;
    // What a slot shows that is not a held page as it is, slot by slot: the background for a
    // blank or failed slot, or its half of a wide page.
    Bitmap slot_[2];
    Bitmap beforeTurn_; // the widget's picture before a single page's turn
    bool dragging_ = false;
    ::CursorId cursor_ = ::CursorId::Arrow;
    TPageCurlEffectMaker curlEffect_;
};
