#include "library/CoverMaker.h"

#include "archive/ScratchFolder.h"
#include "library/CoverThumbnails.h"
#include "platform/AppFolder.h"
#include "platform/ThreadPriority.h"

#include <QCoreApplication>
#include <algorithm>

void CoverMaker::Want(const QString& archivePath) {
    if (!QCoreApplication::instance()) {
        const ScratchFolder scratch(PagesTempFolder());
        const std::optional<MadeCover> cover = MakeCoverPicture(archivePath, scratch.Path());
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
    // The worker before ended once nothing waited, or was stopped: the start joins it at once.
    worker_.Start([this, pages = PagesTempFolder()] { Work(pages); });
}

void CoverMaker::Forget() {
    const std::lock_guard lock(mutex_);
    waiting_.clear();
}

void CoverMaker::Stop() {
    worker_.Stop();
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

void CoverMaker::Work(QString pagesFolder) {
    // The shelves and the pointer come first; covers fill in behind them.
    RunThisThreadInBackground();
    // Its own folder below the pages folder, apart from the pages the reader unpacks
    // meanwhile: a first page of the same name as one of the comic on show never takes its
    // place.
    const ScratchFolder scratch(pagesFolder);
    if (!scratch.Made()) WarnFailure(QStringLiteral("Cannot make covers"), scratch.Made().error());
    for (;;) {
        QString book;
        {
            const std::lock_guard lock(mutex_);
            if (waiting_.empty() || worker_.StopRequested()) {
                current_.clear();
                running_ = false;
                return;
            }
            book = waiting_.front();
            waiting_.pop_front();
            current_ = book;
        }
        std::optional<MadeCover> cover =
            MakeCoverPicture(book, scratch.Path(), worker_.StopCheck());
        // Written and shown on the user-interface thread: the screens read the Library's files.
        const bool told = worker_.HandOver([this, &book, &cover] {
            {
                const std::lock_guard lock(mutex_);
                current_.clear();
            }
            Tell(book, cover ? KeepShelfCover(book, *cover) : std::nullopt);
        });
        if (!told) return;
    }
}
