/*
 * Lists every picture of the skin once, in a table built on first use. Each row pairs a relative
 * path with its expected size, how it is drawn, an optional keyed partner, its write rule and the
 * function that draws it. The writer and the verifier both walk this table, so its order is the
 * order in which files are written and checked. Each button or switch pair comes from one drawing
 * call that returns both states; the two entries call it separately, each keeps one state, and
 * each names the other as its partner.
 */
#include "SkinManifest.h"

#include "Backgrounds.h"
#include "Bars.h"
#include "Buttons.h"
#include "CursorHotspots.h"
#include "Cursors.h"
#include "HelpImages.h"
#include "Sliders.h"
#include "TilePictures.h"

namespace skin {

namespace {
// Rows down the bar at which each control sits: the library and reader bars place their
// buttons 4 rows down, the browser's bar 2 rows down.
constexpr int kButtonRow = 4;
constexpr int kBrowserButtonRow = 2;

constexpr QSize kButton(58, 26);
constexpr QSize kSwitch(30, 30);
constexpr QSize kCursor(kCursorSide, kCursorSide);

// The partner is the other state of the same control. The slider pieces pass an empty string,
// which becomes an empty QString and so asks for no mask comparison.
SkinPicture Keyed(const char* path, QSize size, const char* partner, QImage (*draw)()) {
    return {path, size, Drawn::Keyed, partner, WriteRule::Always, draw};
}
SkinPicture Plain(const char* path, QSize size, QImage (*draw)()) {
    return {path, size, Drawn::Opaque, QString(), WriteRule::Always, draw};
}
SkinPicture Cursor(const char* path, QImage (*draw)()) {
    return {path, kCursor, Drawn::Alpha, QString(), WriteRule::Always, draw};
}
// Link tiles are written only when absent, so a rebuild keeps the pictures the reader has fetched.
// The verifier checks them only on a fresh skin.
SkinPicture Link(const char* path, QImage (*draw)()) {
    return {path, kTilePictureSize, Drawn::Opaque, QString(), WriteRule::OnlyWhenAbsent, draw};
}

// Each of these returns the rest and hover pictures together. A table entry keeps only the member
// it needs, so each state of a pair is drawn by its own call.
ButtonPictures Open() {
    return DrawButton(ButtonIcon::OpenFolder, "Open", kButtonRow);
}
ButtonPictures Edit() {
    return DrawButton(ButtonIcon::EditList, "Edit", kButtonRow);
}
ButtonPictures Help() {
    return DrawButton(ButtonIcon::Help, "Help", kButtonRow);
}
ButtonPictures Back() {
    return DrawButton(ButtonIcon::Back, "Back", kButtonRow);
}
// Reuses the back arrow with its own label, placed at the browser bar's row rather than the row
// that the library and reader bars use.
ButtonPictures ToLibrary() {
    return DrawButton(ButtonIcon::Back, "Library", kBrowserButtonRow);
}
} // namespace

const std::vector<SkinPicture>& SkinPictures() {
    // A function-local static, so the table is built once on the first call and then shared. The
    // cursor entries take their paths from kCursorPictures, so the names written here are the ones
    // the verifier looks up for hotspots.
    static const std::vector<SkinPicture> pictures = {
        Plain("Data/bar1.bmp", QSize(32, kBarHeight), DrawBarTile),
        Keyed("Data/folder_open.bmp", kButton, "Data/folder_open1.bmp", [] { return Open().base; }),
        Keyed("Data/folder_open1.bmp", kButton, "Data/folder_open.bmp",
              [] { return Open().hover; }),
        Keyed("Data/folderedit.bmp", kButton, "Data/folderedit1.bmp", [] { return Edit().base; }),
        Keyed("Data/folderedit1.bmp", kButton, "Data/folderedit.bmp", [] { return Edit().hover; }),
        Keyed("Data/b_back.bmp", kButton, "Data/b_back1.bmp", [] { return Help().base; }),
        Keyed("Data/b_back1.bmp", kButton, "Data/b_back.bmp", [] { return Help().hover; }),
        Keyed("Data/backbutton1.bmp", kButton, "Data/backbutton2.bmp", [] { return Back().base; }),
        Keyed("Data/backbutton2.bmp", kButton, "Data/backbutton1.bmp", [] { return Back().hover; }),
        Keyed("Data/ToLibrary.png", kButton, "Data/ToLibrary1.png",
              [] { return ToLibrary().base; }),
        Keyed("Data/ToLibrary1.png", kButton, "Data/ToLibrary.png",
              [] { return ToLibrary().hover; }),
        Keyed("Data/switch_on.bmp", kSwitch, "Data/switch_off.bmp",
              [] { return DrawPageModeSwitch(kButtonRow).on; }),
        Keyed("Data/switch_off.bmp", kSwitch, "Data/switch_on.bmp",
              [] { return DrawPageModeSwitch(kButtonRow).off; }),
        Keyed("Data/rtl_on.bmp", kSwitch, "Data/rtl_off.bmp",
              [] { return DrawDirectionSwitch(kButtonRow).on; }),
        Keyed("Data/rtl_off.bmp", kSwitch, "Data/rtl_on.bmp",
              [] { return DrawDirectionSwitch(kButtonRow).off; }),
        Keyed("Data/SliderBase.bmp", kTrackSize, "", DrawSliderTrack),
        Keyed("Data/slider1.bmp", kKnobSize, "", DrawPageKnob),
        Keyed("Data/slider2.bmp", kKnobSize, "", DrawZoomKnob),
        Plain("Data/02.png", QSize(950, 725), DrawScreenBackground),
        Plain("Data/JR1.png", QSize(64, 195), DrawShelfTile),
        Plain("Data/main.jpg", kTilePictureSize, DrawMainTile),
        Plain("Data/favorites.jpg", kTilePictureSize, DrawFavoritesTile),
        Plain("Data/folder.jpg", kTilePictureSize, DrawFolderTile),
        Plain("Data/error_FileNotFound.jpg", kTilePictureSize, DrawMissingBookTile),
        Plain("Data/nocover.jpg", kTilePictureSize, DrawNoCoverTile),
        Plain("Data/covercoming.jpg", kTilePictureSize, DrawCoverComingTile),
        Link("Data/URL01.jpg", [] { return DrawLinkTile(1); }),
        Link("Data/URL02.jpg", [] { return DrawLinkTile(2); }),
        Link("Data/URL03.jpg", [] { return DrawLinkTile(3); }),
        Cursor(kCursorPictures[0].path, [] { return DrawCursor(CursorId::PointLeft); }),
        Cursor(kCursorPictures[1].path, [] { return DrawCursor(CursorId::PointRight); }),
        Cursor(kCursorPictures[2].path, [] { return DrawCursor(CursorId::DragScroll); }),
        Plain("Help/images/library.png", kHelpLibrarySize, DrawHelpLibrary),
        Plain("Help/images/library-bar.png", kHelpLibraryBarSize, DrawHelpLibraryBar),
        Plain("Help/images/reader-bar.png", kHelpReaderBarSize, DrawHelpReaderBar),
    };
    return pictures;
}

// A linear search through the table. The first entry whose path matches exactly, case included, is
// drawn; a path not listed gives a null image.
QImage DrawSkinPicture(const QString& path) {
    for (const SkinPicture& picture : SkinPictures()) {
        if (picture.path == path) return picture.draw();
    }
    return {};
}

} // namespace skin
