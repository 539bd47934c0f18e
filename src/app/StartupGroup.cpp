/*
 * Builds the top bar's two widgets once; Add takes each by unique_ptr, and the pointers it returns
 * are kept in BarStrip and LibraryButton. Resize then repaints the group at its new size.
 */
#include "app/StartupGroup.h"

#include "platform/AppFolder.h"

TStartupGroup::TStartupGroup() {
    auto strip = std::make_unique<TTiledBoxWidget>();
    strip->WidgetName = QStringLiteral("top");
    strip->Resize(950, kHeight);
    strip->SetTransparentWidget(false);
    strip->SetEdgeRadius(0);
    strip->SetTileFile(DataFile("bar1.bmp"));
    BarStrip = Add(std::move(strip));

    auto button = std::make_unique<TSButtonWidget>();
    button->WidgetName = QStringLiteral("library");
    button->Resize(58, 26);
    button->SetPosition(6, 2);
    button->SetTransparentWidget(true);
    button->SetHoverFile(DataFile("ToLibrary1.png"));
    button->SetBaseFile(DataFile("ToLibrary.png"));
    LibraryButton = Add(std::move(button));
}

void TStartupGroup::Resize(int width, int height) {
    SetSize(width, height);
    // The group is cleared to its transparent colour, so nothing of the old size remains before
    // the children are drawn again.
    Fill(TransparentColor);
    BarStrip->Resize(Width(), BarStrip->Height());
    DrawGroup();
}
