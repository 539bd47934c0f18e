#include "reader/PageLoading.h"

#include "archive/TemporaryPage.h"
#include "widgets/Pictures.h"

#include <QImageReader>
#include <algorithm>

void LoadArchivePage(TRAR& archive, const QString& folder, const QString& name, int slotWidth,
                     Bitmap& source) {
    source = Bitmap();
    // A file of the same name left by another archive is never shown in this page's place.
    if (!archive.ExtractEntries(folder, true, {name})) return;
    const QString file = TRAR::ExtractionPath(folder, name);
    if (file.isEmpty()) return;
    // Decoded pages are held as bitmaps; the unpacked file (and any folder its name made) has
    // done its job once this returns.
    const TemporaryPage unpacked(folder, file);
    // The smallest DCT scale still as wide as the slot: the halftone stretch to the slot then
    // shows the same picture for a fraction of the work and memory of a full-size decode. Not
    // below half size, though: the coarser scales lose detail the stretch keeps (on a
    // realistic page, 1/4 stretched to the slot differs from the full decode by 4.1 per
    // channel on average, 1/2 by 1.1).
    const QSize full = QImageReader(file, "jpeg").size();
    const int halfSize = full.isValid() ? (full.width() + 3) / 4 + 1 : 1;
    LoadJpegScaled(source, file, std::max(slotWidth, halfSize), 1);
}

bool FitToWidth(const Bitmap& source, Bitmap& page, int width) {
    if (source.IsEmpty() || width <= 0) return false;
    const long long height = static_cast<long long>(source.Height()) * width / source.Width();
    if (!PictureSizeAcceptable(width, height)) return false;
    // The halftone stretch of the whole source, made as the page's own picture: no blank
    // page of that size is allocated first only to be copied over.
    page.Assign(source.Image().scaled(width, static_cast<int>(height), Qt::IgnoreAspectRatio,
                                      Qt::SmoothTransformation));
    return true;
}
