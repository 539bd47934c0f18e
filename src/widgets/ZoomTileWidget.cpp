#include "widgets/ZoomTileWidget.h"

#include "imaging/Pictures.h"
#include "widgets/WidgetBoard.h"
#include "widgets/WidgetTree.h"

#include <QFontMetrics>
#include <QPainter>
#include <algorithm>
#include <limits>

namespace {
// The caption's font: the drawing surface's default, a small sans.
QFont CaptionFont() {
    return MakeFont(QStringLiteral("Tahoma"), 8);
}

// A zoom's pause is a 16-bit count of milliseconds.
int DelayFrom(double speed) {
    if (!(speed > 0)) return 0; // also NaN
    return static_cast<int>(std::min(speed, double(std::numeric_limits<std::uint16_t>::max())));
}
} // namespace

QRect ZoomFrameRect(int k, QSize tile, int maxWidth, int maxHeight, int zoomPercentage) {
    const int last = TZoomTileWidget::kLastFrame;
    const double w = tile.width(), h = tile.height();
    const int left = static_cast<int>((w - maxWidth) / 2 * (last - k) / last);
    const int top = static_cast<int>((h - maxHeight) / 2 * (last - k) / last);
    const int width =
        maxWidth + static_cast<int>(double(zoomPercentage) * maxWidth / 100 * k / last);
    const int height =
        maxHeight + static_cast<int>(double(zoomPercentage) * maxHeight / 100 * k / last);
    return {left, top, width, height};
}

QRect CaptionBoxRect(QSize tile) {
    return QRect(QPoint(10, tile.height() - 35), QPoint(tile.width() - 11, tile.height() - 11));
}

QRect CaptionTextRect(QSize tile) {
    return QRect(QPoint(15, tile.height() - 30), QPoint(tile.width() - 16, tile.height() - 16));
}

TZoomTileWidget::TZoomTileWidget() {
    SetSize(maxWidth + ZoomPercentage * maxWidth / 100,
            maxHeight + ZoomPercentage * maxHeight / 100);
    onMouseEnter = [this](TWidget*) { ZoomIn(); };
    onMouseLeave = [this](TWidget*) { ZoomOut(); };
}

TZoomTileWidget::~TZoomTileWidget() {
    animation_.Stop();
}

void TZoomTileWidget::Resize(int, int) {
    if (!HasPicture()) return;
    Assign(frames_[0]);
    RebuildHitMap();
}

void TZoomTileWidget::SetPictureFile(const QString& fileName) {
    if (fileName == pictureFile_) return;
    LoadPictureFile(fileName);
}

void TZoomTileWidget::ReloadPictureFile() {
    if (!pictureFile_.isEmpty()) LoadPictureFile(pictureFile_);
}

bool TZoomTileWidget::LoadPictureFile(const QString& fileName) {
    if (!LoadPicture(picture_, fileName)) return false;
    pictureFile_ = fileName;
    RenderFrames();
    Resize(Width(), Height());
    return true;
}

void TZoomTileWidget::CopyBackground(Bitmap& frame) const {
    if (!ParentGroup || ParentGroup->Children().empty()) return;
    const TWidget& background = *ParentGroup->Children().front().Widget;
    if (&background == this) return;
    frame.Draw(background, 0, 0,
               QRect(X() - background.X(), Y() - background.Y(), Width(), Height()));
}

QString TZoomTileWidget::CaptionOfFrame(int k) const {
    const QString& caption = !Text.isEmpty() ? Text : k > 0 ? HoverText : Text;
    if (caption.isEmpty()) return {};
    // Elided rather than cut off, so that a long title still shows where it goes on.
    return QFontMetrics(CaptionFont())
        .elidedText(caption, Qt::ElideRight, CaptionTextRect(Rect().size()).width());
}

void TZoomTileWidget::DrawCaption(Bitmap& frame, const QString& caption) const {
    QPainter painter(&frame.Image());
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setPen(QPen(Qt::black, 1));
    painter.setBrush(Qt::white);
    // An outline drawn on a rectangle covers one pixel more each way than the rectangle.
    const QRect box = CaptionBoxRect(Rect().size());
    painter.drawRoundedRect(box.adjusted(0, 0, -1, -1), 5, 5);
    const QRect text = CaptionTextRect(Rect().size());
    painter.setClipRect(text);
    painter.setFont(CaptionFont());
    painter.setPen(Qt::black);
    painter.drawText(text, Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, caption);
}

