#pragma once
// The tile that stands for one line of a book list on the library shelves: a book's cover,
// or the picture of a list.
#include "widgets/ZoomTileWidget.h"

using TBookAnimationThread = TZoomAnimationThread;

class TBookWidget : public TZoomTileWidget {
public:
    TBookWidget() = default;

    // The cover: a BMP, JPG or PNG file by its full path (see SetPictureFile).
    const QString& BookCoverImage() const { return PictureFile(); }
    void SetBookCoverImage(const QString& fileName) { SetPictureFile(fileName); }

    // What the tile stands for: a book's path as its list holds it, or a list's name.
    QString ComicBook;
};
