/*
 * Keeps a per-pixel map of hit colours in one of three forms: Uniform (one colour, no pixel
 * storage), Narrow (a byte per pixel indexing palette_, whose index 0 is colour 0) and Wide (a
 * TColor per pixel). Reset and MaskOf build a map, and Copy composes another map into it at an
 * offset. Copy first gives a Uniform map bytes through Materialise, then makes palette room
 * through MakeRoomFor, which drops unused colours and widens only when that is not enough. Changes
 * made through Reset and Copy take a new stamp from one process-wide counter.
 */
#include "widgets/HitColorMap.h"

#include "platform/Bitmap.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <cstring>
#include <unordered_map>

namespace {
constexpr size_t kPaletteSize = 256;

// The keyed copy of one row of indexes: 0 ("no widget") leaves the target as it is. Sixteen
// bytes a step, as every recomposition of the window copies its groups' maps this way.
using Bytes16 = std::uint8_t __attribute__((vector_size(16)));

// The vector comparison sets a lane to all ones where the source byte is 0, so the blend keeps the
// target there and takes the source elsewhere; memcpy loads and stores need no alignment. The tail
// loop finishes the rest: for n = 37, two 16-byte steps and then 5 single bytes.
void CopyNonZeroBytes(const std::uint8_t* from, std::uint8_t* to, size_t n) {
    constexpr Bytes16 zero = {};
    size_t x = 0;
    for (; x + 16 <= n; x += 16) {
        Bytes16 source;
        Bytes16 target;
        std::memcpy(&source, from + x, sizeof source);
        std::memcpy(&target, to + x, sizeof target);
        const auto empty = reinterpret_cast<Bytes16>(source == zero); // all ones: keep
        target = (target & empty) | (source & ~empty);
        std::memcpy(to + x, &target, sizeof target);
    }
    for (; x < n; ++x)
        if (from[x] != 0) to[x] = from[x];
}
} // namespace

// Relaxed ordering is enough because only uniqueness matters; the counter starts at 0, so the
// first stamp is 1, and each call, the member initialiser of every new map included, gets a value
// not handed out before.
std::uint64_t HitColorMap::NextStamp() {
    static std::atomic<std::uint64_t> last{0};
    return last.fetch_add(1, std::memory_order_relaxed) + 1;
}

// Negative sizes clamp to 0, which makes IsEmpty true; all pixel storage is released and the map
// is one colour again.
void HitColorMap::Reset(int width, int height, TColor colour) {
    stamp_ = NextStamp();
    form_ = Form::Uniform;
    width_ = std::max(width, 0);
    height_ = std::max(height, 0);
    uniform_ = colour;
    palette_ = {};
    narrow_ = {};
    wide_ = {};
}

void HitColorMap::MaskOf(const Bitmap& picture, TColor key, TColor colour) {
    Reset(picture.Width(), picture.Height(), colour);
    // An empty picture or colour 0 gives a map of nothing but 0, without scanning.
    if (IsEmpty() || colour == 0) {
        uniform_ = 0;
        return;
    }
    std::vector<std::uint8_t> mask(static_cast<size_t>(width_) * height_);
    size_t hit = 0;
    for (int y = 0; y < height_; ++y) {
        const QRgb* from = picture.ScanLine(y);
        std::uint8_t* to = mask.data() + static_cast<size_t>(y) * width_;
        for (int x = 0; x < width_; ++x) {
            to[x] = PixelToColor(from[x]) != key ? 1 : 0;
            hit += to[x];
        }
    }
    // A picture without its key colour, or of nothing else, needs no pixels.
    if (hit == mask.size()) return;
    if (hit == 0) {
        uniform_ = 0;
        return;
    }
    form_ = Form::Narrow;
    // Palette {0, colour} lets the 0/1 mask bytes serve directly as indexes.
    palette_ = {0, colour};
    narrow_ = std::move(mask);
}

TColor HitColorMap::Pixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return kNoColor;
    // The index is used only by the forms holding pixels; the bounds check above keeps it inside
    // narrow_ or wide_.
    const size_t i = static_cast<size_t>(y) * width_ + x;
    switch (form_) {
    case Form::Uniform:
        return uniform_;
    case Form::Narrow:
        return palette_[narrow_[i]];
    case Form::Wide:
        return wide_[i];
    }
    return kNoColor;
}

// y is not checked: it must lie inside the map, or the row pointers fall outside the buffers.
// Narrow rows store the colour's palette index, -1 when absent so no byte matches; Uniform rows
// give one answer for every column.
HitColorMap::Row HitColorMap::RowOf(int y, TColor colour) const {
    Row row;
    const size_t start = static_cast<size_t>(y) * width_;
    switch (form_) {
    case Form::Uniform:
        row.all_ = uniform_ == colour;
        break;
    case Form::Narrow:
        row.narrow_ = narrow_.data() + start;
        row.index_ = IndexOf(colour);
        break;
    case Form::Wide:
        row.wide_ = wide_.data() + start;
        row.colour_ = colour;
        break;
    }
    return row;
}

