#pragma once
// The largest picture any decoder here takes. A header may claim any size up to 65,535 on a
// side; anything beyond these bounds is refused before a byte of pixels is allocated. Real
// comic pages (6,000 × 9,000) fit. Every decoder and the BMP check read the bound from here,
// so none of them needs the loader that chooses between them.

inline constexpr int kMaxPictureSide = 16384;
inline constexpr long long kMaxPicturePixels = 100'000'000;

constexpr bool PictureSizeAcceptable(long long width, long long height) {
    return width > 0 && height > 0 && width <= kMaxPictureSide && height <= kMaxPictureSide &&
           width * height <= kMaxPicturePixels;
}
