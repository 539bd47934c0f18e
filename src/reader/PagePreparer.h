#pragma once
// Prepares one spread of a comic ahead of its turn on a worker thread: unpacks its pages,
// decodes them at display size and fits them to their slots, everything a turn needs up to
// the pictures it draws. The worker touches no widget: its result is handed to the
// user-interface thread, and the owner stops it before it goes.
#include "platform/Bitmap.h"
#include "platform/UiThread.h"

#include <QString>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <optional>
#include <thread>

// Which pictures a spread's preparation made: the pages at pageIndex (and pageIndex + 1 in
// double mode), decoded and fitted for slots slotWidth wide.
struct SpreadKey {
    QString archive;
    int pageIndex = -1;
    bool doublePage = true;
    int slotWidth = 0;
    bool operator==(const SpreadKey&) const = default;
};

// The pages fitted to their slots, as a turn draws them; a blank slot or a page that could
// not be unpacked or decoded stays empty. Pages are fitted while they decode and never held
// at their decoded size: a spread held ahead costs no more than its two fitted pages.
struct PreparedSpread {
    SpreadKey key;
    Bitmap left, right;
};

class PagePreparer {
public:
    // Receives each finished spread on the user-interface thread.
    explicit PagePreparer(std::function<void(PreparedSpread&&)> onReady)
        : onReady_(std::move(onReady)) {}
    ~PagePreparer() { Stop(); }
    PagePreparer(const PagePreparer&) = delete;
    PagePreparer& operator=(const PagePreparer&) = delete;

    // Stops any earlier work, then prepares the spread: leftName and rightName are entry
    // names, empty for a blank slot. Without an application the work is not started (its
    // hand-over would run on the worker thread).
    void Start(const SpreadKey& key, const QString& folder, const QString& leftName,
               const QString& rightName);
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
    void Work(SpreadKey key, QString folder, QString leftName, QString rightName);

    std::function<void(PreparedSpread&&)> onReady_;
    UiHandover handover_;
    std::thread worker_;
    SpreadKey key_;
    mutable std::mutex mutex_;
    std::condition_variable workEnded_;
    std::optional<PreparedSpread> finished_; // made by the worker, not yet handed over
    bool busy_ = false;
};
