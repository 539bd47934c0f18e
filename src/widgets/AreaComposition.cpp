// A group's redraw of one area: a widget's Refresh recomposes only the rectangle it covers in
// each group up to the board, which shows only that rectangle in the window. At full screen a
// whole composition of the reader, and a copy of the whole board to the window, cost several
// milliseconds for a page counter's change.
#include "widgets/WidgetGroup.h"

#include <utility>

namespace {
// The smallest rectangle holding both; an empty one adds nothing (QRect's own union would
// stretch to a zero-sized rectangle's corner).
QRect Unite(const QRect& a, const QRect& b) {
    if (b.isEmpty()) return a;
    if (a.isEmpty()) return b;
    return a | b;
}
} // namespace

void TWidgetGroup::RedrawArea(const QRect& area) {
    const TComposedLook before = LookOf(*this);
    QRect redrawn;
    if (const std::optional<QRect> stale = StaleArea()) {
        redrawn = Unite(area.intersected(Rect()), *stale);
        if (!redrawn.isEmpty()) ComposeArea(redrawn);
    } else {
        ComposeChildren();
        redrawn = Rect();
    }
    // Also with nothing redrawn here: a full redraw would have recomposed every group above,
    // taking in whatever changed quietly beside this one, and so does the area redraw.
    PassAreaUp(redrawn, before);
}

std::optional<QRect> TWidgetGroup::StaleArea() const {
    if (!listComposed_ || HitMap.Rect() != Rect()) return std::nullopt;
    // Drawn over by hand (a fill, an effect's frame): the picture is no composition at all.
    if (!LookOf(*this).SameContent(composedSelf_)) return std::nullopt;
    if (BackgroundLook() != composedBackground_) return std::nullopt;
    QRect stale;
    for (const TChildEntry& entry : children_) {
        const TComposedLook now = LookOf(*entry.Widget);
        // A move, a new size or a change of visibility also uncovers where the child was.
        if (!now.SamePlace(entry.Composed)) return std::nullopt;
        if (now.Visible && now != entry.Composed) stale = Unite(stale, now.Rect);
    }
    return stale.intersected(Rect());
}

void TWidgetGroup::ComposeArea(const QRect& asked) {
    // The topmost child filling the whole group (the screen on show in the root group, the
    // root group on the board) is often all the group shows: then the group shares that
    // picture instead of holding a copy. Those are full-window pictures, each a copy on every
    // redraw and megabytes held. A later write to either picture copies it then.
    const TWidget* whole = WholeChild();
    const bool shares = whole && (asked == Rect() || sharesWhole_) && ShowsAsItIs(*whole, asked);
    // A stand-in holds nothing yet outside the area asked for.
    const QRect area = standingIn_ && !shares ? Rect() : asked;
    if (!shares) LetSharersGo();
    // An opaque child over the whole area (the comic on the reader screen) hides the background
    // and every child below it: the area is composed from it up, without painting what it
    // covers (at full screen a fill and a copy of several megabytes each).
    auto covers = [&area](const TWidget& child) {
        return child.Visible() && !child.TransparentWidget() &&
               QRect(child.X(), child.Y(), child.Width(), child.Height()).contains(area);
    };
    auto first = children_.begin();
    bool covered = false;
    for (auto it = children_.begin(); it != children_.end(); ++it)
        if (covers(*it->Widget)) {
            first = it;
            covered = true;
        }
    if (!covered && !shares) PaintBackground(area);
    // The area's hit map is made apart and copied in whole: a map that ends up one colour
    // again (an opaque child over all of it) keeps needing no pixels.
    HitColorMap hits;
    hits.Reset(area.width(), area.height(), 0);
    for (auto it = first; it != children_.end(); ++it) {
        const TWidget& child = *it->Widget;
        if (!child.Visible()) continue;
        const QPoint at(child.X(), child.Y());
        const QRect shown = QRect(at, child.Rect().size()).intersected(area);
        const QRect from = shown.translated(-at);
        const QPoint inArea = at - area.topLeft();
        if (shares) {
            if (&child == whole) Assign(child);
        } else if (!shown.isEmpty()) {
            if (child.TransparentWidget())
                DrawKeyed(child, shown.x(), shown.y(), from, child.TransparentColor);
            else
                Draw(child, shown.x(), shown.y(), from);
        }
        if (child.TransparentWidget())
            hits.DrawKeyed(child.HitMap, inArea.x(), inArea.y());
        else
            hits.Draw(child.HitMap, inArea.x(), inArea.y());
    }
    sharesWhole_ = shares;
    standingIn_ = false;
    // The whole group takes the new map as it is, at the group's size.
    if (area == Rect())
        HitMap = std::move(hits);
    else
        HitMap.Draw(hits, area.x(), area.y());
    RecordComposition();
}

