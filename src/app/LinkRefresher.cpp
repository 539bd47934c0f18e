/*
 * Owns the link updater and keeps, for each of links 1 to 3, whether the updater reported
 * replacing that link's files. Tile reloads go straight to the tile group. Stop destroys the
 * updater, and the destructor calls it.
 */
#include "app/LinkRefresher.h"

#include "links/URLGroup.h"
#include "links/UpdateThread.h"

LinkRefresher::LinkRefresher(TURLGroup& tiles, const QString& linkServer,
                             std::function<void()> startLinkTileTimer)
    : tiles_(tiles) {
    TUpdateThread::Options options;
    options.linkServer = linkServer;
    updater_ = std::make_unique<TUpdateThread>(
        std::move(options),
        [this](int n) {
            // Numbers outside 1 to 3 are ignored; n=2 sets changed_[1].
            if (n >= 1 && n <= int(changed_.size())) changed_[size_t(n - 1)] = true;
        },
        [enable = std::move(startLinkTileTimer)] {
            // An empty callback is skipped.
            if (enable) enable();
        });
}

LinkRefresher::~LinkRefresher() {
    Stop();
}

void LinkRefresher::Stop() {
    updater_.reset();
}

bool LinkRefresher::LinkChanged(int n) const {
    return n >= 1 && n <= int(changed_.size()) && changed_[size_t(n - 1)];
}

void LinkRefresher::ReloadLinkTile(int n) {
    tiles_.ReloadLinkTile(n);
}

void LinkRefresher::RefreshTiles() {
    tiles_.RefreshTiles();
}
