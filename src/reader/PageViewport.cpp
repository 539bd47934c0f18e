#include "reader/PageViewport.h"

#include <algorithm>

int ScrollRange::Clamped(int offset) const {
    return std::clamp(offset, Lowest(), 0);
}

int ScrollRange::AtPointer(int y) const {
    if (view <= 0) return 0;
    // Held beyond the view's bottom the page's bottom shows; above its top, the top.
    const long long within = std::clamp(y, 0, view);
    return Clamped(static_cast<int>(static_cast<long long>(view - page) * within / view));
}

PageViewport::PageViewport(int width, int height, int top)
    : width_(width), height_(height), top_(top) {}

int PageViewport::FittedWidth(const ShownPages& pages) const {
    // A view lower than the bar leaves no height to fit to: the pages shrink to nothing, never
    // to a width below it.
    const int area = std::max(0, height_);
    // The page's width at which it is `area` high, when it is taller than that at `slot`.
    auto fit = [area](QSize page, int slot) {
        if (page.isEmpty() || static_cast<long long>(page.height()) * slot / page.width() <= area)
            return slot;
        return static_cast<int>(static_cast<long long>(page.width()) * area / page.height());
    };
    if (!pages.doublePage) return fit(pages.first, width_);
    // Both slots are as wide: the taller page decides.
    const int slot = std::min(fit(pages.first, width_ / 2), fit(pages.second, width_ / 2));
    return 2 * slot;
}

QRect PageViewport::ComicRect(const std::optional<ShownPages>& pages, int zoom) const {
    const int w = width_;
    const int fitted = pages ? FittedWidth(*pages) : w;
    const int x = (w - fitted) * (100 - zoom) / 100 / 2;
    const int width = fitted + (w - fitted) * zoom / 100;
    return QRect(x, top_, width, std::max(0, height_));
}
