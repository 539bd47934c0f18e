#include "reader/PageLoading.h"

#include "archive/TemporaryPage.h"
#include "imaging/PageDecoder.h"
#include "reader/PagePlaceholder.h"

#include <QCoreApplication>
#include <QThread>
#include <atomic>

namespace {
std::atomic<int> loadsOnUiThread{0};
std::atomic<int> loadsElsewhere{0};

void CountLoad() {
    const QCoreApplication* app = QCoreApplication::instance();
    if (app && QThread::currentThread() == app->thread())
        ++loadsOnUiThread;
    else
        ++loadsElsewhere;
}
} // namespace

PageLoadCount PageLoadsSoFar() {
    return {loadsOnUiThread.load(), loadsElsewhere.load()};
}

namespace {

// A page that cannot be shown says so in its slot, and standard error says why; the rest of
// the comic reads on. A page given up because the turn no longer wants it shows nothing.
void ShowCannotShow(TArchiveReader& archive, const QString& name, int slotWidth,
                    const Failure& failure, const std::function<bool()>& stopRequested,
                    Bitmap& page) {
    if (stopRequested && stopRequested()) return;
    WarnFailure(QStringLiteral("Cannot show the page %1 of %2").arg(name, archive.ArchivePath()),
                failure);
    page = PagePlaceholder(slotWidth, name, failure.reason);
}

} // namespace

QSize LoadArchivePage(TArchiveReader& archive, const QString& folder, const QString& name,
                      int slotWidth, Bitmap& page, PageFittingSink::Helper helper,
                      const std::function<bool()>& stopRequested, std::atomic<bool>* noRoom) {
    page = Bitmap();
    if (slotWidth <= 0) return {};
    CountLoad();
    // A file of the same name left by another archive is never shown in this page's place.
    if (Result<void> written = archive.ExtractEntries(folder, true, {name}, stopRequested);
        !written) {
        if (noRoom && written.error().kind == FailureKind::NoRoom) *noRoom = true;
        ShowCannotShow(
            archive, name, slotWidth,
            Failure{written.error().kind,
                    QStringLiteral("It cannot be unpacked: %1").arg(written.error().reason)},
            stopRequested, page);
        return {};
    }
    const QString file = TArchiveReader::ExtractionPath(folder, name);
    if (file.isEmpty()) {
        ShowCannotShow(archive, name, slotWidth,
                       Failure{QStringLiteral("Its name is no place to unpack it to")},
                       stopRequested, page);
        return {};
    }
    // Decoded pages are held as bitmaps; the unpacked file (and any folder its name made) has
    // done its job once this returns.
    const TemporaryPage unpacked(folder, file);
    // The content decides the decoder: a page of any picture type is fitted the same way.
    // For JPEG, the smallest DCT scale still as wide as the slot: fitting from it shows the same
    // picture for a fraction of the work and memory of a full-size decode. Not below half
    // size, though: the coarser scales lose detail the area averaging keeps (on a realistic
    // page, 1/4 fitted to the slot differs from the full decode by 4.1 per channel on
    // average, 1/2 by 1.1).
    PageFittingSink sink(slotWidth, helper, stopRequested);
    Result<void> decoded = DecodePageFileRows(file, slotWidth, 1, 2, sink);
    if (decoded && !sink.Finish(page))
        decoded =
            Failure{FailureKind::TooLarge, QStringLiteral("The page cannot be fitted to its slot")};
    if (!decoded) {
        page = Bitmap();
        ShowCannotShow(archive, name, slotWidth, decoded.error(), stopRequested, page);
        return {};
    }
    return sink.DecodedSize();
}
