#pragma once
// A button of two pictures: the base look, and a hover look painted straight onto the
// window while the pointer is over it. Screens attach onMouseClick; onMouseEnter and
// onMouseLeave belong to the button.
#include "widgets/Widget.h"

class TSButtonWidget : public TWidget {
public:
    TSButtonWidget();

    // The owner gives the size; the base picture is drawn at (0, 0), or scaled to the
    // whole button with TransparentColor as a key when TransparentWidget is set.
    void Resize(int width, int height) override;

    const QString& BaseFile() const { return baseFile_; }
    void SetBaseFile(const QString& fileName);
    // Loading the hover picture redraws nothing.
    const QString& HoverFile() const { return hoverFile_; }
    void SetHoverFile(const QString& fileName);

    const Bitmap& BasePicture() const { return base_; }
    const Bitmap& HoverPicture() const { return hover_; }

private:
    // Straight onto the window at the button's board position; the board keeps the base look.
    void ShowOnWindow(const Bitmap& picture);

    Bitmap base_;
    Bitmap hover_;
    QString baseFile_;
    QString hoverFile_;
};
