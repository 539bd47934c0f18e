#pragma once
// The reader's three page cursors: 32 × 32 PNG pictures with alpha, drawn at build time and
// placed beside the executable. Load one with
//     QCursor(QPixmap(AppPath(c.path)), c.hotX, c.hotY)
// where AppPath joins the application folder and the relative path.

namespace skin {

struct CursorPicture {
    int id;           // the number the comic book widget asks for
    const char* path; // relative to the application folder
    int hotX;
    int hotY;
};

inline constexpr int kCursorSide = 32;

// 200: turn back (left third of a page), 201: turn forward (right third),
// 202: drag to scroll (middle third).
inline constexpr CursorPicture kCursorPictures[] = {
    {200, "Data/Cursors/cursor200.png", 1, 1},
    {201, "Data/Cursors/cursor201.png", 1, 1},
    {202, "Data/Cursors/cursor202.png", 15, 0},
};

// The picture for an id, or nullptr for any other id (the standard arrow is used then).
constexpr const CursorPicture* FindCursorPicture(int id) {
    for (const CursorPicture& c : kCursorPictures) {
        if (c.id == id) return &c;
    }
    return nullptr;
}

} // namespace skin
