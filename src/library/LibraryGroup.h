#pragma once
// The library screen: one book list as shelves of 15 tiles a page, with a bar above and below,
// the open, help and editor buttons, a page slider with its label, and the column of link
// tiles at the left. It loads a list file, fills the tiles of the shown page, makes missing
// cover and list thumbnails on the way, and tells its owner when another list was loaded.
//
// The owner (the application's root group) wires the clicks of the tiles and buttons and the
// slider's events, gives the screen its theme pictures and zoom speeds, and adds the link
// tiles, which live in a module above this one.
#include "library/BooksGroup.h"
#include "library/CoverMaker.h"
#include "platform/Result.h"
#include "widgets/LabelWidget.h"
#include "widgets/SButtonWidget.h"
#include "widgets/SliderGroup.h"
#include "widgets/TiledBoxWidget.h"

#include <QStringList>

using TonLoadBooks = std::function<void(TWidget* sender)>;

class TLibraryGroup : public TWidgetGroup {
public:
    // Every child but the link tiles, at its size and place, in drawing order.
    TLibraryGroup();

    // Sizes itself, lays out the shelves, the page slider and the link tiles at their own
    // sizes, and recomposes.
    void Resize(int width, int height) override;

    // Loads the list at listFile (relative to the application folder, "Library/main.bks" or
    // "Library/" + name + ".bks") and shows page libraryIndex of it. A missing list keeps the
    // lines held, which are shown again under the new name. Raises onLoadBooks when listFile
    // differs from the list shown before.
    void LoadBookList(const QString& listFile);
    // Appends an opened book to the shown list and writes the list, unless a line already
    // equals path; the tiles are not refilled. Fails, with the reason, when the list could not
    // be written (the held lines are then unchanged).
    [[nodiscard]] Result<void> AddBookToList(const QString& path);
    // The lines held, the header included.
    int BookCount() const { return static_cast<int>(lines_.size()); }
    const QStringList& Lines() const { return lines_; }

    // The shown list, relative to the application folder.
    const QString& BookListFile() const { return bookListFile_; }
    // The shown page, from 0. A new page that holds at least one line reloads the list file
    // and shows it; any other value is ignored.
    int libraryIndex() const { return libraryIndex_; }
    void SetlibraryIndex(int page);
    // The last page that holds a line: the shelf pages run from 0 to it.
    int LastPage() const;

    // The screen's background picture, tiled or stretched (the theme's background).
    void SetBackgroundPicture(const QString& fileName, bool stretched);

    // Places the link tiles' group (158 × 600 at 10, 50) as the screen's last child, replacing
    // one added before.
    template <typename G> G* AttachLinkTiles(std::unique_ptr<G> group) {
        G* raw = group.get();
        AttachLinkTilesGroup(std::move(group));
        return raw;
    }

    // Children, in drawing order.
    TTiledBoxWidget* Background = nullptr;
    TBooksGroup* Shelves = nullptr;
    TTiledBoxWidget* TopBar = nullptr;
    TTiledBoxWidget* BottomBar = nullptr;
    TSButtonWidget* HelpButton = nullptr;
    TSButtonWidget* OpenButton = nullptr;
    TSliderGroup* PageSlider = nullptr;
    TLabelWidget* PageLabel = nullptr;
    TSButtonWidget* EditorButton = nullptr; // WidgetName "FolderEdit"
    TWidgetGroup* LinkTiles = nullptr;      // none until attached

    // Raised when a list other than the one shown before has been loaded.
    TonLoadBooks onLoadBooks;
    // True while covers the shelves on show lack are being made; each tile shows its cover
    // once it is made.
    bool MakingCovers() const { return covers_.Busy(); }

private:
    void AttachLinkTilesGroup(std::unique_ptr<TWidgetGroup> group);
    void ShowPage();
    void CoverMade(const QString& book, const std::optional<QString>& picture);

    QStringList lines_;
    QString bookListFile_;
    int libraryIndex_ = 0;
    // Last, so that it goes first: its worker is stopped before the tiles it hands covers to.
    CoverMaker covers_{[this](const QString& book, const std::optional<QString>& picture) {
        CoverMade(book, picture);
    }};
};
