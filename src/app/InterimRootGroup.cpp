#include "app/InterimRootGroup.h"

#include "platform/Dialogs.h"
#include "platform/HostWindow.h"
#include "widgets/AppSettings.h"

#include <QFileInfo>

TInterimRootGroup::TInterimRootGroup(HostWindow* mainWindow) : mainWindow_(mainWindow) {
    auto background = std::make_unique<TShadedbox2Widget>();
    background->SetHorizontal(false);
    background->SetEdgeRadius(1);
    background->SetLeftColor(ThemeShadeLeft);
    background->SetRightColor(ThemeShadeRight);
    background->Resize(950, 725);
    Background = Add(std::move(background));

    auto hint = std::make_unique<TLabelWidget>();
    hint->SetFontName(QStringLiteral("DejaVu Sans"));
    hint->SetFontSize(16);
    hint->SetFontColor(RGBColor(166, 202, 240));
    hint->SetBGColor(0);
    hint->SetText(QStringLiteral("Drop a comic book (.cbr) here to read it"));
    hint->SetAutoSize(true);
    hint->Resize(10, 10);
    hint->SetTransparentWidget(true);
    Hint = Add(std::move(hint));

    auto reader = std::make_unique<TReaderGroup2>();
    reader->SetVisible(false);
    reader->Resize(780, 707);
    reader->Comic->Speed = 50;
    reader->Comic->onRarError = [this](TWidget*) { fileError_ = true; };
    reader->Comic->onNoPage = [this](TWidget*) { fileError_ = true; };
    reader->BackButton->onMouseClick = [this](TWidget*, int, int, int, int) { BackToStart(); };
    ReaderScreen = Add(std::move(reader));
}

void TInterimRootGroup::Resize(int width, int height) {
    SetSize(width, height);
    Fill(TransparentColor);
    Background->Resize(width, height);
    Hint->SetPosition((width - Hint->Width()) / 2, (height - Hint->Height()) / 2);
    ReaderScreen->Resize(width, height);
    DrawGroup();
}

void TInterimRootGroup::OpenComic(const QString& path) {
    fileError_ = false;
    ReaderScreen->Comic->SetComicBook(path);
    if (fileError_) {
        fileError_ = false;
        AppDialogs().ShowMessage(QStringLiteral("File Error!"));
        return;
    }
    ShowReader();
}

void TInterimRootGroup::ShowReader() {
    ReaderScreen->SetVisible(true);
    TComicBookWidget* comic = ReaderScreen->Comic;
    if (!comic->DoublePage() && comic->PageIndex() == 0) comic->SetPageIndex(1);
    ReaderScreen->FocusComic();
    if (mainWindow_)
        mainWindow_->SetCaption(QStringLiteral("quillzen - ") + QFileInfo(comic->ComicBook()).fileName());
}

void TInterimRootGroup::BackToStart() {
    ReaderScreen->SetVisible(false);
    if (mainWindow_) mainWindow_->SetCaption(QStringLiteral("quillzen"));
}
