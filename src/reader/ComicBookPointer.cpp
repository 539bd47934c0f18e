// What the comic book widget does with the pointer: a click on the left or right third turns,
// a press on the middle third drags the page up and down, and the cursor says which.
#include "reader/ComicBookWidget.h"
#include "reader/PageViewport.h"
#include "widgets/WidgetBoard.h"
#include "widgets/WidgetTree.h"

void TComicBookWidget::MouseDown(int x) {
    const int t = Width() / 3;
    if (x < t) {
        if (!store_.Empty()) SetPageIndex(nav_.Target(Step::Leftward));
    } else if (x > Width() - t) {
        if (!store_.Empty()) SetPageIndex(nav_.Target(Step::Rightward));
    } else {
        dragging_ = true;
        CaptureMouse();
    }
}

void TComicBookWidget::MouseMove(int x, int boardY) {
    if (curlEffect_.Running() || store_.Empty()) return;
    if (!dragging_) {
        const int t = Width() / 3;
        SetZoneCursor(x < t             ? ::CursorId::PointLeft
                      : x > Width() - t ? ::CursorId::PointRight
                                        : ::CursorId::DragScroll);
        return;
    }
    if (Height() <= 0) return;
    const int y = boardY - BoardPosition(this).Position.y();
    const int offset = ScrollRange{Height(), PageHeight()}.AtPointer(y);
    if (offset == ScrollOffset) return;
    ScrollOffset = offset;
    ShowScrolled();
}

void TComicBookWidget::MouseUp() {
    dragging_ = false;
    ReleaseMouse();
}

void TComicBookWidget::SetZoneCursor(::CursorId id) {
    if (id == cursor_) return;
    if (TWidgetBoard* board = BoardOf(this); board && board->Parent())
        board->Parent()->SetCursor(id);
    cursor_ = id;
}

void TComicBookWidget::MouseLeave() {
    if (TWidgetBoard* board = BoardOf(this); board && board->Parent())
        board->Parent()->SetCursor(::CursorId::Arrow);
    cursor_ = ::CursorId::Arrow;
}