// The groups above that share this picture take the new one again when the redraw climbs to
// them. While they hold it, this group's first write would copy the whole picture (QImage's
// implicit sharing), a full-window copy on every page turn, only for that copy to be dropped.
void TWidgetGroup::LetSharersGo() {
    if (IsEmpty()) return;
    const qint64 picture = Image().cacheKey();
    for (TWidgetGroup* up = ParentGroup;
         up && up->sharesWhole_ && up->Image().cacheKey() == picture; up = up->ParentGroup)
        up->StandIn();
}

void TWidgetGroup::StandIn() {
    const qint64 shared = Image().cacheKey();
    Renew();
    // Whatever recorded the shared picture as this group's look records the stand-in, so the
    // redraw climbing through stays an area redraw: the group and the one above it hold no
    // change of their own.
    const qint64 standIn = Image().cacheKey();
    if (composedSelf_.Picture == shared) composedSelf_.Picture = standIn;
    if (ParentGroup)
        for (TChildEntry& entry : ParentGroup->children_)
            if (entry.Widget.get() == this && entry.Composed.Picture == shared)
                entry.Composed.Picture = standIn;
    standingIn_ = true;
}

const TWidget* TWidgetGroup::WholeChild() const {
    for (auto it = children_.rbegin(); it != children_.rend(); ++it) {
        const TWidget& child = *it->Widget;
        if (!child.Visible()) continue;
        return child.X() == 0 && child.Y() == 0 && child.Rect() == Rect() ? &child : nullptr;
    }
    return nullptr;
}

bool TWidgetGroup::ShowsAsItIs(const TWidget& child, const QRect& area) const {
    if (!child.TransparentWidget()) return true;
    // Where the child is its transparent colour the background shows: a fill of that very
    // colour looks the same, anything else only where the child holds no such pixel.
    const TBackgroundLook background = BackgroundLook();
    if (background.Picture == 0 && background.Colour == child.TransparentColor) return true;
    return !child.Holds(child.TransparentColor, area);
}

void TWidgetGroup::RecordComposition() {
    for (TChildEntry& entry : children_)
        entry.Composed = LookOf(*entry.Widget);
    composedSelf_ = LookOf(*this);
    composedBackground_ = BackgroundLook();
    listComposed_ = true;
}

void TWidgetGroup::ChildRecomposed(const TWidget& child, const TComposedLook& before) {
    for (TChildEntry& entry : children_) {
        if (entry.Widget.get() != &child) continue;
        if (entry.Composed.SameContent(before)) {
            const TComposedLook now = LookOf(child);
            entry.Composed.Picture = now.Picture;
            entry.Composed.Hits = now.Hits;
        }
        return;
    }
}

void TWidgetGroup::PassAreaUp(const QRect& area, const TComposedLook& before) {
    TWidgetGroup* parent = ParentGroup;
    if (!parent) return;
    parent->ChildRecomposed(*this, before);
    // A hidden group is in no picture above: nothing of it is shown there.
    parent->RedrawArea(Visible() ? area.translated(X(), Y()) : QRect());
}

void TWidgetGroup::PaintBackground(const QRect& area) {
    if (area == Rect())
        Fill(TransparentColor);
    else
        FillRect(area, TransparentColor);
}

TBackgroundLook TWidgetGroup::BackgroundLook() const {
    return {0, TransparentColor};
}
