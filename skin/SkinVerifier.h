#pragma once
// Checks a folder against the skin's manifest: every file present, readable, of the right
// size and kind; keyed pictures with the key in the top-left corner, no key-coloured fringes
// and partners covering the same pixels; cursors with alpha and their hotspot on the shape;
// the help page with every picture it shows.
#include <QString>
#include <QStringList>

namespace skin {

enum class VerifyMode {
    Fresh,     // just written: the user's files must still be the starter versions
    Installed, // in use: the user's files (lists, link pictures) are theirs and not checked
};

// Returns the problems found; empty when the folder holds a sound skin.
QStringList VerifySkin(const QString& folder, VerifyMode mode);

} // namespace skin
