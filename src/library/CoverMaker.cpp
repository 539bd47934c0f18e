#include "library/CoverMaker.h"

#include "library/CoverThumbnails.h"
#include "platform/AppFolder.h"
#include "platform/ThreadPriority.h"

#include <QCoreApplication>
#include <algorithm>

namespace {
// Below the private pages folder, apart from the pages the reader unpacks meanwhile: a first
// page of the same name as one of the comic on show never takes its place.
QString CoverPagesFolder() {
    return PagesTempFolder() + QStringLiteral(".covers-being-made/");
}
} // namespace

void CoverMaker::Want(const QString& archivePath) {
    if (!QCoreApplication::instance()) {
        const std::optional<MadeCover> cover = MakeCoverPicture(archivePath, CoverPagesFolder());
        Tell(archivePath, cover ? KeepShelfCover(archivePath, *cover) : std::nullopt);
        return;
    }
    {
        const std::lock_guard lock(mutex_);
        if (current_ == archivePath ||
            std::find(waiting_.begin(), waiting_.end(), archivePath) != waiting_.end())
            return;
        waiting_.push_back(archivePath);
        if (running_) return;
        running_ = true;
    }
    // The worker before ended once nothing waited, or was stopped: it is joined at once.
    handover_.StopAndJoin(worker_);
    handover_.Reset();
    worker_ = std::thread(&CoverMaker::Work, this, CoverPagesFolder());
}

void CoverMaker::Forget() {
    const std::lock_guard lock(mutex_);
    waiting_.clear();
}

void CoverMaker::Stop() {
    handover_.StopAndJoin(worker_);
    const std::lock_guard lock(mutex_);
    waiting_.clear();
    current_.clear();
    running_ = false;
}

bool CoverMaker::Busy() const {
    const std::lock_guard lock(mutex_);
    return running_;
}

void CoverMaker::Tell(const QString& archivePath, const std::optional<QString>& picture) {
    if (onMade_) onMade_(archivePath, picture);
}

void CoverMaker::Work(QString folder) {
    // The shelves and the pointer come first; covers fill in behind them.
    RunThisThreadInBackground();
    for (;;) {
        QString book;
        {
            const std::lock_guard lock(mutex_);
            if (waiting_.empty() || handover_.StopRequested()) {
                current_.clear();
                running_ = false;
                return;
            }
            book = waiting_.front();
            waiting_.pop_front();
            current_ = book;
        }
        std::optional<MadeCover> cover = MakeCoverPicture(book, folder);
        // Written and shown on the user-interface thread: the screens read the Library's files.
        const UiHandover::Result told = handover_.Run([this, &book, &cover] {
            {
                const std::lock_guard lock(mutex_);
                current_.clear();
            }
            Tell(book, cover ? KeepShelfCover(book, *cover) : std::nullopt);
        });
        if (told == UiHandover::Result::Stopped) return;
    }
}
