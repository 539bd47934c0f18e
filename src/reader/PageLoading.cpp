#include "reader/PageLoading.h"

#include "archive/ComicProblem.h"
#include "archive/TemporaryPage.h"
#include "imaging/PageDecoder.h"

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

QSize LoadArchivePage(TRAR& archive, const QString& folder, const QString& name, int slotWidth,
                      Bitmap& page, PageFittingSink::Helper helper,
                      const std::function<bool()>& stopRequested, std::atomic<bool>* noRoom) {
    page = Bitmap();
    if (slotWidth <= 0) return {};
    CountLoad();
    // A file of the same name left by another archive is never shown in this page's place.
    if (Result<void> written = archive.ExtractEntries(folder, true, {name}); !written) {
        WarnFailure(QStringLiteral("Cannot unpack the page %1").arg(name), written.error());
        if (noRoom && OutOfRoom(written.error())) *noRoom = true;
        return {};
    }
    const QString file = TRAR::ExtractionPath(folder, name);
    if (file.isEmpty()) return {};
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
    if (!DecodePageFileRows(file, slotWidth, 1, 2, sink) || !sink.Finish(page)) {
        page = Bitmap();
        return {};
    }
    return sink.DecodedSize();
}
