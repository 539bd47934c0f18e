#pragma once
// The screens the root group holds and the motions between them: what its comic opener,
// shelf navigator and link refresher work on. The root group makes them and owns them; the
// parts keep these pointers for as long as the root group lives.
class TLibraryGroup;
class TMotionEffectMaker;
class TReaderGroup;
class TStartupGroup;
class TURLGroup;

struct RootScreens {
    // The root group's children, in drawing order.
    TLibraryGroup* LibraryScreen = nullptr;
    TReaderGroup* ReaderScreen = nullptr;
    TStartupGroup* TopBar = nullptr;
    // Part of the library screen.
    TURLGroup* LinkTiles = nullptr;
    // Switches between whole screens, over the root group's area.
    TMotionEffectMaker* ScreenEffect = nullptr;
    // Changes of shelf page and of book list, over the books group's area.
    TMotionEffectMaker* ShelfEffect = nullptr;
};
