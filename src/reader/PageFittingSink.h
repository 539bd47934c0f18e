#pragma once
// Fits a page to its slot's width while the page is being decoded. The decoder writes rows
// into a few small bands; each full band is shrunk into the fitted page, on a helper thread
// while the decoder goes on with the next band, so that a turn waits for little more than the
// decode itself and the page is never held at its decoded size.
#include "imaging/AreaResampler.h"
#include "imaging/JpegDecoder.h"
#include "platform/Bitmap.h"

#include <QImage>
#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

class PageFittingSink : public PictureRowSink {
public:
    enum class Helper { Thread, None };
    // `stopRequested` (may be empty) is asked between rows; true abandons the page.
    PageFittingSink(int slotWidth, Helper helper, std::function<bool()> stopRequested = {});
    // Stops and joins the helper, whatever state the decode ended in.
    ~PageFittingSink() override;
    PageFittingSink(const PageFittingSink&) = delete;
    PageFittingSink& operator=(const PageFittingSink&) = delete;

    bool Begin(int width, int height) override;
    QRgb* Row(int y) override;
    bool Cancelled() const override { return stopRequested_ && stopRequested_(); }

    // After a complete decode: the page fitted to the slot, or false when it could not be
    // (its fitted size is beyond the picture bounds). Waits for the helper's last band.
    bool Finish(Bitmap& page);
    // The size the page was decoded at; empty before Begin.
    QSize DecodedSize() const { return decoded_; }

private:
    struct Band {
        QImage rows;
        int count = 0;
    };
    void HandOver(std::unique_ptr<Band> band);
    std::unique_ptr<Band> FreeBand();
    void ShrinkBand(Band& band);
    void HelperLoop();
    void StopHelper();

    const int slotWidth_;
    const Helper helper_;
    std::function<bool()> stopRequested_;
    QSize decoded_;
    QSize fittedSize_; // the slot's width, the page's proportions
    QImage fitted_;
    // Enlarging (a page narrower than its slot) takes the whole decoded page and Qt's
    // smooth scaling; shrinking goes band by band through the resampler.
    QImage whole_;
    std::optional<AreaResampler> resampler_;
    std::unique_ptr<Band> filling_; // the band the decoder writes into

    std::mutex mutex_;
    std::condition_variable changed_;
    std::deque<std::unique_ptr<Band>> full_;  // bands waiting for the helper, in order
    std::vector<std::unique_ptr<Band>> free_; // bands ready to be written (again)
    bool noMoreBands_ = false;
    bool stop_ = false;
    bool helperBusy_ = false;
    std::thread thread_;
};
