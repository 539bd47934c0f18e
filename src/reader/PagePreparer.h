#pragma once
// Prepares one spread of a comic ahead of its turn on a worker thread: unpacks its pages,
// decodes them at display size and fits them to their slots, everything a turn needs up to
// the pictures it draws. The worker touches no widget: its result is handed to the
// user-interface thread, and the owner stops it before it goes.
#include "archive/ArchiveReader.h"
#include "platform/Worker.h"
#include "reader/PageFittingSink.h"
#include "reader/PageSpread.h"

#include <QString>
#include <atomic>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <optional>

class PagePreparer {
public:
    // Receives each finished spread on the user-interface thread. `noRoom` (may be null) is
    // set when a page could not be unpacked for want of disk space.
    explicit PagePreparer(std::function<void(PreparedSpread&&)> onReady,
                          std::atomic<bool>* noRoom = nullptr)
        : onReady_(std::move(onReady)), noRoom_(noRoom) {}
    ~PagePreparer() { Stop(); }
    PagePreparer(const PagePreparer&) = delete;
    PagePreparer& operator=(const PagePreparer&) = delete;

    // Stops any earlier work, then prepares the spread: firstName and secondName are entry
    // names of the archive that `pages` listed, empty for a blank slot. The pages are unpacked
    // into a scratch folder of the worker's own below `folder`. Without an application the
    // work is not started (its hand-over would run on the worker thread). With a helper thread the
    // fitting runs beside the decode: for the spread on show, which the user is looking at
    // meanwhile.
    void Start(const SpreadKey& key, const TArchiveReader& pages, const QString& folder,
               const QString& firstName, const QString& secondName,
               PageFittingSink::Helper helper = PageFittingSink::Helper::None);
    // Cancels the work and joins the worker. A spread finished but not yet handed over is
    // returned instead of dropped.
    std::optional<PreparedSpread> Stop();
    // Waits for the work under way to finish, then stops: for a turn to the very spread being
    // prepared, which gets it sooner than by starting over.
    std::optional<PreparedSpread> Finish();
    // True from Start until the result was handed over or the work stopped.
    bool Busy() const;
    const SpreadKey& Key() const { return key_; }

private:
    void Work(SpreadKey key, TArchiveReader archive, QString folder, QString firstName,
              QString secondName, PageFittingSink::Helper helper);

    std::function<void(PreparedSpread&&)> onReady_;
    std::atomic<bool>* noRoom_;
    SpreadKey key_;
    mutable std::mutex mutex_;
    std::condition_variable workEnded_;
    std::optional<PreparedSpread> finished_; // made by the worker, not yet handed over
    bool busy_ = false;
    // Last: stopped before the state its job uses goes.
    Worker worker_;
};
