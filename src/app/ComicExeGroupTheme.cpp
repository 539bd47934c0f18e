// The theme editor's hold on the live theme: the shade box and the three background boxes.
// The theme file is written from these widgets at exit; the theme values follow them too,
// so that nothing made later takes an old picture or colour.
#include "app/ComicExeGroup.h"
#include "library/BookList.h"

ThemeBinding TComicExeGroup::ThemeHooks() {
    ThemeBinding b;
    b.topColor = [this] { return shade_->Box().LeftColor(); };
    b.bottomColor = [this] { return shade_->Box().RightColor(); };
    b.setTopColor = [this](TColor colour) {
        shade_->Box().SetLeftColor(colour);
        settings_.theme.shadeLeft = shade_->Box().LeftColor();
        RedrawBoard();
    };
    b.setBottomColor = [this](TColor colour) {
        shade_->Box().SetRightColor(colour);
        settings_.theme.shadeRight = shade_->Box().RightColor();
        RedrawBoard();
    };
    b.setBackground = [this](const QString& file, bool stretched) {
        LibraryScreen->SetBackgroundPicture(file, stretched);
        settings_.theme.background = LibraryScreen->Background->TileFile();
        settings_.theme.backgroundStretched = LibraryScreen->Background->Stretched();
    };
    b.setShelvesBackground = [this](const QString& file, bool stretched) {
        TBooksGroup& shelves = *LibraryScreen->Shelves;
        shelves.SetBackgroundPicture(file, stretched);
        settings_.theme.library = shelves.Background->TileFile();
        settings_.theme.libraryStretched = shelves.Background->Stretched();
    };
    b.reloadShelves = [this] {
        LibraryScreen->LoadBookList(kFavoritesListFile);
        LibraryScreen->LoadBookList(kMainListFile);
        LibraryScreen->SetlibraryIndex(0);
        // Also the tiles whose picture did not change, and those hidden on this page.
        LibraryScreen->Shelves->RenderTileFrames();
    };
    b.setLinksBackground = [this](const QString& file, bool stretched) {
        LinkTiles->SetBackgroundPicture(file, stretched);
        settings_.theme.url = LinkTiles->Background->TileFile();
        settings_.theme.urlStretched = LinkTiles->Background->Stretched();
    };
    // Recomposes the link column too.
    b.rerenderLinkTiles = [this] { LinkTiles->RenderTileFrames(); };
    b.libraryPicture = [this] { return Bitmap(*LibraryScreen); };
    b.shadePicture = [this] { return WindowShade(); };
    return b;
}
