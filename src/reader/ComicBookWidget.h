#pragma once
// Shows the pages of one comic archive: one page across the whole width, or two side by
// side. Only the pages on show are unpacked and decoded; turns and scrolling are drawn
// straight onto the window.
#include "effects/PageCurlEffectMaker.h"
#include "archive/CustomRar.h"
#include "widgets/Widget.h"

#include <QStringList>
#include <cstdint>
#include <functional>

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

    TonPageChanged onPageChanged;
    TonRarError onRarError;
    TonNoPage onNoPage;

    // Entry names: "@BLACK" first, real pages sorted, an even count in all.
    const QStringList& Pages() const { return pages_; }
    const Bitmap& LeftSource() const { return leftSource_; }
    const Bitmap& RightSource() const { return rightSource_; }
    const Bitmap& LeftPage() const { return leftPage_; }
    const Bitmap& RightPage() const { return rightPage_; }
    int ScrollOffset = 0; // 0 shows the top of the page; below 0 scrolls down
    bool Dragging() const { return dragging_; }
    int CursorId() const { return cursorId_; }
    const TPageCurlEffectMaker& CurlEffect() const { return curlEffect_; }

    // The scroll steps of the wheel, also run by the reader's Up and Down keys.
    void WheelDown();
    void WheelUp();

private:
    void ForgetComic();
    void LoadPagesOnShow();
    void LoadEntry(int index, Bitmap& source);
    void Layout();
    void DrawPages();
    void ShowScrolled();
    int PageHeight() const;
    int Clamped(int offset) const;
    void SettleScroll();
    void SetZoneCursor(int id);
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
    Bitmap leftSource_, rightSource_;
    Bitmap leftPage_, rightPage_;
    Bitmap beforeTurn_, afterTurn_;
    bool dragging_ = false;
    int cursorId_ = 0;
    TPageCurlEffectMaker curlEffect_;
};
