#pragma once
// The animation speeds that the library editor's bars set, and the reading direction that
// books take unless they have one of their own. They belong to the application, which binds
// them to its own values when it makes the editor; the editor changes them at once, so the
// next animation (or book opened) already takes the new value.
struct EditorSpeeds {
    double& menuSpeed;          // screen and shelf transitions, bar "Menu", 0 to 5
    double& comicBookMenuSpeed; // page turns, bar "Comic Page", 0 to 5
    double& bookIconSpeed;      // book tile zoom, bar "Book Icons", 0 to 10
    double& linkIconSpeed;      // link tile zoom, always set with bookIconSpeed
    bool& rightToLeft;          // check box "Right to left (manga)"
};
