/*
 * Holds the loaded picture in source_ and its turned copy in displayed_. Resize redraws the
 * widget's picture from displayed_, stretched or at the top-left over TransparentColor, then
 * rebuilds the hit map; each setter changes its state, re-runs Resize when needed and refreshes.
 */
#include "widgets/ImageWidget.h"

#include "imaging/Pictures.h"
#include "widgets/BitmapEffects.h"

void TImageWidget::Resize(int width, int height) {
    SetSize(width, height);
    if (source_.IsEmpty()) return;
    if (stretched_) {
        StretchHalftone(displayed_, Rect());
    } else {
        Fill(TransparentColor);
        Draw(displayed_, 0, 0);
    }
    RebuildHitMap();
}

void TImageWidget::SetJpgBmpOrPngFile(const QString& fileName) {
    if (fileName != fileName_ && LoadPicture(source_, fileName)) {
        fileName_ = fileName;
        rotation_ = 0;
        displayed_ = source_;
        // The top-left pixel becomes the colour key, which RotateBitmap also uses for corners
        // nothing turns onto.
        TransparentColor = source_.Pixel(0, 0);
        Assign(source_);
        RebuildHitMap();
    }
    Refresh();
}

void TImageWidget::SetStretched(bool stretched) {
    if (stretched != stretched_) {
        stretched_ = stretched;
        Resize(Width(), Height());
    }
    Refresh();
}

void TImageWidget::SetRotation(int degrees) {
    if (degrees != rotation_) {
        rotation_ = degrees;
        // Turning always starts from source_, so successive rotations do not stack resampling.
        RotateBitmap(displayed_, source_.Width() / 2, source_.Height() / 2, degrees,
                     TransparentColor, source_);
        Resize(Width(), Height());
    }
    Refresh();
}
