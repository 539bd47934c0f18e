/*
 * Wires the theme editor's controls to its handlers and to the ThemeBinding hooks. Each colour has
 * three bars whose values combine into a TColor. Moving a bar recolours only its own panel, and
 * the matching apply button sends that panel's colour through the binding. Picture buttons fill an
 * edit from an open dialog; apply buttons check that the file exists, then pass it on with its
 * stretch box and ask for a reload. A timer refreshes the previews while the window shows:
 * showEvent starts it, and hiding or deactivation stops it.
 */
#include "appearance/FormTheme.h"

#include "appearance/ThemePanels.h"
#include "platform/AppFolder.h"
#include "platform/Dialogs.h"

#include <QCheckBox>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QShowEvent>
#include <QTimer>

namespace {

const QString kImageFilter = QStringLiteral("Image Files (*.jpg *.bmp *.png)");
constexpr TColor kDefaultTopColor = 0x774F2D; // red 45, green 79, blue 119
constexpr TColor kDefaultBottomColor = 0;

// Binding hooks are std::functions that may be empty; an empty one is skipped, so the editor works
// with a partial binding.
template <typename Hook, typename... Args> void Call(const Hook& hook, const Args&... args) {
    if (hook) hook(args...);
}

// The three bars of a colour, top to bottom, hold its bits 16 to 23, 8 to 15 and 0 to 7.
TColor ColourOfBars(const QScrollBar* first, const QScrollBar* second, const QScrollBar* third) {
    // Example: bars at 1, 2 and 3 give 1*65536 + 2*256 + 3 = 66051.
    return static_cast<TColor>(first->value()) * 65536 +
           static_cast<TColor>(second->value()) * 256 + static_cast<TColor>(third->value());
}

// The reverse of ColourOfBars: each byte goes to its bar. setValue signals only when the value
// changes, so callers colour the panel themselves as well.
void SetBars(QScrollBar* first, QScrollBar* second, QScrollBar* third, TColor colour) {
    first->setValue(static_cast<int>((colour >> 16) & 0xFF));
    second->setValue(static_cast<int>((colour >> 8) & 0xFF));
    third->setValue(static_cast<int>(colour & 0xFF));
}

} // namespace

TFormTheme::TFormTheme(ThemeBinding binding, QWidget* parent)
    : EditorWindow(QStringLiteral("Theme"), parent), binding_(std::move(binding)) {
    setObjectName(QStringLiteral("FormTheme"));
    BuildControls();
    ConnectControls();
}

void TFormTheme::ConnectControls() {
    // Each click runs the given member handler; `this` as the context object ends the connection
    // when the window goes.
    auto onClick = [this](QPushButton* button, void (TFormTheme::*handler)()) {
        connect(button, &QPushButton::clicked, this, [this, handler] { (this->*handler)(); });
    };
    onClick(SpeedButtonApplyTop, &TFormTheme::SpeedButtonApplyTopClick);
    onClick(SpeedButtonApplyBottom, &TFormTheme::SpeedButtonApplyBottomClick);
    onClick(SpeedButton1, &TFormTheme::SpeedButton1Click);
    onClick(SpeedButton2, &TFormTheme::SpeedButton2Click);
    onClick(SpeedButton3, &TFormTheme::SpeedButton3Click);
    onClick(SpeedButtonLibraryApply, &TFormTheme::SpeedButtonLibraryApplyClick);
    onClick(SpeedButtonURLApply, &TFormTheme::SpeedButtonURLApplyClick);
    onClick(SpeedButtonBakgroundApply, &TFormTheme::SpeedButtonBakgroundApplyClick);
    onClick(SpeedButtonDefaults, &TFormTheme::SpeedButtonDefaultsClick);

    // Any of a colour's three bars recomputes that colour's panel.
    for (QScrollBar* bar : {ScrollBar1, ScrollBar2, ScrollBar3})
        connect(bar, &QScrollBar::valueChanged, this, [this] { ScrollBarTopChange(); });
    for (QScrollBar* bar : {ScrollBar4, ScrollBar5, ScrollBar6})
        connect(bar, &QScrollBar::valueChanged, this, [this] { ScrollBarBottomChange(); });

    // Each timeout repaints both previews from the live widgets.
    connect(PreviewTimer, &QTimer::timeout, this, [this] { RefreshPreviews(); });
}

void TFormTheme::ShowEditor() {
    ShowInFront();
    RefreshPreviews();
}

void TFormTheme::RefreshPreviews() {
    // A preview is fetched only when its hook is set; a missing hook leaves the panel as it was.
    if (binding_.libraryPicture) Panel1->ShowPicture(binding_.libraryPicture());
    if (binding_.shadePicture) Panel3->ShowPicture(binding_.shadePicture());
}

