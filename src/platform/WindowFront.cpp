#include "platform/WindowFront.h"

#include <QPainter>
#include <algorithm>
#include <cstring>
#include <utility>

namespace {
// The part of `srcRect` of `src`, drawn at `at` on `front`, whose rows differ from what
// `front` holds there, in `front`'s coordinates: from the first row that differs to the last.
// The whole landing rectangle when it does not lie inside both pictures.
QRect DifferingRows(const Bitmap& front, const Bitmap& src, const QRect& srcRect, QPoint at) {
    const QRect landing(at, srcRect.size());
    if (!src.Rect().contains(srcRect) || !front.Rect().contains(landing)) return landing;
    const size_t bytes = static_cast<size_t>(srcRect.width()) * sizeof(QRgb);
    auto same = [&](int row) {
        return std::memcmp(front.ScanLine(at.y() + row) + at.x(),
                           src.ScanLine(srcRect.y() + row) + srcRect.x(), bytes) == 0;
    };
    int first = 0, last = srcRect.height() - 1;
    while (first <= last && same(first))
        ++first;
    while (last >= first && same(last))
        --last;
    if (first > last) return {};
    return QRect(at.x(), at.y() + first, srcRect.width(), last - first + 1);
}
} // namespace

void WindowFront::SetSize(int width, int height) {
    TakeInFrames();
    picture_.SetSize(width, height);
}

QRegion WindowFront::ShowWhole(const Bitmap& board) {
    TakeInFrames();
    picture_.Draw(board, 0, 0);
    owed_ = QRegion();
    return QRegion(picture_.Rect());
}

QRegion WindowFront::Paint(const Bitmap& src, const QRect& srcRect, QPoint at, TColor key) {
    if (srcRect.isEmpty()) return {};
    const QRect landing = QRect(at, srcRect.size()).intersected(picture_.Rect());
    if (landing.isEmpty()) return {};
    if (composing_ && key == kNoColor) {
        kept_.push_back({src, srcRect, at});
        unshownRegion_ += landing;
        frameChanged_ += landing;
        return {};
    }
    // Anything else is painted into the whole picture, over the frames' paints before it.
    TakeInFrames();
    if (key != kNoColor) {
        picture_.DrawKeyed(src, at.x(), at.y(), srcRect, key);
        if (composing_) {
            frameChanged_ += landing;
            return {};
        }
        return std::exchange(owed_, QRegion()) + landing;
    }
    const QRect differs = DifferingRows(picture_, src, srcRect, at);
    if (!differs.isEmpty())
        picture_.Draw(src, differs.x(), differs.y(), differs.translated(srcRect.topLeft() - at));
    return std::exchange(owed_, QRegion()) + differs.intersected(picture_.Rect());
}

QRegion WindowFront::EndFrame() {
    composing_ = false;
    DropCoveredPaints();
    // One rectangle: a window painting a region of several clips every copy span by span, where
    // one rectangle's copies are plain block copies. Whatever of it the frame did not paint
    // shows what it showed.
    const QRect changed = std::exchange(frameChanged_, QRegion()).boundingRect();
    return std::exchange(owed_, QRegion()) + changed;
}

void WindowFront::PaintOnto(QPainter& painter, const QRegion& region) {
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    // Paints not on the window yet that lie outside the region go into the picture, owed.
    if (!unshownRegion_.subtracted(region).isEmpty()) TakeInFrames();
    owed_ -= region;
    // What the window shows already, where no new paint lies: the picture, and the kept
    // paints over it.
    const QRegion rest = region.subtracted(unshownRegion_);
    for (const QRect& r : rest)
        painter.drawImage(r, picture_.Image(), r);
    for (const QRect& r : rest.subtracted(QRegion(picture_.Rect())))
        painter.fillRect(r, Qt::black);
    for (std::size_t i = 0; i < unshown_; ++i)
        for (const QRect& r : rest.intersected(kept_[i].Landing()))
            painter.drawImage(r.topLeft(), kept_[i].source.Image(),
                              r.translated(kept_[i].from.topLeft() - kept_[i].to));
    // The new paints, straight from their pictures.
    for (std::size_t i = unshown_; i < kept_.size(); ++i)
        painter.drawImage(kept_[i].to, kept_[i].source.Image(), kept_[i].from);
    unshown_ = kept_.size();
    unshownRegion_ = QRegion();
}

const Bitmap& WindowFront::Picture() {
    TakeInFrames();
    return picture_;
}

void WindowFront::TakeInFrames() {
    for (const FramePaint& p : kept_)
        picture_.Draw(p.source, p.to.x(), p.to.y(), p.from);
    kept_.clear();
    unshown_ = 0;
    // Paints not on the window yet are owed to it, now from the picture.
    owed_ += std::exchange(unshownRegion_, QRegion());
}

void WindowFront::DropCoveredPaints() {
    QRegion covered;
    std::vector<FramePaint> kept;
    std::size_t unshown = 0;
    for (std::size_t i = kept_.size(); i-- > 0;) {
        const QRect landing = kept_[i].Landing();
        if (QRegion(landing).subtracted(covered).isEmpty()) continue;
        covered += landing;
        kept.push_back(std::move(kept_[i]));
        if (i < unshown_) ++unshown;
    }
    std::reverse(kept.begin(), kept.end());
    kept_ = std::move(kept);
    unshown_ = unshown;
}
