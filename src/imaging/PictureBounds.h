#pragma once
// The largest picture any decoder here takes. A header may claim any size up to 65,535 on a
// side; anything beyond these bounds is refused before a byte of pixels is allocated. Real
// comic pages (6,000 × 9,000) fit. Every decoder and the BMP check read the bound from here,
// so none of them needs the loader that chooses between them.

inline constexpr int kMaxPictureSide = 16384;
inline constexpr long long kMaxPicturePixels = 100'000'000;

// The largest side and area a picture of some kind may declare.
struct PictureLimits {
    long long side;
    long long pixels;
};

// Comic pages, and the covers made from them.
inline constexpr PictureLimits kPageLimits{kMaxPictureSide, kMaxPicturePixels};
// Pages whose reader makes the whole picture at full size before a row can be fitted (GIF,
// BMP, interlaced PNG, AVIF, JPEG XL): a few hundred bytes of RLE bitmap or GIF can declare a
// picture of 10,000 × 10,000. Those readers hold at most four bytes a pixel, so a page of
// these costs at most 160 MB while it decodes (libavif and libjxl hold their own planes
// beside it); real pages of these kinds are far smaller.
inline constexpr PictureLimits kWholePageLimits{kMaxPictureSide, 40'000'000};
// The interface's own pictures (skin, theme, link pictures, thumbnails) are drawn no larger
// than a screen: the largest common one, 5K at 5120 × 2880, bounds them (59 MB as pixels). A
// few hundred bytes of compressed BMP or PNG can declare a page-sized picture, and a skin
// holds dozens of pictures at once.
inline constexpr PictureLimits kInterfaceLimits{5120, 5120LL * 2880};

constexpr bool PictureSizeAcceptable(long long width, long long height,
                                     PictureLimits limits = kPageLimits) {
    return width > 0 && height > 0 && width <= limits.side && height <= limits.side &&
           width * height <= limits.pixels;
}

// A real progressive JPEG has a few scans (libjpeg's standard script writes 10 for a colour
// picture, 6 for grey; encoders that search for the smallest script stay under 30). Every scan
// makes the decoder pass over the whole picture again, so a small file of thousands of empty
// scans keeps it busy for a minute. Past this many the picture is refused.
inline constexpr int kMaxJpegScans = 100;
