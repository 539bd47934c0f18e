#pragma once
// The reader's three page cursors: 32 × 32 PNG pictures with alpha, drawn at build time and
// placed beside the executable. Load one with
//     QCursor(QPixmap(AppPath(c.path)), c.hotX, c.hotY)
// where AppPath joins the application folder and the relative path.
#include "platform/CursorId.h"

namespace skin {

struct CursorPicture {
    CursorId id;      // what the comic book widget asks for
    const char* path; // relative to the application folder
    int hotX;
    int hotY;
};

inline constexpr int kCursorSide = 32;

// Turn back (left third of a page), turn forward (right third), drag to scroll (middle third).
inline constexpr CursorPicture kCursorPictures[] = {
    {CursorId::PointLeft, "Data/Cursors/cursor200.png", 1, 1},
    {CursorId::PointRight, "Data/Cursors/cursor201.png", 1, 1},
    {CursorId::DragScroll, "Data/Cursors/cursor202.png", 15, 0},
};

// The picture for an id, or nullptr for any other id (the standard arrow is used then).
constexpr const CursorPicture* FindCursorPicture(CursorId id) {
    for (const CursorPicture& c : kCursorPictures) {
        if (c.id == id) return &c;
    }
    return nullptr;
}

} // namespace skin