int HitColorMap::BytesPerPixel() const {
    switch (form_) {
    case Form::Uniform:
        return 0;
    case Form::Narrow:
        return 1;
    case Form::Wide:
        return 4;
    }
    return 0;
}

QImage HitColorMap::Image() const {
    if (IsEmpty()) return {};
    QImage image(width_, height_, QImage::Format_RGB32);
    for (int y = 0; y < height_; ++y) {
        auto* row = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < width_; ++x)
            row[x] = ColorToPixel(Pixel(x, y));
    }
    return image;
}

int HitColorMap::IndexOf(TColor colour) const {
    const auto it = std::find(palette_.begin(), palette_.end(), colour);
    return it == palette_.end() ? -1 : static_cast<int>(it - palette_.begin());
}

// The index must fit a byte, so callers run MakeRoomFor before adding; a colour already present
// returns its index without growing the palette.
int HitColorMap::AddColour(TColor colour) {
    const int index = IndexOf(colour);
    if (index >= 0) return index;
    palette_.push_back(colour);
    return static_cast<int>(palette_.size()) - 1;
}

// Only a Uniform map changes; every byte gets the uniform colour's index, and a uniform 0 finds
// index 0, leaving the palette {0}.
void HitColorMap::Materialise() {
    if (form_ != Form::Uniform) return;
    form_ = Form::Narrow;
    palette_ = {0};
    const auto index = static_cast<std::uint8_t>(AddColour(uniform_));
    narrow_.assign(static_cast<size_t>(width_) * height_, index);
}

// Index 0 is marked used so palette_[0] stays 0. moved maps each kept index to its compacted
// place, keeping order: {0, A, B, C} with B unused becomes {0, A, C}, and bytes 3 become 2.
void HitColorMap::DropUnusedColours() {
    std::array<bool, kPaletteSize> used{};
    used[0] = true;
    for (std::uint8_t i : narrow_)
        used[i] = true;
    std::array<std::uint8_t, kPaletteSize> moved{};
    std::vector<TColor> kept;
    for (size_t i = 0; i < palette_.size(); ++i) {
        if (!used[i]) continue;
        moved[i] = static_cast<std::uint8_t>(kept.size());
        kept.push_back(palette_[i]);
    }
    // Nothing dropped: the bytes need no rewriting.
    if (kept.size() == palette_.size()) return;
    for (std::uint8_t& i : narrow_)
        i = moved[i];
    palette_ = std::move(kept);
}

// Each byte becomes its palette colour; palette and bytes are then released, so Narrow and Wide
// storage are not kept together.
void HitColorMap::Widen() {
    wide_.resize(narrow_.size());
    for (size_t i = 0; i < narrow_.size(); ++i)
        wide_[i] = palette_[narrow_[i]];
    form_ = Form::Wide;
    palette_ = {};
    narrow_ = {};
}

void HitColorMap::MakeRoomFor(const std::vector<TColor>& colours) {
    if (form_ != Form::Narrow) return;
    auto missing = [&] {
        size_t n = 0;
        for (TColor c : colours)
            n += IndexOf(c) < 0 ? 1 : 0;
        return n;
    };
    // Example: 250 colours with 10 missing make 260, over 256; if dropping frees 8, then 242 + 10
    // fits. The missing count is taken again after the drop, since dropped colours may be among
    // those asked for.
    if (palette_.size() + missing() <= kPaletteSize) return;
    DropUnusedColours();
    if (palette_.size() + missing() > kPaletteSize) Widen();
}

