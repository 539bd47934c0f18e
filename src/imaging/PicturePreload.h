#pragma once
// Pictures decoded once for a burst of loads, such as a start building its windows: the skin
// shows the same bars, tracks and knobs on several screens, and the pictures named ahead are
// decoded on worker threads while the user-interface thread builds widgets.
//
// While a PicturePreload lives, LoadPicture takes each file from it: a file named ahead is
// waited for (or decoded on the spot when no worker has started on it yet), any other file is
// decoded on first use and kept for the next load of it. A file whose size or time of change
// differs from when it was decoded is read again. Once the preload ends, LoadPicture reads
// files as before; the pictures it handed out stay with the bitmaps that took them.
#include "platform/Bitmap.h"

#include <QString>
#include <QStringList>
#include <memory>
#include <optional>

class PicturePreload {
public:
    // Starts decoding `files` in their order. Only one preload is in effect at a time: one
    // made while another lives does nothing.
    explicit PicturePreload(const QStringList& files);
    // Waits for the decodes still running; later loads read the files again.
    ~PicturePreload();
    PicturePreload(const PicturePreload&) = delete;
    PicturePreload& operator=(const PicturePreload&) = delete;

    struct Store;

private:
    std::shared_ptr<Store> store_;
};

// LoadPicture's way through the preload in effect: the result of loading `fileName` into
// `target` (false leaves the target as it was), or nothing when no preload is in effect.
std::optional<bool> LoadPreloadedPicture(Bitmap& target, const QString& fileName);
