/*
 * Answers where each move goes by reading the page list and pairing through references. It keeps
 * only the index on show, the mode, the reading direction and the last turn's direction.
 * Single-page mode counts real pages from 1 to PageCount, with 0 as the blank page in front.
 * Two-page mode defers to SpreadPairing. Targets past either end are returned unchecked, and
 * callers test them with Accepted.
 */
#include "reader/SpreadNavigator.h"

#include "reader/ComicPageStore.h"

#include <algorithm>

SpreadNavigator::SpreadNavigator(const QStringList& entries, const SpreadPairing& pairing)
    : entries_(entries), pairing_(pairing) {}

int SpreadNavigator::PageCount() const {
    // Counts every entry except those equal to kBlankPage.
    return static_cast<int>(std::count_if(entries_.begin(), entries_.end(),
                                          [](const QString& e) { return e != kBlankPage; }));
}

// An opening always counts as reading forward.
void SpreadNavigator::Open(int index, bool doublePage) {
    forward_ = true;
    doublePage_ = doublePage;
    index_ = NearestShown(index);
}

void SpreadNavigator::Clear() {
    index_ = 0;
}

void SpreadNavigator::TurnTo(int index) {
    // Turning to the same index counts as backward.
    forward_ = index > index_;
    index_ = index;
}

bool SpreadNavigator::Accepted(int index) const {
    return doublePage_ ? pairing_.StartingAt(index) != nullptr : index >= 1 && index <= PageCount();
}

int SpreadNavigator::NearestShown(int index) const {
    // The max keeps the clamp range valid (0..0) on an empty list.
    if (doublePage_) return IndexShowing(std::clamp(index, 0, std::max(Entries() - 1, 0)));
    return std::clamp(index, 0, PageCount());
}

int SpreadNavigator::IndexShowing(int index) const {
    if (!doublePage_ || Empty()) return index;
    return pairing_.StartOf(index);
}

int SpreadNavigator::Next() const {
    if (!doublePage_) return index_ + 1;
    const int next = pairing_.Next(index_);
    // With no next spread in the pairing (the last spread, or index_ not a spread's start), it
    // steps two entries.
    return next >= 0 ? next : index_ + 2;
}

int SpreadNavigator::Previous() const {
    if (!doublePage_) return index_ - 1;
    const int previous = pairing_.Previous(index_);
    return previous >= 0 ? previous : index_ - 2;
}

int SpreadNavigator::First() const {
    return doublePage_ ? IndexShowing(0) : 1;
}

int SpreadNavigator::Last() const {
    return doublePage_ ? IndexShowing(Entries() - 1) : PageCount();
}

int SpreadNavigator::Target(Step step) const {
    switch (step) {
    case Step::Forward:
        return Next();
    case Step::Back:
        return Previous();
    case Step::Leftward:
        // The left third turns back, and forward when reading right to left.
        return rightToLeft_ ? Next() : Previous();
    case Step::Rightward:
        return rightToLeft_ ? Previous() : Next();
    case Step::First:
        return First();
    case Step::Last:
        return Last();
    }
    return index_;
}

// Example in two-page mode with width 1000: slot 500, a wide page gets 1000. An index that starts
// no spread is shown with index+1 beside it.
Spread SpreadNavigator::SpreadAt(int index, int width) const {
    const int slot = SlotWidth(width);
    if (!doublePage_) return {index, -1, slot};
    const PairedSpread* paired = pairing_.StartingAt(index);
    if (!paired) return {index, index + 1, slot};
    return {paired->first, paired->second, paired->wide ? 2 * slot : slot};
}

bool SpreadNavigator::WideOnShow() const {
    if (!doublePage_) return false;
    const PairedSpread* paired = pairing_.StartingAt(index_);
    return paired && paired->wide;
}

Beside SpreadNavigator::BesideOf(int index, int width) const {
    Beside beside;
    const int next = doublePage_ ? pairing_.Next(index) : index + 1;
    const int previous = doublePage_ ? pairing_.Previous(index) : index - 1;
    if (Accepted(next)) beside.next = SpreadAt(next, width);
    if (Accepted(previous)) beside.previous = SpreadAt(previous, width);
    return beside;
}

// Mirrors the place when reading right to left. With 20 pages, 5 becomes 15 and 15 becomes 5.
int SpreadNavigator::SliderPlace(int index) const {
    return rightToLeft_ ? PageCount() - index : index;
}

int SpreadNavigator::IndexAtSliderPlace(int place) const {
    const int index = SliderPlace(place); // the mapping is its own inverse
    // The result is clamped to First..Last before being mapped to the spread that holds it.
    return IndexShowing(std::clamp(index, First(), Last()));
}
