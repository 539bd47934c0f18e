#pragma once
// The tile that stands for one line of a book list on the library shelves: a book's cover,
// or the picture of a list.
#include "platform/FileIdentity.h"
#include "widgets/ZoomTileWidget.h"

using TBookAnimationThread = TZoomAnimationThread;

class TBookWidget : public TZoomTileWidget {
public:
    TBookWidget() = default;

    // The cover: a BMP, JPG or PNG file by its full path (see SetPictureFile). The same name
    // again loads the file again when it is another file than the one shown: a cover made
    // anew for a replaced comic keeps its name.
    const QString& BookCoverImage() const { return PictureFile(); }
    void SetBookCoverImage(const QString& fileName);

    // What the tile stands for: a book's path as its list holds it, or a list's name.
    QString ComicBook;

private:
    FileIdentity shownFile_; // the picture file as it was when it was loaded
};
