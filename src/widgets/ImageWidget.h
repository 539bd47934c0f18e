#pragma once
// A picture from a file, drawn at its own size from the top-left corner or stretched to
// the widget, optionally turned about its centre.
#include "widgets/Widget.h"

class TImageWidget : public TWidget {
public:
    TImageWidget() = default;

    void Resize(int width, int height) override;

    // Loading a picture resets Rotation and gives the widget the picture's size. A name
    // equal to the current one, or a file that cannot be loaded, changes nothing; the parent
    // is refreshed either way.
    const QString& JpgBmpOrPngFile() const { return fileName_; }
    void SetJpgBmpOrPngFile(const QString& fileName);
    bool Stretched() const { return stretched_; }
    void SetStretched(bool stretched);
    // Degrees, clockwise on screen.
    int Rotation() const { return rotation_; }
    void SetRotation(int degrees);

    const Bitmap& Source() const { return source_; }
    const Bitmap& Displayed() const { return displayed_; }

private:
    Bitmap source_;
    Bitmap displayed_; // the source turned by Rotation
    QString fileName_;
    bool stretched_ = false;
    int rotation_ = 0;
};
