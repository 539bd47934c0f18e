#pragma once
// Which spread of a comic is on show and where each way of moving on goes from it: a turn
// forward or back, the left or right third of the page (or the Left and Right keys, which
// swap when reading right to left), the first and last spread, and the page slider, which
// runs the way the pages are read. It knows nothing of widgets: it reads the comic's page
// list and pairing as the page store keeps them, and answers in entries of that list.
#include "reader/PageSpread.h"
#include "reader/SpreadPairing.h"

#include <QStringList>

// The ways of moving from the spread on show. Leftward and Rightward are the page's thirds and
// the arrow keys: Rightward reads on, Leftward back, unless the comic reads right to left.
enum class Step { Forward, Back, Leftward, Rightward, First, Last };

class SpreadNavigator {
public:
    // `entries`: the page list with its blank pages; `pairing`: which of them share a spread
    // in two-page mode. Both are read as they are at each question, so they may change.
    SpreadNavigator(const QStringList& entries, const SpreadPairing& pairing);

    // The entry on show: in two-page mode the first of its spread; 0, the blank page in front,
    // when no comic is open or a freshly opened one shows it in single-page mode.
    int Index() const { return index_; }
    bool DoublePage() const { return doublePage_; }
    bool RightToLeft() const { return rightToLeft_; }
    // The reading direction: that of the last turn, forward after an opening.
    bool Forward() const { return forward_; }
    int Entries() const { return static_cast<int>(entries_.size()); }
    // The real pages: the list less its blank pages.
    int PageCount() const;
    bool Empty() const { return entries_.isEmpty(); }

    // A comic opened at `index` in the given mode: the spread that holds the page in two-page
    // mode, an index a turn could reach in single-page mode.
    void Open(int index, bool doublePage);
    // Nothing on show: the comic is gone or could not be opened.
    void Clear();
    // The spread starting at `index` is on show; a higher index turned forward.
    void TurnTo(int index);
    // The mode changes; the index stays until the owner shows the spread that holds it.
    void SetDoublePage(bool doublePage) { doublePage_ = doublePage; }
    // After a change of mode: the spread that holds the page on show, in the same direction.
    void ShowHoldingSpread() { index_ = IndexShowing(index_); }
    void SetRightToLeft(bool rightToLeft) { rightToLeft_ = rightToLeft; }

    // True when a turn may show `index`: a spread's start in two-page mode, a real page in
    // single-page mode.
    bool Accepted(int index) const;
    // The index a turn could reach nearest to `index`: in two-page mode the spread that holds
    // the page; in single-page mode the blank page in front stays possible, as the first thing
    // a freshly opened comic shows.
    int NearestShown(int index) const;
    // The index that shows entry `index`: itself in single-page mode, the first page of the
    // spread that holds it in two-page mode.
    int IndexShowing(int index) const;
    // The index a turn forward or back writes: the next or previous page, or in two-page mode
    // the first page of the next or previous spread (a wide page makes a spread alone, so
    // spreads do not always start two pages apart). Past either end, an index Accepted
    // refuses.
    int Next() const;
    int Previous() const;
    // The first and last spread (or page) of the comic.
    int First() const;
    int Last() const;
    // Where `step` goes from the spread on show; an index Accepted refuses past either end.
    int Target(Step step) const;

    // The spread at `index` in a view `width` wide: the page there, and in two-page mode the
    // page paired with it beside, or a wide page alone fitted across both slots.
    Spread SpreadAt(int index, int width) const;
    Spread OnShow(int width) const { return SpreadAt(index_, width); }
    // The width of one slot: half the view in two-page mode.
    int SlotWidth(int width) const { return doublePage_ ? width / 2 : width; }
    // True when the spread on show is one wide page across both slots.
    bool WideOnShow() const;
    // The spreads a turn from the one at `index` can reach.
    Beside BesideOf(int index, int width) const;

    // The page slider has a place for every index, from the blank page in front (0) to the
    // page count, and runs from the right when reading right to left. The place of `index`:
    int SliderPlace(int index) const;
    // The index a release at `place` shows: the page there, within the pages a turn reaches,
    // in two-page mode the spread that holds it.
    int IndexAtSliderPlace(int place) const;

private:
    const QStringList& entries_;
    const SpreadPairing& pairing_;
    int index_ = 0;
    bool doublePage_ = true;
    bool rightToLeft_ = false;
    bool forward_ = true;
};
