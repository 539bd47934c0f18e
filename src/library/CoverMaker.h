#pragma once
// Makes the covers the shelves lack on a worker thread, one book after another, so that the
// shelves show at once with a stand-in tile where a cover is still missing: one large solid
// archive takes seconds to give its first page. The worker unpacks and decodes; the cover is
// written and handed to its tile on the user-interface thread, through a hand-over the owner
// can always stop.
#include "platform/Worker.h"

#include <QString>
#include <deque>
#include <functional>
#include <mutex>
#include <optional>

class CoverMaker {
public:
    // Told on the user-interface thread once per book tried: the picture file its tile shows,
    // or nothing when the archive gives no cover.
    using Made =
        std::function<void(const QString& archivePath, const std::optional<QString>& picture)>;

    explicit CoverMaker(Made onMade) : onMade_(std::move(onMade)) {}
    // Stops and joins the worker: nothing is told after the owner is gone.
    ~CoverMaker() { Stop(); }
    CoverMaker(const CoverMaker&) = delete;
    CoverMaker& operator=(const CoverMaker&) = delete;

    // Has the book's cover made, unless it is waiting or under way already. Without an
    // application no worker runs (its hand-over would run on the worker): the cover is made
    // and told before this returns.
    void Want(const QString& archivePath);
    // Drops the books still waiting: the shelves show others now. The one under way is told.
    void Forget();
    // Cancels the work and joins the worker; the books waiting are dropped and nothing is told
    // after this. A later Want starts again.
    void Stop();
    // True while books wait or one is under way (user-interface thread).
    bool Busy() const;

private:
    void Work(QString pagesFolder);
    void Tell(const QString& archivePath, const std::optional<QString>& picture);

    Made onMade_;
    mutable std::mutex mutex_;
    std::deque<QString> waiting_;
    QString current_;      // the book under way; empty between books
    bool running_ = false; // the worker takes books until none waits
    // Last: stopped before the state its job uses goes.
    Worker worker_;
};
