/*
 * Builds the pairing in one walk over the entries, appending spreads in reading order to spreads_
 * and recording each entry's spread position in spreadOf_. Two fill passes then attach the blank
 * pages that got no spread. Queries go through Position, which accepts only the first entry of a
 * spread.
 */
#include "reader/SpreadPairing.h"

#include <algorithm>

SpreadPairing::SpreadPairing(const std::vector<bool>& wide, const std::vector<bool>& blank) {
    // When the two lists differ in length, only the shorter length is paired.
    const int count = static_cast<int>(std::min(wide.size(), blank.size()));
    auto isWide = [&](int i) {
        return !blank[static_cast<size_t>(i)] && wide[static_cast<size_t>(i)];
    };
    spreadOf_.assign(static_cast<size_t>(count), -1);
    auto place = [&](PairedSpread spread) {
        const int position = static_cast<int>(spreads_.size());
        spreadOf_[static_cast<size_t>(spread.first)] = position;
        if (spread.second >= 0) spreadOf_[static_cast<size_t>(spread.second)] = position;
        spreads_.push_back(spread);
    };
    // Example: entries blank, a, b, W (wide), c give {0,1}, then {2} alone because W follows, then
    // {3 wide}, then {4} alone at the end.
    for (int i = 0; i < count;) {
        if (isWide(i)) {
            place({i, -1, true});
            ++i;
        } else if (i + 1 < count && !isWide(i + 1)) {
            place({i, i + 1, false});
            i += 2;
        } else {
            // Alone: a wide page or the end follows. A blank page alone shows nothing.
            if (!blank[static_cast<size_t>(i)]) place({i, -1, false});
            ++i;
        }
    }
    // A lone blank page belongs to the spread after it, or before it at the end.
    int after = -1;
    // Once any spread exists, these two passes leave no entry at -1. The backward pass handles
    // every entry that has a spread after it; the forward pass handles trailing ones.
    for (int i = count - 1; i >= 0; --i) {
        int& of = spreadOf_[static_cast<size_t>(i)];
        if (of < 0) of = after;
        after = of;
    }
    int before = -1;
    for (int& of : spreadOf_) {
        if (of < 0) of = before;
        before = of;
    }
}

int SpreadPairing::Position(int index) const {
    if (index < 0 || index >= static_cast<int>(spreadOf_.size())) return -1;
    const int position = spreadOf_[static_cast<size_t>(index)];
    // The second entry of a spread maps to it but is not its start, so it gives -1.
    return position >= 0 && spreads_[static_cast<size_t>(position)].first == index ? position : -1;
}

const PairedSpread* SpreadPairing::StartingAt(int index) const {
    const int position = Position(index);
    return position < 0 ? nullptr : &spreads_[static_cast<size_t>(position)];
}

int SpreadPairing::StartOf(int index) const {
    if (spreads_.empty()) return -1;
    if (index < 0) return spreads_.front().first;
    if (index >= static_cast<int>(spreadOf_.size())) return spreads_.back().first;
    // spreadOf_ is filled here, because spreads_ is not empty.
    return spreads_[static_cast<size_t>(spreadOf_[static_cast<size_t>(index)])].first;
}

int SpreadPairing::Next(int index) const {
    const int position = Position(index);
    if (position < 0 || position + 1 >= static_cast<int>(spreads_.size())) return -1;
    return spreads_[static_cast<size_t>(position) + 1].first;
}

int SpreadPairing::Previous(int index) const {
    const int position = Position(index);
    if (position <= 0) return -1;
    return spreads_[static_cast<size_t>(position) - 1].first;
}
