#include "reader/PageFittingSink.h"

#include "imaging/PictureBounds.h"

namespace {
// A band is a few hundred kilobytes at page widths: small enough that the last one, shrunk
// after the decode has ended, costs next to nothing, large enough that hand-overs are rare.
constexpr int kBandRows = 64;
// One band being written, one being shrunk, one waiting: the decoder seldom waits for a band.
constexpr int kBands = 3;
} // namespace

PageFittingSink::PageFittingSink(int slotWidth, Helper helper, std::function<bool()> stopRequested)
    : slotWidth_(slotWidth), helper_(helper), stopRequested_(std::move(stopRequested)) {}

PageFittingSink::~PageFittingSink() {
    StopHelper();
}

bool PageFittingSink::Begin(int width, int height) {
    decoded_ = QSize(width, height);
    if (slotWidth_ <= 0 || width <= 0) return false;
    const long long fittedHeight = static_cast<long long>(height) * slotWidth_ / width;
    // A thin strip fitted to a wide slot would take gigabytes: such a page is no page.
    if (!PictureSizeAcceptable(slotWidth_, fittedHeight)) return false;
    const QSize fitted(slotWidth_, static_cast<int>(fittedHeight));
    fittedSize_ = fitted;
    if (!AreaResampler::CanShrink(decoded_, fitted)) {
        whole_ = QImage(decoded_, QImage::Format_RGB32);
        return !whole_.isNull();
    }
    fitted_ = QImage(fitted, QImage::Format_RGB32);
    if (fitted_.isNull()) return false;
    // Every band is made here, where a failure can still refuse the page; the decoder's rows
    // must never be asked of a picture that could not be allocated.
    for (int i = helper_ == Helper::Thread ? kBands : 1; i > 0; --i) {
        auto band = std::make_unique<Band>();
        band->rows = QImage(width, kBandRows, QImage::Format_RGB32);
        if (band->rows.isNull()) return false;
        free_.push_back(std::move(band));
    }
    resampler_.emplace(decoded_, fitted_);
    if (helper_ == Helper::Thread) thread_ = std::thread(&PageFittingSink::HelperLoop, this);
    return true;
}

QRgb* PageFittingSink::Row(int y) {
    if (!whole_.isNull()) return reinterpret_cast<QRgb*>(whole_.scanLine(y));
    // Every row asked for before this one is complete: a full band can go.
    if (filling_ && filling_->count == kBandRows) HandOver(std::move(filling_));
    if (!filling_) filling_ = FreeBand();
    return reinterpret_cast<QRgb*>(filling_->rows.scanLine(filling_->count++));
}

std::unique_ptr<PageFittingSink::Band> PageFittingSink::FreeBand() {
    std::unique_lock lock(mutex_);
    // Without a helper the one band is back as soon as it was shrunk; with one, the helper
    // returns each band once shrunk.
    changed_.wait(lock, [this] { return !free_.empty(); });
    std::unique_ptr<Band> band = std::move(free_.back());
    free_.pop_back();
    band->count = 0;
    return band;
}

void PageFittingSink::HandOver(std::unique_ptr<Band> band) {
    if (helper_ == Helper::None) {
        ShrinkBand(*band);
        band->count = 0;
        free_.push_back(std::move(band));
        return;
    }
    {
        const std::lock_guard lock(mutex_);
        full_.push_back(std::move(band));
    }
    changed_.notify_all();
}

void PageFittingSink::ShrinkBand(Band& band) {
    for (int i = 0; i < band.count; ++i)
        resampler_->AddRow(reinterpret_cast<const QRgb*>(band.rows.constScanLine(i)));
}

// The helper waits only for bands or for the end; it never waits on the decoder's thread, so
// stopping it is always prompt.
void PageFittingSink::HelperLoop() {
    for (;;) {
        std::unique_ptr<Band> band;
        {
            std::unique_lock lock(mutex_);
            changed_.wait(lock, [this] { return stop_ || noMoreBands_ || !full_.empty(); });
            if (stop_ || full_.empty()) return;
            band = std::move(full_.front());
            full_.pop_front();
        }
        ShrinkBand(*band);
        {
            const std::lock_guard lock(mutex_);
            free_.push_back(std::move(band));
        }
        changed_.notify_all();
    }
}

void PageFittingSink::StopHelper() {
    {
        const std::lock_guard lock(mutex_);
        stop_ = true;
    }
    changed_.notify_all();
    if (thread_.joinable()) thread_.join();
}

bool PageFittingSink::Finish(Bitmap& page) {
    if (!whole_.isNull()) {
        page.Assign(whole_.scaled(fittedSize_, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
        return !page.IsEmpty();
    }
    if (!resampler_) return false;
    if (filling_ && filling_->count > 0) HandOver(std::move(filling_));
    if (thread_.joinable()) {
        {
            const std::lock_guard lock(mutex_);
            noMoreBands_ = true;
        }
        changed_.notify_all();
        thread_.join();
    }
    if (resampler_->RowsDone() != fitted_.height()) return false;
    page.Assign(fitted_);
    return true;
}
