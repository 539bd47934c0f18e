#pragma once
// Between the page slider's positions (0 to 100) and page numbers, in whole numbers, truncated
// as the sliders themselves count: binary fractions such as count / 100 would make a release
// at 100 land one page short of the last for many page counts.
#include <cstdint>

// The page that position q of the slider stands for: count × q / 100.
constexpr int PageAtSliderPosition(int pageCount, int position) {
    return static_cast<int>(static_cast<std::int64_t>(pageCount) * position / 100);
}

// The slider position of page index i: i × 100 / count; 0 without pages.
constexpr int SliderPositionOfPage(int index, int pageCount) {
    return pageCount > 0 ? static_cast<int>(static_cast<std::int64_t>(index) * 100 / pageCount) : 0;
}
