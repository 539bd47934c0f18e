#pragma once
// A link tile: stands for a web address and zooms under the pointer exactly as a book tile
// does, being the same tile under another name.
#include "widgets/ZoomTileWidget.h"

using TURLAnimationThread = TZoomAnimationThread;

class TURLWidget : public TZoomTileWidget {
public:
    TURLWidget() = default;

    // The tile's picture: a BMP, JPG or PNG file by its full path (see SetPictureFile).
    const QString& URLImage() const { return PictureFile(); }
    void SetURLImage(const QString& fileName) { SetPictureFile(fileName); }
    // Loads the picture again from the same file, which the link updater has replaced.
    void ReloadURLImage() { ReloadPictureFile(); }

    // The web address a click shows.
    QString URL;
};
