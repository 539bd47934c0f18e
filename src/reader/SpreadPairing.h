#pragma once
// Which pages share a spread in two-page mode. Pages pair off two by two from the blank page
// in front, except that a wide page (a scanned double page, at least as wide as it is tall)
// is a spread of its own across both slots, and the page before one shows alone beside a
// blank slot; pairing goes on after the wide page. A blank page is never a spread alone.
#include <vector>

// One spread of the pairing: entries of the page list.
struct PairedSpread {
    int first = -1;
    int second = -1;   // the page beside it in the right slot; -1: the right slot stays blank
    bool wide = false; // `first` alone across both slots
    bool operator==(const PairedSpread&) const = default;
};

class SpreadPairing {
public:
    SpreadPairing() = default;
    // `wide` per entry of the page list; `blank` per entry: the blank page marker.
    SpreadPairing(const std::vector<bool>& wide, const std::vector<bool>& blank);

    // The spreads in reading order.
    const std::vector<PairedSpread>& Spreads() const { return spreads_; }
    // The spread that starts at entry `index`; null when none does.
    const PairedSpread* StartingAt(int index) const;
    // The first entry of the spread that shows entry `index` (a lone blank page: the spread
    // after it, or the one before at the end); -1 without spreads.
    int StartOf(int index) const;
    // The first entry of the spread after or before the one starting at `index`; -1 at
    // either end.
    int Next(int index) const;
    int Previous(int index) const;

private:
    int Position(int index) const; // of the spread starting at `index`; -1 when none does
    std::vector<PairedSpread> spreads_;
    std::vector<int> spreadOf_; // per entry: its spread's position in spreads_
};
