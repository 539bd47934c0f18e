#pragma once
// The library editor ("Edit"): the main list on the left, one user list on the right, the
// user lists above them; it creates, renames, opens and dissolves lists, imports archives,
// copies, moves, reorders and deletes entries, drops entries whose files are gone, and sets
// the three animation speeds. Made once at start and kept hidden until ShowEditor.
//
// The window only shows and forwards: the lists and every change to them, what is saved and
// when, live in LibraryLists; the window shows its three lists, forwards each button with
// the line current in its list, and moves the current line as the change asks. Failures to
// read or write a list reach the user as a message.
#include "library/EditorSpeeds.h"
#include "library/KeyedListView.h"
#include "library/LibraryLists.h"
#include "platform/EditorWindow.h"

#include <QString>
#include <functional>

class QFrame;
class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QScrollBar;
class TFormFolder;

using TonFormNotify = std::function<void(TFormFolder* sender)>;

class TFormFolder : public EditorWindow {
public:
    static constexpr int kDesignWidth = 833;
    static constexpr int kDesignHeight = 537;

    explicit TFormFolder(EditorSpeeds speeds, QWidget* parent = nullptr);

    // Reloads the main list, puts the bars at the speeds (whole numbers within their ranges;
    // a bar that moves sets its speed) and shows the window in front.
    void ShowEditor();

    // The lists the window shows, and their changes.
    LibraryLists& Lists() { return lists_; }
    // The name of the list on the right, empty when none is open.
    const QString& CurrentList() const { return lists_.CurrentList(); }

    // Handlers, one per control.
    // Opens the user list chosen in ListBoxFolders on the right; with none chosen, or when
    // its file is missing, the right half is left empty with no current list.
    void OpenCurrentList();
    void ListBoxMainClick();
    void SpeedButtonMainImportClick();
    void SpeedButtonSaveClick() { lists_.Save(ListSide::Main); }
    void SpeedButtonToUpClick();
    void SpeedButtonToDownClick();
    void SpeedButtonDeleteClick();
    void SpeedButtonDeleteINEClick();
    void SpeedButtonCopyClick();
    void SpeedButtonMoveClick();
    void SpeedButtonAddFolderClick();
    void SpeedButtonRenameClick();
    void SpeedButtonFolderImportClick();
    void SpeedButtonCurrSaveClick() { lists_.Save(ListSide::Open); }
    void SpeedButtonCurrUpClick();
    void SpeedButtonCurrDownClick();
    void SpeedButtonCurrDeleteClick();
    void SpeedButtonCurrCopyClick();
    void SpeedButtonCurrMoveClick();
    void SpeedButtonCurrDeleteINEClick();
    void ScrollBarBookIconsChange();
    void ScrollBarLibraryChange();
    void ScrollBarComicPageChange();
    void CheckBoxRightToLeftChange();
    void SpeedButtonThemeClick();

    // Raised when the window closes (also when it loses the focus with nothing unsaved): the
    // shelves reload.
    TonFormNotify onClose;
    // "Change Theme": show the theme editor and refresh its previews.
    TonFormNotify onChangeTheme;

    QLineEdit* EditFolder = nullptr;
    QPushButton* SpeedButtonAddFolder = nullptr;
    KeyedListView* ListBoxFolders = nullptr;
    QFrame* Panel1 = nullptr;
    QScrollBar* ScrollBarBookIcons = nullptr;
    QScrollBar* ScrollBarLibrary = nullptr;
    QScrollBar* ScrollBarComicPage = nullptr;
    QCheckBox* CheckBoxRightToLeft = nullptr;
    QLabel* LabelBookIcon = nullptr;
    QLabel* LabelMenu = nullptr;
    QLabel* LabelComicPage = nullptr;
    QPushButton* SpeedButtonTheme = nullptr;

    QFrame* Panel2 = nullptr;
    QPushButton* SpeedButtonMainImport = nullptr;
    KeyedListView* ListBoxMain = nullptr;
    QPushButton* SpeedButtonSave = nullptr;
    QPushButton* SpeedButtonToUp = nullptr;
    QPushButton* SpeedButtonToDown = nullptr;
    QPushButton* SpeedButtonDelete = nullptr;
    QPushButton* SpeedButtonDeleteINE = nullptr;
    QPushButton* SpeedButtonCopy = nullptr;
    QPushButton* SpeedButtonMove = nullptr;

    QFrame* Panel3 = nullptr;
    QPushButton* SpeedButtonFolderImport = nullptr;
    QLineEdit* EditRename = nullptr;
    QPushButton* SpeedButtonRename = nullptr;
    KeyedListView* ListBoxFolderContent = nullptr;
    QPushButton* SpeedButtonCurrSave = nullptr;
    QPushButton* SpeedButtonCurrUp = nullptr;
    QPushButton* SpeedButtonCurrDown = nullptr;
    QPushButton* SpeedButtonCurrDelete = nullptr;
    QPushButton* SpeedButtonCurrMove = nullptr;
    QPushButton* SpeedButtonCurrCopy = nullptr;
    QPushButton* SpeedButtonCurrDeleteINE = nullptr;

protected:
    void resizeEvent(QResizeEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    // Another window took the focus (a click outside, the theme editor): the window closes
    // only when that loses no change; lists changed and not saved stay on show, to be saved
    // or left.
    void Deactivated() override;

private:
    // Builds the controls and their layout (FormFolderLayout.cpp).
    void BuildControls();
    void ShowLists();
    void ConnectControls();
    // The "Rename" edit shows the current list's name, and takes typing only when there is one.
    void ShowCurrentListName(const QString& name);

    EditorSpeeds speeds_;
    LibraryLists lists_;
};
