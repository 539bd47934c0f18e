#pragma once
// The root group the main window hosts until the full application group takes over: the
// start screen (background, a bar with an open button, a hint) and the reader screen, which
// shows once a comic is open. Like the full group it reads the settings and theme files when
// it is made and writes them when it goes.
#include "app/RootGroup.h"
#include "app/ShadeBox.h"
#include "reader/ReaderGroup2.h"
#include "widgets/LabelWidget.h"
#include "widgets/SButtonWidget.h"
#include "widgets/TiledBoxWidget.h"

class HostWindow;

class TInterimRootGroup : public TRootGroup {
public:
    explicit TInterimRootGroup(HostWindow* mainWindow);
    ~TInterimRootGroup() override;

    void Resize(int width, int height) override;
    void OpenComic(const QString& path) override;
    bool LibraryVisible() const override { return !ReaderScreen->Visible(); }
    void ReloadLinkTile(int) override {} // no link tiles on this screen
    void RefreshLinkTiles() override {}

    TTiledBoxWidget* Background = nullptr;
    TTiledBoxWidget* Bar = nullptr;
    TSButtonWidget* OpenButton = nullptr;
    TLabelWidget* Hint = nullptr;
    TReaderGroup2* ReaderScreen = nullptr;

private:
    void ShowReader();
    void OpenFromDialog();
    // Opens the comic and says `errorText` when it cannot be read.
    void Open(const QString& path, const QString& errorText);
    void BackToStart();

    HostWindow* mainWindow_;
    bool fileError_ = false;
    // The application's board paints it under the screens; made once the theme is read, and
    // gone before the screens.
    std::unique_ptr<ShadeBoxOwner> shade_;
};
