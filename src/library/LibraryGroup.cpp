/*
 * Builds and drives the library screen: the constructor adds every child but the link tiles in
 * drawing order, and LoadBookList reads a list file into lines_ and calls ShowPage. ShowPage fills
 * the fifteen tiles of page libraryIndex_ from lines_. It then asks covers_ for the covers the
 * shown books lack, and CoverMade puts each cover on its tiles as it arrives. Resize and ShowPage
 * detach children while changing them, so the screen is composed once rather than once per child.
 */
#include "library/LibraryGroup.h"

#include "library/BookList.h"
#include "library/CoverThumbnails.h"
#include "library/ShelfTileLook.h"
#include "platform/AppFolder.h"
#include "widgets/DetachedFromParent.h"

#include <QFileInfo>
#include <vector>

namespace {

// The background box covers this whole size; the bottom bar, 35 high at y 690, ends at its lower
// edge of 725.
constexpr QSize kScreen(950, 725);
constexpr QSize kButton(58, 26);
// The link tiles span x 10 to 168, so the shelves placed at x 178 start just to their right.
constexpr QRect kLinkTiles(10, 50, 158, 600);

// Each box is square-cornered; the background gets no tile file here and shows only what
// SetBackgroundPicture gives it.
std::unique_ptr<TTiledBoxWidget> Box(QRect place, const QString& tileFile) {
    auto box = std::make_unique<TTiledBoxWidget>();
    box->Resize(place.width(), place.height());
    box->SetPosition(place.x(), place.y());
    box->SetTileFile(tileFile);
    box->SetEdgeRadius(0);
    return box;
}

// Every button is 58 × 26, with its base and hover pictures taken from the data folder.
std::unique_ptr<TSButtonWidget> Button(QPoint at, const char* base, const char* hover) {
    auto button = std::make_unique<TSButtonWidget>();
    button->Resize(kButton.width(), kButton.height());
    button->SetPosition(at.x(), at.y());
    button->SetBaseFile(DataFile(base));
    button->SetHoverFile(DataFile(hover));
    button->SetTransparentWidget(true);
    return button;
}

void ShowOnTile(TBookWidget& tile, const ShelfTileLook& look) {
    // The old caption, title and picture decide below whether the frames must be rendered again.
    const QString oldText = tile.Text;
    const QString oldTitle = tile.HoverText;
    const QString oldPicture = tile.BookCoverImage();
    tile.ComicBook = look.comicBook;
    // Before the picture: the frames are rendered with them.
    tile.Text = look.text;
    tile.HoverText = look.title;
    tile.SetBookCoverImage(look.picture);
    // When the tile still reports another picture than the one asked for, the look's fallback is
    // tried, if it has one.
    if (tile.BookCoverImage() != look.picture && !look.fallback.isEmpty())
        tile.SetBookCoverImage(look.fallback);
    // The picture did not change, so its frames still show the old caption.
    if (tile.BookCoverImage() == oldPicture &&
        (tile.Text != oldText || tile.HoverText != oldTitle)) {
        tile.RenderFrames();
        tile.Resize(tile.Width(), tile.Height());
    }
}

} // namespace

// bookListFile_ starts as the main list, so a first load of the main list does not call
// onLoadBooks.
TLibraryGroup::TLibraryGroup() : bookListFile_(kMainListFile) {
    Background = Add(Box(QRect(QPoint(0, 0), kScreen), QString()));

    auto shelves = std::make_unique<TBooksGroup>();
    shelves->Resize(738, 613);
    shelves->SetPosition(178, 50);
    Shelves = Add(std::move(shelves));

    TopBar = Add(Box(QRect(0, 0, 950, 35), DataFile("bar1.bmp")));
    BottomBar = Add(Box(QRect(2, 690, 950, 35), DataFile("bar1.bmp")));
    HelpButton = Add(Button(QPoint(152, 4), "b_back.bmp", "b_back1.bmp"));
    OpenButton = Add(Button(QPoint(7, 4), "folder_open.bmp", "folder_open1.bmp"));

    auto slider = std::make_unique<TSliderGroup>();
    slider->Resize(195, 35);
    slider->SetPosition(445, 694);
    slider->Track->SetJpgBmpOrPngFile(DataFile("SliderBase.bmp"));
    slider->Slider->SetSliderFile(DataFile("slider1.bmp"));
    slider->Slider->SetMax(100);
    slider->Slider->SetPosition(0);
    PageSlider = Add(std::move(slider));

    auto label = std::make_unique<TLabelWidget>();
    label->Resize(159, 32);
    label->SetPosition(660, 690);
    label->SetText(QStringLiteral("0"));
    label->SetFontName(QStringLiteral("Times New Roman"));
    label->SetFontSize(24);
    label->SetBold(false);
    label->SetItalic(false);
    label->SetUnderline(false);
    label->SetAutoSize(false);
    label->SetFontColor(0xF0CAA6); // sky blue
    label->SetBGColor(0xFFFFFF);
    label->SetTransparentWidget(true);
    PageLabel = Add(std::move(label));

    auto editor = Button(QPoint(79, 4), "folderedit.bmp", "folderedit1.bmp");
    editor->WidgetName = QStringLiteral("FolderEdit");
    EditorButton = Add(std::move(editor));
}

