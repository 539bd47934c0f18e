#pragma once
// The link tiles' refresh: it starts the link updater once per run, keeps which links the
// updater replaced, and reloads those tiles when the main window's timer asks for them.
#include <QString>
#include <array>
#include <functional>
#include <memory>

class TURLGroup;
class TUpdateThread;

class LinkRefresher {
public:
    // Starts the link updater at once, asking `linkServer` (none: no request is made);
    // `startLinkTileTimer` is told once a run replaced links.
    LinkRefresher(TURLGroup& tiles, const QString& linkServer,
                  std::function<void()> startLinkTileTimer);
    ~LinkRefresher();
    LinkRefresher(const LinkRefresher&) = delete;
    LinkRefresher& operator=(const LinkRefresher&) = delete;

    // Stops the link updater, whose reports reach the link tiles and the main window's timer,
    // and waits for it. Safe to call more than once.
    void Stop();

    // Whether the updater replaced the files of link n (1 to 3) during this run.
    bool LinkChanged(int n) const;
    // Reloads the address and picture of link tile n from its files.
    void ReloadLinkTile(int n);
    // Recomposes the link tiles' group.
    void RefreshTiles();

private:
    TURLGroup& tiles_;
    std::array<bool, 3> changed_{};
    // Last member: stopped first, before anything its reports reach.
    std::unique_ptr<TUpdateThread> updater_;
};
