#pragma once
// Every picture that ships beside the executable, with its size and the reason it exists.
//
//  File (under the application folder)  Size       Drawn    Where the reader shows it
//  Data/bar1.bmp                        32 × 35    opaque   tiled across every 35-pixel bar
//  Data/folder_open.bmp, …open1.bmp     58 × 26    keyed    library bar at 7, 4: "Open" a comic
//  Data/folderedit.bmp, …edit1.bmp      58 × 26    keyed    library bar at 79, 4: "Edit" the lists
//  Data/b_back.bmp, b_back1.bmp         58 × 26    keyed    library bar at 152, 4: "Help"
//  Data/backbutton1.bmp, …button2.bmp   58 × 26    keyed    reader bar at 9, 4: "Back" to the
//  shelves Data/ToLibrary.png, ToLibrary1.png   58 × 26    keyed    browser bar at 6, 2: "Library"
//  Data/switch_on.bmp, switch_off.bmp   30 × 30    keyed    reader bar at 80, 4: two pages / one
//  page
//  Data/rtl_on.bmp, rtl_off.bmp         30 × 30    keyed    reader bar at 712, 4: right to left
//                                                         (manga) / left to right
//  Data/SliderBase.bmp                  190 × 30   keyed    track of the zoom, page and shelf
//  sliders Data/slider1.bmp                     20 × 29    keyed    knob of the page and shelf
//  sliders Data/slider2.bmp                     20 × 29    keyed    knob of the zoom slider
//  Data/02.png                          950 × 725  opaque   library screen background (theme
//  default) Data/JR1.png                         64 × 195   opaque   shelves behind book and link
//  tiles Data/main.jpg                        115 × 160  opaque   tile back to the main list
//  Data/favorites.jpg                   115 × 160  opaque   tile to the books read last
//  Data/folder.jpg                      115 × 160  opaque   tile of a list without a picture
//  Data/error_FileNotFound.jpg          115 × 160  opaque   tile of a book whose file is gone
//  Data/nocover.jpg                     115 × 160  opaque   tile of a book that gives no cover
//  Data/covercoming.jpg                 115 × 160  opaque   tile of a book whose cover is being
//  made Data/URL01.jpg … URL03.jpg           115 × 160  opaque   link tiles until the first links
//  arrive
//                                                         (written only when absent: the link
//                                                         updater replaces them at run time)
//  Data/Cursors/cursor200…202.png       32 × 32    alpha    page cursors (CursorHotspots.h)
//  Help/images/*.png                    various    opaque   illustrations of the help page
//
// "Keyed" pictures are drawn with their top-left colour (kKey, magenta) as a see-through key;
// button and hover pictures, and the two switch states, cover exactly the same pixels.
#include <QImage>
#include <QSize>
#include <QString>
#include <vector>

namespace skin {

enum class Drawn { Opaque, Keyed, Alpha };

enum class WriteRule {
    Always,         // ours: redrawn on every build
    OnlyWhenAbsent, // the reader replaces it at run time; a rebuild must not undo that
};

struct SkinPicture {
    QString path; // relative to the application folder, "/" separated
    QSize size;
    Drawn drawn;
    QString sameMaskAs; // a keyed partner that must cover exactly the same pixels, or empty
    WriteRule rule;
    QImage (*draw)();
};

const std::vector<SkinPicture>& SkinPictures();

// Draws the picture listed under this path; a null image for a path that is not listed.
QImage DrawSkinPicture(const QString& path);

// The text files: the help page and the two starter book lists (written only when absent).
inline constexpr const char* kHelpPage = "Help/help.htm";

struct StarterList {
    const char* path;
    const char* header;
};
inline constexpr StarterList kStarterLists[] = {
    {"Library/main.bks", "favorites"},
    {"Library/favorites.bks", "main"},
};

} // namespace skin
