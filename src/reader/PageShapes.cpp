/*
 * Tells wide pages from upright ones by their header bytes alone, in one pass over the archive.
 * MeasurePages does that pass on the calling thread and adds the number of pages it was asked for
 * to one of two atomic tallies, chosen by whether that thread is the application's.
 * PageShapeReader runs the same pass on a worker and hands the shapes over to be received on the
 * application's thread.
 */
#include "reader/PageShapes.h"

#include "archive/EntryHeads.h"
#include "imaging/PageHeader.h"
#include "platform/ThreadPriority.h"

#include <QCoreApplication>
#include <QThread>
#include <atomic>

namespace {
std::atomic<int> measuredOnUiThread{0};
std::atomic<int> measuredElsewhere{0};

void CountMeasured(int pages) {
    // Without an application, every count goes to the other-threads tally.
    const QCoreApplication* app = QCoreApplication::instance();
    if (app && QThread::currentThread() == app->thread())
        measuredOnUiThread += pages;
    else
        measuredElsewhere += pages;
}
} // namespace

PageShapeCount PageShapesSoFar() {
    return {measuredOnUiThread.load(), measuredElsewhere.load()};
}

PageShapes MeasurePages(const QString& archive, const QStringList& pages,
                        const std::vector<int>& indices,
                        const std::function<bool()>& stopRequested) {
    PageShapes shapes;
    if (indices.empty()) return shapes;
    // Counted before reading, so an abandoned or failed pass still counts every page asked for.
    CountMeasured(static_cast<int>(indices.size()));
    QStringList names;
    for (int index : indices)
        names.append(pages.at(index));
    const Result<QHash<QString, QByteArray>> heads =
        ReadEntryHeads(archive, names, kPageHeaderBytes, stopRequested);
    // A failed read still answers every index: empty size, not wide.
    if (!heads)
        WarnFailure(QStringLiteral("Cannot measure the pages of %1").arg(archive), heads.error());
    for (int index : indices) {
        const QSize size = heads ? PageHeaderSize(heads->value(pages.at(index))) : QSize();
        // Square counts as wide: 1000×1000 is wide, 800×1200 upright.
        shapes.push_back({index, !size.isEmpty() && size.width() >= size.height(), size});
    }
    return shapes;
}

bool PageShapeReader::Start(const QString& archive, const QStringList& pages,
                            std::vector<int> indices) {
    Stop();
    if (!QCoreApplication::instance()) return false;
    busy_ = true;
    worker_.Start([this, archive, pages, indices = std::move(indices)] {
        // Pages the user has not reached yet: measured in the time the turns leave.
        RunThisThreadInBackground();
        PageShapes shapes = MeasurePages(archive, pages, indices, worker_.StopCheck());
        // A stopped pass hands nothing over; Stop clears busy_ instead.
        if (worker_.StopRequested()) return;
        worker_.HandOver([this, &shapes] {
            busy_ = false;
            if (onReady_) onReady_(std::move(shapes));
        });
    });
    return true;
}

void PageShapeReader::Stop() {
    worker_.Stop();
    busy_ = false;
}
