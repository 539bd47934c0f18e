#pragma once
// One comic page from its archive to the picture a slot shows, the same way on the
// user-interface thread and on the thread that prepares pages ahead.
#include "archive/ArchiveReader.h"
#include "platform/Bitmap.h"

#include <QString>

// Unpacks the entry `name` into `folder`, decodes it no larger than needed to cover a slot
// `slotWidth` wide, and removes the unpacked file again. `source` is emptied first: a page
// that cannot be unpacked or decoded is an empty page, never the slot's previous picture.
void LoadArchivePage(TRAR& archive, const QString& folder, const QString& name, int slotWidth,
                     Bitmap& source);

// `source` scaled to `width`, keeping its proportions. A page that would be beyond the
// picture bounds once scaled (a thin strip a few pixels wide fitted to the screen's width
// would take gigabytes) is no page: `page` is left as it is, an empty slot, and the answer
// is false.
bool FitToWidth(const Bitmap& source, Bitmap& page, int width);