void HitColorMap::Copy(const HitColorMap& src, int dx, int dy, bool keyed) {
    if (src.IsEmpty() || IsEmpty()) return;
    // d is the target area clipped to this map and (sx, sy) its origin in src: src 10×10 at (-3,
    // 2) in an 8×8 map gives d = (0, 2, 7, 6), sx = 3, sy = 0.
    const QRect d = QRect(dx, dy, src.width_, src.height_).intersected(Rect());
    if (d.isEmpty()) return;
    stamp_ = NextStamp();
    const int sx = d.x() - dx, sy = d.y() - dy;
    auto srcStart = [&](int row) { return static_cast<size_t>(sy + row) * src.width_ + sx; };
    auto dstStart = [&](int row) { return static_cast<size_t>(d.y() + row) * width_ + d.x(); };
    const size_t n = static_cast<size_t>(d.width());

    if (src.form_ == Form::Uniform) {
        const TColor c = src.uniform_;
        // A keyed copy of an all-0 source changes no pixel.
        if (keyed && c == 0) return;
        if (d == Rect()) return Reset(width_, height_, c); // covered whole: one colour again
        if (form_ == Form::Uniform && c == uniform_) return;
        Materialise();
        MakeRoomFor({c});
        if (form_ == Form::Narrow) {
            const auto index = static_cast<std::uint8_t>(AddColour(c));
            for (int row = 0; row < d.height(); ++row)
                std::memset(narrow_.data() + dstStart(row), index, n);
        } else {
            for (int row = 0; row < d.height(); ++row)
                std::fill_n(wide_.data() + dstStart(row), n, c);
        }
        return;
    }
    if (!keyed && d == Rect() && src.Rect() == Rect()) { // a copy of the same size
        *this = src;
        return;
    }

    // The colours src brings, so that the palette has room for all of them before any moves.
    std::vector<TColor> colours;
    // When both palettes fit together, src's whole palette is taken without scanning; otherwise
    // only colours present in the copied part are counted, so colours outside it cannot force a
    // widen.
    if (src.form_ == Form::Narrow && palette_.size() + src.palette_.size() <= kPaletteSize) {
        colours = src.palette_;
    } else if (src.form_ == Form::Narrow) { // only what the copied part holds may widen this
        std::array<bool, kPaletteSize> used{};
        for (int row = 0; row < d.height(); ++row)
            for (size_t x = 0; x < n; ++x)
                used[src.narrow_[srcStart(row) + x]] = true;
        for (size_t i = 0; i < src.palette_.size(); ++i)
            if (used[i]) colours.push_back(src.palette_[i]);
    } else {
        // A Wide src is scanned for the distinct colours of the copied part, in the order first
        // met.
        std::unordered_map<TColor, bool> seen;
        for (int row = 0; row < d.height(); ++row)
            for (size_t x = 0; x < n; ++x)
                if (seen.emplace(src.wide_[srcStart(row) + x], true).second)
                    colours.push_back(src.wide_[srcStart(row) + x]);
    }
    // A keyed copy never writes colour 0, and index 0 already holds it, so it needs no room.
    if (keyed) colours.erase(std::remove(colours.begin(), colours.end(), 0u), colours.end());
    Materialise();
    // Room is made before any index is taken, since DropUnusedColours renumbers bytes and Widen
    // discards the palette.
    MakeRoomFor(colours);

    if (form_ == Form::Wide) {
        for (int row = 0; row < d.height(); ++row) {
            TColor* to = wide_.data() + dstStart(row);
            for (size_t x = 0; x < n; ++x) {
                const size_t i = srcStart(row) + x;
                const TColor c =
                    src.form_ == Form::Narrow ? src.palette_[src.narrow_[i]] : src.wide_[i];
                if (!keyed || c != 0) to[x] = c;
            }
        }
        return;
    }
    if (src.form_ == Form::Narrow) {
        // index maps src palette entries into this palette; entries neither present here nor in
        // colours lie outside the copied part, stay 0 and are not read.
        std::array<std::uint8_t, kPaletteSize> index{};
        for (size_t i = 0; i < src.palette_.size(); ++i)
            if (IndexOf(src.palette_[i]) >= 0 ||
                std::find(colours.begin(), colours.end(), src.palette_[i]) != colours.end())
                index[i] = static_cast<std::uint8_t>(AddColour(src.palette_[i]));
        // When src's palette is a prefix of this one, bytes copy unchanged: a plain memcpy, or the
        // vector keyed copy.
        bool same = true; // both palettes give each colour the same index
        for (size_t i = 0; i < src.palette_.size() && same; ++i)
            same = index[i] == i;
        for (int row = 0; row < d.height(); ++row) {
            const std::uint8_t* from = src.narrow_.data() + srcStart(row);
            std::uint8_t* to = narrow_.data() + dstStart(row);
            // Index 0 is colour 0 in every palette: the keyed copy skips it.
            if (same && !keyed)
                std::memcpy(to, from, n);
            else if (same)
                CopyNonZeroBytes(from, to, n);
            else
                for (size_t x = 0; x < n; ++x)
                    if (!keyed || from[x] != 0) to[x] = index[from[x]];
        }
        return;
    }
    // Each distinct copied colour gets its index once; a keyed copy's colour 0 is absent from this
    // map but skipped by the loop, so at finds every colour it is asked for.
    std::unordered_map<TColor, std::uint8_t> index;
    for (TColor c : colours)
        index[c] = static_cast<std::uint8_t>(AddColour(c));
    for (int row = 0; row < d.height(); ++row) {
        const TColor* from = src.wide_.data() + srcStart(row);
        std::uint8_t* to = narrow_.data() + dstStart(row);
        for (size_t x = 0; x < n; ++x)
            if (!keyed || from[x] != 0) to[x] = index.at(from[x]);
    }
}
