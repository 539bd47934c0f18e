#pragma once
// The unit in which a comic's pages are shown, held and prepared: a spread, one page or two
// side by side, each fitted to a slot of the same width. Which pages make a spread, and
// where its slots stand on the screen, is the widget's layout; the page store and the
// preparer only load, hold and prepare the spreads they are given.
#include "platform/Bitmap.h"
#include "platform/FileIdentity.h"

#include <QSize>
#include <QString>
#include <optional>

// Pages of the page list in reading order, and the width of their slots.
struct Spread {
    int first = -1;  // index into the page list
    int second = -1; // the page beside it; -1: a spread of one page
    int slotWidth = 0;
    bool operator==(const Spread&) const = default;
};

// The spreads a turn from the one on show can reach, in reading order: nothing at either end
// of the comic.
struct Beside {
    std::optional<Spread> next;
    std::optional<Spread> previous;
};

// Which pictures a spread's preparation made: the spread's pages of one archive, as the file
// was when the comic was opened. Pages prepared from a file replaced or changed since belong
// to no spread of the comic on show.
struct SpreadKey {
    QString archive;
    Spread spread;
    FileIdentity identity;
    bool operator==(const SpreadKey&) const = default;
};

// The pages fitted to their slots, as a turn draws them; a blank slot or a page that could
// not be unpacked or decoded stays empty. Pages are fitted while they decode and never held
// at their decoded size: a spread held ahead costs no more than its two fitted pages.
struct PreparedSpread {
    SpreadKey key;
    Bitmap first, second;
    // The sizes the pages were decoded at (empty for a blank or failed slot): what a later
    // slot width scales from until its own decode arrives.
    QSize firstDecoded, secondDecoded;
};
