#pragma once
// The library editor ("Edit"): the main list on the left, one user list on the right, the
// user lists above them; it creates, renames, opens and dissolves lists, imports archives,
// copies, moves, reorders and deletes entries, drops entries whose files are gone, and sets
// the three animation speeds. Made once at start and kept hidden until ShowEditor.
//
// Lists change on screen first and reach the Library folder only through the buttons that
// save (each handler below says whether it does). A list that cannot be written is reported
// with its file's name and stays on screen as it was, so it can be saved again.
#include "library/EditorSpeeds.h"
#include "platform/EditorWindow.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

class QFrame;
class QLabel;
class QLineEdit;
class QListWidget;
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

    // The left lists from "library/main.bks" (header dropped); nothing changes when the file
    // is missing.
    void LoadMainList();
    // The name of the list on the right, empty when none is open.
    const QString& CurrentList() const { return currentList_; }
    void SetCurrentList(const QString& name);
    // Opens the user list chosen in ListBoxFolders on the right; with none chosen, or when
    // its file is missing, the right half is left empty with no current list.
    void OpenCurrentList();
    // Append unless an equal item (case-sensitive) is already there.
    void AddToMainList(const QString& entry);
    void AddToCurrentList(const QString& entry);
    // Write the lists with their headers. False, after a message, when the file could not be
    // written; SaveCurrentList then leaves the main list unwritten too.
    bool SaveMainList();
    bool SaveCurrentList();
    // Merges the user list `name` into the end of the main list and forgets the name; the
    // list's file stays on disk.
    void DissolveList(const QString& name);

    // Handlers, one per control.
    void ListBoxMainClick();
    void SpeedButtonMainImportClick();
    void SpeedButtonSaveClick() { SaveMainList(); }
    void SpeedButtonToUpClick();
    void SpeedButtonToDownClick();
    void SpeedButtonDeleteClick();
    void SpeedButtonDeleteINEClick();
    void SpeedButtonCopyClick();
    void SpeedButtonMoveClick();
    void SpeedButtonAddFolderClick();
    void SpeedButtonRenameClick();
    void SpeedButtonFolderImportClick();
    void SpeedButtonCurrSaveClick() { SaveCurrentList(); }
    void SpeedButtonCurrUpClick();
    void SpeedButtonCurrDownClick();
    void SpeedButtonCurrDeleteClick();
    void SpeedButtonCurrCopyClick();
    void SpeedButtonCurrMoveClick();
    void SpeedButtonCurrDeleteINEClick();
    void ScrollBarBookIconsChange();
    void ScrollBarLibraryChange();
    void ScrollBarComicPageChange();
    void SpeedButtonThemeClick();

    // Raised when the window closes (also when it loses the focus): the shelves reload.
    TonFormNotify onClose;
    // "Change Theme": show the theme editor and refresh its previews.
    TonFormNotify onChangeTheme;

    QLineEdit* EditFolder = nullptr;
    QPushButton* SpeedButtonAddFolder = nullptr;
    QListWidget* ListBoxFolders = nullptr;
    QFrame* Panel1 = nullptr;
    QScrollBar* ScrollBarBookIcons = nullptr;
    QScrollBar* ScrollBarLibrary = nullptr;
    QScrollBar* ScrollBarComicPage = nullptr;
    QLabel* LabelBookIcon = nullptr;
    QLabel* LabelMenu = nullptr;
    QLabel* LabelComicPage = nullptr;
    QPushButton* SpeedButtonTheme = nullptr;

    QFrame* Panel2 = nullptr;
    QPushButton* SpeedButtonMainImport = nullptr;
    QListWidget* ListBoxMain = nullptr;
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
    QListWidget* ListBoxFolderContent = nullptr;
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

private:
    // Builds the controls and their layout (FormFolderLayout.cpp).
    void BuildControls();
    void ConnectControls();

    // Whether name (trimmed) may become a new list's name beside the lists on screen; `except`
    // is a list name left out of the duplicate test.
    bool NameIsFree(const QString& name, const QString& except = {}) const;
    // Reads a list file by its list name; nothing when it is missing or has no safe path.
    std::optional<QStringList> ReadList(const QString& name, bool reportFailure) const;
    bool WriteList(const QString& listFile, const QStringList& lines);
    void CreateList(const QString& name);

    EditorSpeeds speeds_;
    QString currentList_;
};
