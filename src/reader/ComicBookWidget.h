#pragma once
// Shows the pages of one comic archive: one page across the whole width, or two side by
// side. Only the pages on show are unpacked and decoded, no larger than the slot they are
// stretched into; the next spread in the reading direction is prepared ahead on a worker
// and the one before kept, so that a turn to either starts at once. Turns and scrolling are
// drawn straight onto the window.
#include "archive/CustomRar.h"
#include "effects/PageCurlEffectMaker.h"
#include "platform/CursorId.h"
#include "reader/PagePreparer.h"
#include "widgets/Widget.h"

#include <QStringList>
#include <cstdint>
#include <functional>
#include <optional>

using TonPageChanged = std::function<void(TWidget* sender, int pageIndex)>;
using TonRarError = std::function<void(TWidget* sender)>;
using TonNoPage = std::function<void(TWidget* sender)>;

// The blank page: nothing is unpacked for it; it shows in BGColor.
inline const QString kBlankPage = QStringLiteral("@BLACK");

class TComicBookWidget : public TWidget {
public:
    TComicBookWidget();
    ~TComicBookWidget() override;

    // Lays out the pages on show for the new size and draws them.
    void Resize(int width, int height) override;

    const QString& ComicBook() const { return comicBook_; }
    void SetComicBook(const QString& path);
    int PageIndex() const { return pageIndex_; }
    void SetPageIndex(int index);
    int PageCount() const;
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

    // Entry names: "@BLACK" first, real pages sorted, an even count in all.
    const QStringList& Pages() const { return pages_; }
    // The proportions of the page in the left or right slot as a size: the page as fitted;
    // empty for a blank slot or a page that failed.
    QSize PageShape(bool right) const;
    const Bitmap& LeftPage() const { return leftPage_; }
    const Bitmap& RightPage() const { return rightPage_; }
    int ScrollOffset = 0; // 0 shows the top of the page; below 0 scrolls down
    bool Dragging() const { return dragging_; }
    int CursorId() const { return static_cast<int>(cursor_); }
    const TPageCurlEffectMaker& CurlEffect() const { return curlEffect_; }

    // True while the spread after the one on show is being prepared.
    bool Preparing() const { return preparer_.Busy(); }
    // The spreads held ready beside the one on show (none, one or two).
    int PreparedSpreads() const { return ahead_.has_value() + behind_.has_value(); }

    // The scroll steps of the wheel, also run by the reader's Up and Down keys.
    void WheelDown();
    void WheelUp();

private:
    void ForgetComic();
    int SlotWidth() const;
    bool Accepted(int index) const;
    void LoadPagesOnShow();
    bool PagesOnShowStale() const;
    void LoadEntry(int index, Bitmap& page, int& loadedFor, int& fittedFor);
    void Layout();
    void LayoutSlot(Bitmap& page, int index, int fittedFor);
    SpreadKey KeyFor(int index) const;
    void PrepareNext();
    void StopPreparing();
    void KeepPrepared(PreparedSpread&& spread);
    std::optional<PreparedSpread> TakePrepared(const SpreadKey& key);
    PreparedSpread SpreadOnShow();
    void ShowPrepared(PreparedSpread&& spread);
    void DrawPages();
    void ShowScrolled();
    int PageHeight() const;
    int Clamped(int offset) const;
    void SettleScroll();
    void SetZoneCursor(::CursorId id);
    bool IsBlank(int index) const;

    void MouseDown(int x);
    void MouseMove(int boardY);
    void MouseUp();
    void MouseLeave();

    TCustomRar reader_;
    QStringList pages_;
    QString tempFolder_;
    QString comicBook_;
    int pageIndex_ = 0;
    bool doublePage_ = true;
    // The slot width each page was last loaded for, fitted or failed (0: not loaded); a slot
    // of another width loads the page again.
    int leftLoadedFor_ = 0, rightLoadedFor_ = 0;
    // The slot width each page is fitted to (0: not fitted, a failed or blank slot).
    int leftFittedFor_ = 0, rightFittedFor_ = 0;
    bool forward_ = true; // the reading direction: that of the last turn
    std::optional<PreparedSpread> ahead_, behind_;
    Bitmap leftPage_, rightPage_;
    Bitmap beforeTurn_; // the widget's picture before a single page's turn
    bool dragging_ = false;
    ::CursorId cursor_ = ::CursorId::Arrow;
    TPageCurlEffectMaker curlEffect_;
    // Last, so that it goes first: its worker is stopped before anything it hands over to.
    PagePreparer preparer_{[this](PreparedSpread&& spread) { KeepPrepared(std::move(spread)); }};
};
