#pragma once
// The root group the main window hosts until the full application group takes over: a
// calm background with a hint, and the reader screen, which shows once a comic is open.
#include "app/RootGroup.h"
#include "reader/ReaderGroup2.h"
#include "widgets/LabelWidget.h"
#include "widgets/ShadedBox2Widget.h"

class HostWindow;

class TInterimRootGroup : public TRootGroup {
public:
    explicit TInterimRootGroup(HostWindow* mainWindow);

    void Resize(int width, int height) override;
    void OpenComic(const QString& path) override;
    bool LibraryVisible() const override { return !ReaderScreen->Visible(); }
    void ReloadLinkTile(int) override {} // no link tiles on this screen
    void RefreshLinkTiles() override {}

    TShadedbox2Widget* Background = nullptr;
    TLabelWidget* Hint = nullptr;
    TReaderGroup2* ReaderScreen = nullptr;

private:
    void ShowReader();
    void BackToStart();

    HostWindow* mainWindow_;
    bool fileError_ = false;
};