void TLibraryGroup::Resize(int width, int height) {
    Reshape(width, height); // composed whole below
    {
        // Their own redraws would recompose this screen once each: it is composed once, below.
        const DetachedFromParent quietShelves(*Shelves);
        const DetachedFromParent quietSlider(*PageSlider);
        Shelves->Resize(Shelves->Width(), Shelves->Height());
        PageSlider->Resize(PageSlider->Width(), PageSlider->Height());
        if (LinkTiles) {
            const DetachedFromParent quietLinks(*LinkTiles);
            LinkTiles->Resize(LinkTiles->Width(), LinkTiles->Height());
        }
    }
    // The guards ended with the block above, so every child is back under the screen when it is
    // composed.
    DrawGroup();
}

void TLibraryGroup::SetBackgroundPicture(const QString& fileName, bool stretched) {
    Background->SetTileFile(fileName);
    Background->SetStretched(stretched);
}

void TLibraryGroup::AttachLinkTilesGroup(std::unique_ptr<TWidgetGroup> group) {
    // The old group leaves before the new one comes, so at most one group of link tiles is ever a
    // child.
    if (LinkTiles) RemoveWidget(LinkTiles);
    LinkTiles = nullptr;
    // A null group leaves the screen with no link tiles.
    if (!group) return;
    group->Resize(kLinkTiles.width(), kLinkTiles.height());
    group->SetPosition(kLinkTiles.x(), kLinkTiles.y());
    LinkTiles = Add(std::move(group));
}

void TLibraryGroup::LoadBookList(const QString& listFile) {
    // A list file outside the Library folder counts as missing.
    if (const std::optional<QString> path = ListFilePath(listFile)) {
        // A list that cannot be read also leaves lines_ as it was.
        if (Result<QStringList> lines = ReadBookList(*path)) lines_ = std::move(*lines);
    }
    // With nothing held, neither the page nor bookListFile_ changes, and onLoadBooks is not
    // called.
    if (lines_.isEmpty()) return;

    // Before the tiles: the covers made below serve the next load.
    if (lines_.size() > 4 && !IsBuiltInListFile(listFile)) {
        const std::optional<QString> thumbnail = ListThumbnailPath(listFile);
        if (thumbnail && !QFileInfo(*thumbnail).isFile()) MakeListThumbnail(listFile, lines_);
    }
    ShowPage();
    // The handler runs before bookListFile_ changes, so BookListFile() still gives the list shown
    // before.
    if (listFile != bookListFile_ && onLoadBooks) onLoadBooks(this);
    bookListFile_ = listFile;
}

void TLibraryGroup::ShowPage() {
    // Covers of books no longer on show are not waited for.
    covers_.Forget();
    std::vector<QString> wanted;
    {
        const DetachedFromParent quiet(*Shelves);
        for (int i = 0; i < kTilesPerPage; ++i) {
            TBookWidget& tile = *Shelves->Tiles[static_cast<size_t>(i)];
            const qsizetype line = i + qsizetype(kTilesPerPage) * libraryIndex_;
            // Only the tile leaves the shelves' redraws: its frames take the shelves'
            // background. The shelves are composed once, below, not once per tile.
            if (line >= lines_.size()) {
                const DetachedFromParent quietTile(tile);
                tile.SetVisible(false);
                continue;
            }
            const ShelfTileLook look = ShelfTileLookOf(lines_.at(line));
            ShowOnTile(tile, look);
            if (look.coverWanted) wanted.push_back(look.comicBook);
            const DetachedFromParent quietTile(tile);
            tile.SetVisible(true);
        }
    }
    Shelves->Resize(Shelves->Width(), Shelves->Height());
    // Once the shelves show: each cover replaces its stand-in as it comes.
    for (const QString& book : wanted)
        covers_.Want(book);
}

// Hidden tiles are skipped, and each visible tile showing the book gets the new look, then redraws
// itself alone.
void TLibraryGroup::CoverMade(const QString& book, const std::optional<QString>& picture) {
    for (TBookWidget* tile : Shelves->Tiles) {
        if (!tile->Visible() || tile->ComicBook != book) continue;
        ShowOnTile(*tile, MadeCoverLook(book, picture));
        tile->Refresh();
    }
}

void TLibraryGroup::SetlibraryIndex(int page) {
    if (page == libraryIndex_) return;
    // A page is refused when its first line lies past the held lines: with 16 lines, page 1 gives
    // 16 − 15 = 1 and is shown, while page 2 gives −14.
    if (page < 0 || BookCount() - qint64(kTilesPerPage) * page <= 0) return;
    libraryIndex_ = page;
    // The list file is read again, not only the held lines shown.
    LoadBookList(bookListFile_);
}

int TLibraryGroup::LastPage() const {
    // With 15 lines (14) / 15 gives 0; with 16 it gives 1.
    return BookCount() > 0 ? (BookCount() - 1) / kTilesPerPage : 0;
}

Result<void> TLibraryGroup::AddBookToList(const QString& path) {
    // The leading :: calls the free function, not this member, with the held lines and the shown
    // list's file.
    return ::AddBookToList(lines_, bookListFile_, path);
}