void TZoomTileWidget::RenderFrames() {
    if (!HasPicture()) return;
    recipe_ = {maxWidth, maxHeight, ZoomPercentage, CaptionOfFrame(1)};
    Bitmap& rest = frames_[0];
    rest.SetSize(Width(), Height());
    rest.Fill(0);
    CopyBackground(rest);
    rest.StretchHalftone(picture_,
                         ZoomFrameRect(0, Rect().size(), maxWidth, maxHeight, ZoomPercentage));
    if (const QString caption = CaptionOfFrame(0); !caption.isEmpty()) DrawCaption(rest, caption);
    DropZoomedFrames();
}

// Frame k's picture covers frame 0's (it only grows), and outside both pictures and the
// caption box every frame shows the same background: so frame 0 under the grown picture and
// the zoomed caption is exactly the frame drawn from scratch.
void TZoomTileWidget::RenderZoomedFrame(int k) const {
    const Bitmap& rest = frames_[0];
    Bitmap& frame = frames_[static_cast<size_t>(k)];
    const auto pictureRect = [this, &rest](int n) {
        return ZoomFrameRect(n, rest.Rect().size(), recipe_.maxWidth, recipe_.maxHeight,
                             recipe_.zoomPercentage)
            .intersected(rest.Rect());
    };
    if (pictureRect(k).contains(pictureRect(0))) {
        frame.Assign(rest);
    } else {
        // Odd sizes whose truncations leave a sliver of the resting picture uncovered.
        frame.SetSize(rest.Width(), rest.Height());
        frame.Fill(0);
        CopyBackground(frame);
    }
    frame.StretchHalftone(picture_, ZoomFrameRect(k, rest.Rect().size(), recipe_.maxWidth,
                                                  recipe_.maxHeight, recipe_.zoomPercentage));
    if (!recipe_.caption.isEmpty()) DrawCaption(frame, recipe_.caption);
}

void TZoomTileWidget::DropZoomedFrames() {
    for (int k = 1; k < kFrameCount; ++k)
        frames_[static_cast<size_t>(k)] = Bitmap();
}

const Bitmap& TZoomTileWidget::Frame(int k) const {
    const Bitmap& frame = frames_.at(static_cast<size_t>(k));
    if (k > 0 && frame.IsEmpty() && !frames_[0].IsEmpty()) RenderZoomedFrame(k);
    return frame;
}

int TZoomTileWidget::FramesHeld() const {
    return static_cast<int>(std::count_if(frames_.begin(), frames_.end(),
                                          [](const Bitmap& f) { return !f.IsEmpty(); }));
}

void TZoomTileWidget::StartZoom(int firstStep, bool backward) {
    animation_.Start(firstStep, kLastFrame, backward, DelayFrom(ZoomDelay),
                     [this](int k) { PaintFrame(k); });
}

void TZoomTileWidget::ZoomIn() {
    if (!HasPicture() || !IsShown(ParentGroup)) return;
    StartZoom(0, false);
}

void TZoomTileWidget::ZoomOut() {
    if (!HasPicture() || !IsShown(ParentGroup) || !Visible()) return;
    StartZoom(1, true);
}

void TZoomTileWidget::PaintFrame(int k) {
    // A tile hidden since its zoom began (its screen left, its page changed) paints nothing:
    // its frames would stand over whatever the window shows there now.
    if (k < 0 || k >= kFrameCount) return;
    // Back at rest (a zoom out ends on frame 0, a zoom in begins there): the grown frames go.
    if (k == 0) DropZoomedFrames();
    if (!IsShown(this)) return;
    const Bitmap& frame = Frame(k);
    const TBoardPosition at = BoardPosition(this);
    HostWindow* window = at.Board ? at.Board->Parent() : nullptr;
    if (!window || frame.IsEmpty()) return;
    window->PaintToWindow(frame, frame.Rect(), at.Position.x(), at.Position.y(),
                          TransparentWidget() ? TransparentColor : kNoColor);
}
