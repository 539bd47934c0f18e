#include "reader/PagePreparer.h"

#include "archive/ScratchFolder.h"
#include "platform/ThreadPriority.h"
#include "reader/PageLoading.h"

#include <QCoreApplication>

void PagePreparer::Start(const SpreadKey& key, const TArchiveReader& pages, const QString& folder,
                         const QString& firstName, const QString& secondName,
                         PageFittingSink::Helper helper) {
    Stop();
    if (!QCoreApplication::instance()) return;
    key_ = key;
    {
        const std::lock_guard lock(mutex_);
        busy_ = true;
    }
    // The worker's own reader: the page store's is used on the user-interface thread meanwhile.
    // It knows the store's listing: a turn never lists the archive again.
    worker_.Start([this, key, archive = pages.ForUnpacking(), folder, firstName, secondName,
                   helper]() mutable {
        Work(key, std::move(archive), folder, firstName, secondName, helper);
    });
}

std::optional<PreparedSpread> PagePreparer::Stop() {
    worker_.Stop();
    const std::lock_guard lock(mutex_);
    busy_ = false;
    std::optional<PreparedSpread> result = std::move(finished_);
    finished_.reset();
    return result;
}

std::optional<PreparedSpread> PagePreparer::Finish() {
    {
        std::unique_lock lock(mutex_);
        workEnded_.wait(lock, [this] { return finished_.has_value() || !busy_; });
    }
    return Stop();
}

bool PagePreparer::Busy() const {
    const std::lock_guard lock(mutex_);
    return busy_;
}

void PagePreparer::Work(SpreadKey key, TArchiveReader archive, QString folder, QString firstName,
                        QString secondName, PageFittingSink::Helper helper) {
    // A spread prepared ahead (no helper) is one nobody looks at yet: the turn on show, its
    // frames and the display server come first. A refit of the spread on show keeps its pace.
    if (helper == PageFittingSink::Helper::None) RunThisThreadInBackground();
    // Its own folder below the pages folder: the user-interface thread unpacks pages into the
    // pages folder meanwhile, and a spread superseded goes on unpacking until its next check.
    const ScratchFolder scratch(folder);
    if (!scratch.Made())
        WarnFailure(QStringLiteral("Cannot prepare pages"), scratch.Made().error());
    PreparedSpread spread{key, {}, {}, {}, {}};
    bool stopped = false;
    struct Slot {
        const QString* name;
        Bitmap* page;
        QSize* decoded;
    };
    for (const Slot slot : {Slot{&firstName, &spread.first, &spread.firstDecoded},
                            Slot{&secondName, &spread.second, &spread.secondDecoded}}) {
        if (slot.name->isEmpty()) continue;
        if ((stopped = worker_.StopRequested())) break;
        // Ahead of time one core is enough; the other stays free for the turn on show.
        *slot.decoded = LoadArchivePage(archive, scratch.Path(), *slot.name, key.spread.slotWidth,
                                        *slot.page, helper, worker_.StopCheck(), noRoom_);
    }
    stopped = stopped || worker_.StopRequested();
    {
        const std::lock_guard lock(mutex_);
        if (stopped)
            busy_ = false;
        else
            finished_ = std::move(spread);
    }
    workEnded_.notify_all();
    if (stopped) return;
    worker_.HandOver([this] {
        std::optional<PreparedSpread> done;
        {
            const std::lock_guard lock(mutex_);
            done = std::move(finished_);
            finished_.reset();
            busy_ = false;
        }
        if (done && onReady_) onReady_(std::move(*done));
    });
}