void TFormTheme::FormShow() {
    RefreshPreviews();
    const TColor top = binding_.topColor ? binding_.topColor() : 0;
    const TColor bottom = binding_.bottomColor ? binding_.bottomColor() : 0;
    SetBars(ScrollBar1, ScrollBar2, ScrollBar3, top);
    PanelTop->SetColor(top);
    SetBars(ScrollBar4, ScrollBar5, ScrollBar6, bottom);
    PanelBottom->SetColor(bottom);
    // The previews keep refreshing until hiding or deactivation stops the timer.
    PreviewTimer->start();
}

void TFormTheme::ScrollBarTopChange() {
    PanelTop->SetColor(ColourOfBars(ScrollBar1, ScrollBar2, ScrollBar3));
}

void TFormTheme::ScrollBarBottomChange() {
    PanelBottom->SetColor(ColourOfBars(ScrollBar4, ScrollBar5, ScrollBar6));
}

void TFormTheme::SpeedButtonApplyTopClick() {
    // Only this click sends the colour on; the bars alone change just the local panel.
    Call(binding_.setTopColor, PanelTop->Color());
    RefreshPreviews();
}

void TFormTheme::SpeedButtonApplyBottomClick() {
    Call(binding_.setBottomColor, PanelBottom->Color());
    RefreshPreviews();
}

void TFormTheme::ChoosePicture(QLineEdit* edit) {
    // A cancelled dialog gives an empty list and leaves the edit as it was.
    const QStringList chosen = AppDialogs().OpenFiles(QStringLiteral("Open"), kImageFilter, false);
    if (!chosen.isEmpty()) edit->setText(chosen.front());
}

void TFormTheme::SpeedButton1Click() {
    ChoosePicture(Editlibrary);
}

void TFormTheme::SpeedButton2Click() {
    ChoosePicture(EditURL);
}

void TFormTheme::SpeedButton3Click() {
    ChoosePicture(EditBackground);
}

std::optional<QString> TFormTheme::ExistingFile(const QLineEdit* edit) const {
    const QString file = edit->text();
    // An empty name, or one that is not a regular file (a folder or a missing path), is refused.
    if (file.isEmpty() || !QFileInfo(file).isFile()) {
        AppDialogs().ShowMessage(QStringLiteral("File not found!"));
        return std::nullopt;
    }
    return file;
}

void TFormTheme::ApplyShelvesBackground(const QString& file, bool stretched) {
    Call(binding_.setShelvesBackground, file, stretched);
    // The new picture is set before the reload, so the shelves repaint with it.
    Call(binding_.reloadShelves);
}

void TFormTheme::ApplyLinksBackground(const QString& file, bool stretched) {
    Call(binding_.setLinksBackground, file, stretched);
    Call(binding_.rerenderLinkTiles);
}

void TFormTheme::SpeedButtonLibraryApplyClick() {
    const std::optional<QString> file = ExistingFile(Editlibrary);
    if (!file) return;
    // CheckBox1 chooses stretched over tiled.
    ApplyShelvesBackground(*file, CheckBox1->isChecked());
    RefreshPreviews();
}

void TFormTheme::SpeedButtonURLApplyClick() {
    const std::optional<QString> file = ExistingFile(EditURL);
    if (!file) return;
    ApplyLinksBackground(*file, CheckBox2->isChecked());
    RefreshPreviews();
}

void TFormTheme::SpeedButtonBakgroundApplyClick() {
    const std::optional<QString> file = ExistingFile(EditBackground);
    if (!file) return;
    Call(binding_.setBackground, *file, CheckBox3->isChecked());
    RefreshPreviews();
}

void TFormTheme::SpeedButtonDefaultsClick() {
    // The bars and panels are set first, because the apply hooks below read the defaults back from
    // the panels.
    SetBars(ScrollBar1, ScrollBar2, ScrollBar3, kDefaultTopColor);
    PanelTop->SetColor(kDefaultTopColor);
    SetBars(ScrollBar4, ScrollBar5, ScrollBar6, kDefaultBottomColor);
    PanelBottom->SetColor(kDefaultBottomColor);
    Call(binding_.setTopColor, PanelTop->Color());
    Call(binding_.setBottomColor, PanelBottom->Color());
    Call(binding_.setBackground, AppPath(QStringLiteral("Data/02.png")), false);
    ApplyShelvesBackground(AppPath(QStringLiteral("Data/JR1.png")), false);
    ApplyLinksBackground(AppPath(QStringLiteral("Data/JR1.png")), false);
    RefreshPreviews();
}

void TFormTheme::showEvent(QShowEvent* event) {
    EditorWindow::showEvent(event);
    // Coming back from the task bar only resumes the previews; the bars keep what they hold.
    if (event->spontaneous())
        PreviewTimer->start();
    else
        FormShow();
}

void TFormTheme::hideEvent(QHideEvent* event) {
    PreviewTimer->stop();
    EditorWindow::hideEvent(event);
}

void TFormTheme::Deactivated() {
    PreviewTimer->stop();
    // The timer is stopped before closing; hideEvent stops it again.
    close();
}
