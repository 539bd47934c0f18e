/*
 * Answers position, board and visibility questions by walking ParentGroup links upward, and finds
 * a widget by hit colour by walking child lists downward.
 */
#include "widgets/WidgetTree.h"

#include "widgets/WidgetBoard.h"

TBoardPosition BoardPosition(const TWidget* w) {
    TBoardPosition result;
    if (!w) return result;
    result.Position = {w->X(), w->Y()};
    for (TWidgetGroup* g = w->ParentGroup; g; g = g->ParentGroup) {
        result.Position += QPoint(g->X(), g->Y());
        // The board's own X and Y are added before the walk stops; with no board, the sum covers
        // every ancestor.
        if (auto* board = dynamic_cast<TWidgetBoard*>(g)) {
            result.Board = board;
            break;
        }
    }
    return result;
}

TWidgetBoard* BoardOf(const TWidget* w) {
    return BoardPosition(w).Board;
}

bool IsShown(const TWidget* g) {
    for (const TWidget* w = g; w; w = w->ParentGroup)
        if (!w->Visible()) return false;
    return true;
}

TWidget* FindByHitColor(const std::vector<TChildEntry>& list, TColor colour) {
    for (const TChildEntry& entry : list) {
        TWidget* inner = nullptr;
        // The subtree is searched before the entry's own colour is checked, so for [A, B], where a
        // child of A and B both match, A's child is returned.
        if (const auto* group = dynamic_cast<const TWidgetGroup*>(entry.Widget.get()))
            inner = FindByHitColor(group->Children(), colour);
        if (entry.HitColor == colour) return entry.Widget.get();
        if (inner) return inner;
    }
    return nullptr;
}

QPoint WidgetCoordinates(const TWidget* w, int bx, int by) {
    QPoint p(bx, by);
    for (const TWidget* a = w; a; a = a->ParentGroup)
        p -= QPoint(a->X(), a->Y());
    return p;
}
