#pragma once
// One comic page from its archive to the picture a slot shows, the same way on the
// user-interface thread and on the thread that prepares pages ahead.
#include "archive/ArchiveReader.h"
#include "platform/Bitmap.h"
#include "reader/PageFittingSink.h"

#include <QSize>
#include <QString>
#include <atomic>
#include <functional>

// Unpacks the entry `name` into `folder`, decodes it no larger than needed to cover a slot
// `slotWidth` wide and fits it to that width, then removes the unpacked file again. `page`
// is emptied first: a page that cannot be unpacked, decoded or fitted (damaged, of a kind not
// read, a thin strip whose fitted size would be beyond the picture bounds) becomes a
// placeholder page naming it and the reason (PagePlaceholder.h), with a line on standard
// error, never the slot's previous picture. With a helper thread the fitting runs beside the
// decode; without, on the calling thread alone. `stopRequested` (may be empty) abandons the
// unpacking between entries and blocks of data and the decode between rows, leaving the page
// empty. Answers the size the page was decoded at, empty when
// it was not fitted. `noRoom` (may be null) is set when the page could not be unpacked
// because the disk had no room for it.
QSize LoadArchivePage(TArchiveReader& archive, const QString& folder, const QString& name,
                      int slotWidth, Bitmap& page, PageFittingSink::Helper helper,
                      const std::function<bool()>& stopRequested = {},
                      std::atomic<bool>* noRoom = nullptr);

// How many pages LoadArchivePage loaded so far on the user-interface thread and on any other:
// where the decodes of a resize or a turn ran, for tests.
struct PageLoadCount {
    int uiThread = 0;
    int otherThreads = 0;
};
PageLoadCount PageLoadsSoFar();
