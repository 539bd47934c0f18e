#pragma once
// A hit map: for every pixel, the hit colour of the widget there (0: no widget). A map holds
// a handful of colours, so it keeps no more than it needs: no pixels at all while it is one
// colour (an opaque leaf, an empty group), one byte a pixel indexing a palette of up to 256
// colours (0 among them), and full colours only when it really holds more than that. Colours
// read back exactly whatever the form.
#include "platform/Color.h"

#include <QImage>
#include <QRect>
#include <cstdint>
#include <vector>

class Bitmap;

class HitColorMap {
public:
    int Width() const { return width_; }
    int Height() const { return height_; }
    QRect Rect() const { return QRect(0, 0, width_, height_); }
    bool IsEmpty() const { return width_ <= 0 || height_ <= 0; }

    // The given size, every pixel `colour`; holds no pixels.
    void Reset(int width, int height, TColor colour);
    // A mask of a picture: pixels of exactly `key` become 0, every other pixel `colour`.
    void MaskOf(const Bitmap& picture, TColor key, TColor colour);

    // kNoColor for a point outside the map.
    TColor Pixel(int x, int y) const;

    // src at (dx, dy), clipped; the keyed copy skips src's 0 pixels ("no widget there").
    void Draw(const HitColorMap& src, int dx, int dy) { Copy(src, dx, dy, false); }
    void DrawKeyed(const HitColorMap& src, int dx, int dy) { Copy(src, dx, dy, true); }

    // One row, asked whether it holds one colour at a column; for scans over many pixels.
    class Row {
    public:
        bool Holds(int x) const {
            if (narrow_) return narrow_[x] == index_;
            if (wide_) return wide_[x] == colour_;
            return all_;
        }

    private:
        friend class HitColorMap;
        const std::uint8_t* narrow_ = nullptr;
        const TColor* wide_ = nullptr;
        int index_ = -1; // -1: the palette lacks the colour, no byte matches
        TColor colour_ = 0;
        bool all_ = false;
    };
    // Row y (inside the map) asked about `colour`.
    Row RowOf(int y, TColor colour) const;

    // Names what the map holds: a change gives a new stamp, and two maps with one stamp hold
    // the same (a copy keeps it). A group compares it to know whether a child's map changed
    // since it last composed it.
    std::uint64_t Stamp() const { return stamp_; }

    // 0 while the map is one colour, 1 with a palette, 4 with full colours.
    int BytesPerPixel() const;
    // The map as an RGB32 picture, for inspection.
    QImage Image() const;

private:
    enum class Form { Uniform, Narrow, Wide };

    void Copy(const HitColorMap& src, int dx, int dy, bool keyed);
    // Gives the map pixels (a palette form) when it has none.
    void Materialise();
    // Makes room in the palette for these colours: drops colours no pixel holds any more,
    // and turns to full colours when that is not enough.
    void MakeRoomFor(const std::vector<TColor>& colours);
    void DropUnusedColours();
    void Widen();
    int IndexOf(TColor colour) const;
    int AddColour(TColor colour); // the colour's index, added when missing (room made first)

    static std::uint64_t NextStamp();

    std::uint64_t stamp_ = NextStamp();
    Form form_ = Form::Uniform;
    int width_ = 0;
    int height_ = 0;
    TColor uniform_ = 0;
    std::vector<TColor> palette_; // Narrow: index to colour; index 0 is always 0
    std::vector<std::uint8_t> narrow_;
    std::vector<TColor> wide_;
};
