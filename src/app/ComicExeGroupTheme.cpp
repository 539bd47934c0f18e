// The theme editor's hold on the live theme: the shade box and the three background boxes.
// The theme file is written from these widgets at exit; the theme values follow them too,
// so that nothing made later takes an old picture or colour.
#include "app/AppSettings.h"
#include "app/ComicExeGroup.h"
#include "library/BookList.h"

ThemeBinding TComicExeGroup::ThemeHooks() {
    ThemeBinding b;
    b.topColor = [this] { return shade_->Box().LeftColor(); };
    b.bottomColor = [this] { return shade_->Box().RightColor(); };
    b.setTopColor = [this](TColor colour) {
        shade_->Box().SetLeftColor(colour);
        ThemeShadeLeft = shade_->Box().LeftColor();
        RedrawBoard();
    };
    b.setBottomColor = [this](TColor colour) {
        shade_->Box().SetRightColor(colour);
        ThemeShadeRight = shade_->Box().RightColor();
        RedrawBoard();
    };
    b.setBackground = [this](const QString& file, bool stretched) {
        LibraryScreen->SetBackgroundPicture(file, stretched);
        ThemeBackground = LibraryScreen->Background->TileFile();
        ThemeBackgroundStretched = LibraryScreen->Background->Stretched();
    };
    b.setShelvesBackground = [this](const QString& file, bool stretched) {
        TBooksGroup& shelves = *LibraryScreen->Shelves;
        shelves.SetBackgroundPicture(file, stretched);
        ThemeLibrary = shelves.Background->TileFile();
        ThemeLibraryStretched = shelves.Background->Stretched();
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
        ThemeURL = LinkTiles->Background->TileFile();
        ThemeURLStretched = LinkTiles->Background->Stretched();
    };
    // Recomposes the link column too.
    b.rerenderLinkTiles = [this] { LinkTiles->RenderTileFrames(); };
    b.libraryPicture = [this] { return Bitmap(*LibraryScreen); };
    b.shadePicture = [this] { return WindowShade(); };
    return b;
}
