#pragma once
// An off-screen picture with exact colours and the clipped drawing primitives the
// widget toolkit needs. Pixels are QImage::Format_RGB32, so a colour written reads back
// unchanged; every operation clips to both bitmaps and never reads or writes outside.
#include "platform/Color.h"

#include <QFont>
#include <QImage>
#include <QRect>
#include <QString>
#include <QTransform>

class Bitmap {
public:
    Bitmap() = default;
    Bitmap(int width, int height);
    virtual ~Bitmap() = default;
    Bitmap(const Bitmap&) = default;
    Bitmap& operator=(const Bitmap&) = default;
    Bitmap(Bitmap&&) noexcept = default;
    Bitmap& operator=(Bitmap&&) noexcept = default;

    int Width() const { return image_.width(); }
    int Height() const { return image_.height(); }
    QRect Rect() const { return image_.rect(); }
    bool IsEmpty() const { return image_.isNull(); }

    // Changes the size; the pixels both sizes share keep their colour, new ones are black.
    void SetSize(int width, int height);
    // A new size whose pixels are whatever memory the picture gets: only for a picture painted
    // whole right after (a group's composition), where keeping the old pixels and blackening
    // the new ones would be two wasted passes over megabytes.
    void Reshape(int width, int height);
    // The same size in a picture of its own whose pixels are whatever memory it gets: for a
    // picture shared with another holder that would otherwise be copied on its next write, when
    // it is painted whole (or shared again) before anyone reads it.
    void Renew();
    void SetWidth(int width) { SetSize(width, Height()); }
    void SetHeight(int height) { SetSize(Width(), height); }

    // Copies size and content of another picture.
    void Assign(const Bitmap& other) { image_ = other.image_; }
    void Assign(const QImage& image);

    // kNoColor for a point outside the bitmap.
    TColor Pixel(int x, int y) const;
    void SetPixel(int x, int y, TColor c);
    QRgb* ScanLine(int y) { return reinterpret_cast<QRgb*>(image_.scanLine(y)); }
    const QRgb* ScanLine(int y) const {
        return reinterpret_cast<const QRgb*>(image_.constScanLine(y));
    }

    const QImage& Image() const { return image_; }
    QImage& Image() { return image_; }

    void Fill(TColor c);
    void FillRect(const QRect& r, TColor c);

    // Plain block copy of src's rectangle to (dx, dy).
    void Draw(const Bitmap& src, int dx, int dy, const QRect& srcRect);
    void Draw(const Bitmap& src, int dx, int dy) { Draw(src, dx, dy, src.Rect()); }

    // Colour-keyed copy: source pixels of exactly `key` are skipped.
    void DrawKeyed(const Bitmap& src, int dx, int dy, const QRect& srcRect, TColor key);
    void DrawKeyed(const Bitmap& src, int dx, int dy, TColor key) {
        DrawKeyed(src, dx, dy, src.Rect(), key);
    }
    // True when a pixel of r has exactly the colour.
    bool Holds(TColor colour, const QRect& r) const;
    // Colour-keyed copy scaled to dstRect, nearest pixel.
    void StretchKeyed(const Bitmap& src, const QRect& srcRect, const QRect& dstRect, TColor key);

    // Area-averaging stretch of src's rectangle onto dstRect.
    void StretchHalftone(const Bitmap& src, const QRect& srcRect, const QRect& dstRect);
    void StretchHalftone(const Bitmap& src, const QRect& dstRect) {
        StretchHalftone(src, src.Rect(), dstRect);
    }

    // Two-colour rectangle gradient; each channel changes linearly from `from` at the
    // left (or top) edge toward `to` at the right (or bottom) edge.
    // Only the part inside `clip` is painted, when one is given.
    void GradientRect(const QRect& r, TColor from, TColor to, bool horizontal,
                      const QRect& clip = QRect());

    // Draws src with its top-left at the logical point (lx, ly) under a world transform
    // that maps logical to device coordinates; nearest pixel, no smoothing.
    void DrawTransformed(const Bitmap& src, const QTransform& world, int lx, int ly);

    // One line of text with its top-left at (x, y). `background` kNoColor leaves the
    // background as it is.
    void DrawText(int x, int y, const QString& text, const QFont& font, TColor color,
                  TColor background = kNoColor);

private:
    QImage image_;
};

// The font of a given face and size in points, rendered at 96 dots per inch as the
// reader's skin was designed for, whatever the screen reports.
QFont MakeFont(const QString& family, int points, bool bold = false, bool italic = false,
               bool underline = false);

// Width and height of one line of text.
QSize MeasureText(const QString& text, const QFont& font);
