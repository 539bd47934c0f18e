#pragma once
// The root group the main window hosts until the full application group takes over.
#include "app/RootGroup.h"

class TInterimRootGroup : public TRootGroup {
public:
    void Resize(int width, int height) override;
    void OpenComic(const QString& path) override;
    bool LibraryVisible() const override { return true; }
    void ReloadLinkTile(int) override {}
    void RefreshLinkTiles() override {}
};
