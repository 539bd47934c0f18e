#pragma once
// The theme editor ("Theme"): the two colours of the gradient behind everything and the
// pictures behind the library screen, its shelves and its link column, each tiled or
// stretched, with live previews of the library screen and of the gradient. It changes the
// live widgets through its binding only; the application writes the theme file from those
// widgets when it ends. Made once at start and kept hidden until ShowEditor.
#include "appearance/ThemeBinding.h"
#include "platform/EditorWindow.h"

#include <QString>
#include <optional>

class ColourPanel;
class PreviewPanel;
class QCheckBox;
class QLineEdit;
class QPushButton;
class QScrollBar;
class QTimer;

class TFormTheme : public EditorWindow {
public:
    static constexpr int kDesignWidth = 954;
    static constexpr int kDesignHeight = 585;

    explicit TFormTheme(ThemeBinding binding, QWidget* parent = nullptr);

    // Shows the window in front and refreshes its previews ("Change Theme").
    void ShowEditor();
    // The library screen and the gradient, each stretched into its panel.
    void RefreshPreviews();

    // Handlers, one per control.
    void FormShow();
    void ScrollBarTopChange();
    void ScrollBarBottomChange();
    void SpeedButtonApplyTopClick();
    void SpeedButtonApplyBottomClick();
    void SpeedButton1Click();
    void SpeedButton2Click();
    void SpeedButton3Click();
    void SpeedButtonLibraryApplyClick();
    void SpeedButtonURLApplyClick();
    void SpeedButtonBakgroundApplyClick();
    void SpeedButtonDefaultsClick();

    PreviewPanel* Panel1 = nullptr; // the library screen
    PreviewPanel* Panel3 = nullptr; // the gradient
    ColourPanel* PanelTop = nullptr;
    QScrollBar* ScrollBar1 = nullptr; // "R": bits 16 to 23 of the top colour
    QScrollBar* ScrollBar2 = nullptr; // "G": bits 8 to 15
    QScrollBar* ScrollBar3 = nullptr; // "B": bits 0 to 7
    QPushButton* SpeedButtonApplyTop = nullptr;
    ColourPanel* PanelBottom = nullptr;
    QScrollBar* ScrollBar4 = nullptr;
    QScrollBar* ScrollBar5 = nullptr;
    QScrollBar* ScrollBar6 = nullptr;
    QPushButton* SpeedButtonApplyBottom = nullptr;
    QLineEdit* Editlibrary = nullptr;
    QPushButton* SpeedButton1 = nullptr;
    QCheckBox* CheckBox1 = nullptr;
    QPushButton* SpeedButtonLibraryApply = nullptr;
    QLineEdit* EditURL = nullptr;
    QPushButton* SpeedButton2 = nullptr;
    QCheckBox* CheckBox2 = nullptr;
    QPushButton* SpeedButtonURLApply = nullptr;
    QLineEdit* EditBackground = nullptr;
    QPushButton* SpeedButton3 = nullptr;
    QCheckBox* CheckBox3 = nullptr;
    QPushButton* SpeedButtonBakgroundApply = nullptr;
    QPushButton* SpeedButtonDefaults = nullptr;
    QTimer* PreviewTimer = nullptr;

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void Deactivated() override;

private:
    // Builds the controls and their layout (FormThemeLayout.cpp).
    void BuildControls();
    void ConnectControls();
    // The file named in edit, or nothing after "File not found!".
    std::optional<QString> ExistingFile(const QLineEdit* edit) const;
    // An open dialog for a picture; the chosen file's full name goes into edit.
    void ChoosePicture(QLineEdit* edit);
    void ApplyShelvesBackground(const QString& file, bool stretched);
    void ApplyLinksBackground(const QString& file, bool stretched);

    ThemeBinding binding_;
};
