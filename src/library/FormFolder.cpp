/*
 * The library editor window, which sets the list views on the models that lists_ keeps and hands
 * every button to a handler acting on the current row of the main list or of the open list. The
 * speed bars and the right-to-left box write straight into the application's values through
 * speeds_. ShowEditor loads the main list and copies those values into the bars before showing the
 * window. Buttons that take a line out clear the current mark; buttons that move a line carry the
 * mark along with it.
 */
#include "library/FormFolder.h"

#include "library/ListNames.h"
#include "platform/ComicFiles.h"
#include "platform/Dialogs.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QResizeEvent>
#include <QScrollBar>
#include <cmath>

namespace {

const QString kComicFilter = ComicDialogFilter(QStringLiteral("Comic Files"));
const QString kOpenTitle = QStringLiteral("Open");

// The row of the list's current line (the one with the focus mark), or -1.
int CurrentRow(const QListView* list) {
    const QModelIndex index = list->currentIndex();
    return index.isValid() ? index.row() : -1;
}

// The line at row becomes current and the only one selected, so that no line left highlighted
// from before suggests that a button acts on several. -1 leaves no line current or selected.
void SetCurrentRow(QListView* list, int row) {
    // model()->index(-1, 0) is an invalid index, and ClearAndSelect with it clears the selection
    // as well as the current line. The view needs its model (and so its selection model) set
    // before this runs.
    list->selectionModel()->setCurrentIndex(list->model()->index(row, 0),
                                            QItemSelectionModel::ClearAndSelect);
}

// After a line left the list no line is current, so that a second press of the same button
// cannot take the neighbour by surprise.
void ClearCurrent(QListView* list) {
    SetCurrentRow(list, -1);
}

// The whole part of a speed, as far as the bar reaches.
int BarPosition(double speed, const QScrollBar* bar) {
    // Only the whole part counts: on a bar from 0 to 5, 3.7 gives 3, -0.5 gives 0, 9.0 gives 5,
    // and NaN fails the first test and gives 0.
    const double whole = std::trunc(speed);
    if (!(whole > bar->minimum())) return bar->minimum(); // NaN included
    if (whole > bar->maximum()) return bar->maximum();
    return static_cast<int>(whole);
}

void ShowPosition(QLabel* label, const QScrollBar* bar) {
    label->setText(QString::number(bar->value()));
}

} // namespace

TFormFolder::TFormFolder(EditorSpeeds speeds, QWidget* parent)
    : EditorWindow(QStringLiteral("Edit"), parent), speeds_(speeds) {
    setObjectName(QStringLiteral("FormFolder"));
    // ShowLists must follow BuildControls and come before ConnectControls: the views need their
    // models before any current row is set, and the callbacks of lists_ need to be in place before
    // the first list is chosen.
    BuildControls();
    ShowLists();
    ConnectControls();
    // Runs after the callbacks are set, so any report of the empty current list reaches the rename
    // edit.
    lists_.SetCurrentList({});
}

void TFormFolder::ShowLists() {
    ListBoxFolders->setModel(&lists_.Folders());
    ListBoxMain->setModel(&lists_.Main());
    ListBoxFolderContent->setModel(&lists_.Content());
    lists_.onCurrentListChanged = [this](const QString& name) { ShowCurrentListName(name); };
    lists_.onFailure = [](const QString& message) { AppDialogs().ShowMessage(message); };
}

void TFormFolder::ConnectControls() {
    // One filter, owned by the window, serves both name edits.
    auto keys = new ListNameKeyFilter(this);
    EditFolder->installEventFilter(keys);
    EditRename->installEventFilter(keys);

    // Connecting with the window as context ends each connection when the window goes.
    auto onClick = [this](QPushButton* button, void (TFormFolder::*handler)()) {
        connect(button, &QPushButton::clicked, this, [this, handler] { (this->*handler)(); });
    };
    onClick(SpeedButtonAddFolder, &TFormFolder::SpeedButtonAddFolderClick);
    onClick(SpeedButtonTheme, &TFormFolder::SpeedButtonThemeClick);
    onClick(SpeedButtonMainImport, &TFormFolder::SpeedButtonMainImportClick);
    onClick(SpeedButtonSave, &TFormFolder::SpeedButtonSaveClick);
    onClick(SpeedButtonToUp, &TFormFolder::SpeedButtonToUpClick);
    onClick(SpeedButtonToDown, &TFormFolder::SpeedButtonToDownClick);
    onClick(SpeedButtonDelete, &TFormFolder::SpeedButtonDeleteClick);
    onClick(SpeedButtonDeleteINE, &TFormFolder::SpeedButtonDeleteINEClick);
    onClick(SpeedButtonCopy, &TFormFolder::SpeedButtonCopyClick);
    onClick(SpeedButtonMove, &TFormFolder::SpeedButtonMoveClick);
    onClick(SpeedButtonFolderImport, &TFormFolder::SpeedButtonFolderImportClick);
    onClick(SpeedButtonRename, &TFormFolder::SpeedButtonRenameClick);
    onClick(SpeedButtonCurrSave, &TFormFolder::SpeedButtonCurrSaveClick);
    onClick(SpeedButtonCurrUp, &TFormFolder::SpeedButtonCurrUpClick);
    onClick(SpeedButtonCurrDown, &TFormFolder::SpeedButtonCurrDownClick);
    onClick(SpeedButtonCurrDelete, &TFormFolder::SpeedButtonCurrDeleteClick);
    onClick(SpeedButtonCurrMove, &TFormFolder::SpeedButtonCurrMoveClick);
    onClick(SpeedButtonCurrCopy, &TFormFolder::SpeedButtonCurrCopyClick);
    onClick(SpeedButtonCurrDeleteINE, &TFormFolder::SpeedButtonCurrDeleteINEClick);

    connect(ListBoxFolders, &QListView::clicked, this, [this] { OpenCurrentList(); });
    connect(ListBoxMain, &QListView::clicked, this, [this] { ListBoxMainClick(); });
    // Moving the current line with the keys opens a list just as a click does.
    ListBoxFolders->onCurrentMovedByKey = [this] { OpenCurrentList(); };
    ListBoxMain->onCurrentMovedByKey = [this] { ListBoxMainClick(); };

    // valueChanged also fires when ShowEditor moves a bar, so these handlers write the bar's whole
    // position back into speeds_. A menu speed of 3.7 with its bar at 0 becomes 3 once the editor
    // is shown.
    connect(ScrollBarBookIcons, &QScrollBar::valueChanged, this,
            [this] { ScrollBarBookIconsChange(); });
    connect(ScrollBarLibrary, &QScrollBar::valueChanged, this,
            [this] { ScrollBarLibraryChange(); });
    connect(ScrollBarComicPage, &QScrollBar::valueChanged, this,
            [this] { ScrollBarComicPageChange(); });
    connect(CheckBoxRightToLeft, &QCheckBox::toggled, this,
            [this] { CheckBoxRightToLeftChange(); });
}

void TFormFolder::ShowEditor() {
    lists_.LoadMainList();
    ScrollBarLibrary->setValue(BarPosition(speeds_.menuSpeed, ScrollBarLibrary));
    ScrollBarBookIcons->setValue(BarPosition(speeds_.bookIconSpeed, ScrollBarBookIcons));
    ScrollBarComicPage->setValue(BarPosition(speeds_.comicBookMenuSpeed, ScrollBarComicPage));
    ShowPosition(LabelMenu, ScrollBarLibrary);
    ShowPosition(LabelBookIcon, ScrollBarBookIcons);
    ShowPosition(LabelComicPage, ScrollBarComicPage);
    // toggled fires only when the state changes, and its handler then writes the same value back.
    CheckBoxRightToLeft->setChecked(speeds_.rightToLeft);
    ShowInFront();
}

void TFormFolder::OpenCurrentList() {
    const int row = CurrentRow(ListBoxFolders);
    // The folder view's rows follow FolderNames one to one. With no current line, nullopt is
    // passed.
    lists_.OpenList(row >= 0 ? std::optional(lists_.FolderNames().at(row)) : std::nullopt);
}

void TFormFolder::ListBoxMainClick() {
    // The row answered is that of the opened list in the folder view, which then shows it as
    // current.
    if (const std::optional<int> name = lists_.OpenListOfMainEntry(CurrentRow(ListBoxMain)))
        SetCurrentRow(ListBoxFolders, *name);
}

void TFormFolder::SpeedButtonMainImportClick() {
    const QStringList files = AppDialogs().OpenFiles(kOpenTitle, kComicFilter, true);
    if (!files.isEmpty()) lists_.Import(ListSide::Main, files);
}

void TFormFolder::SpeedButtonToUpClick() {
    // The mark follows the line to the row that Exchange reports; a negative answer leaves the
    // mark where it was.
    if (const int row = lists_.Exchange(ListSide::Main, CurrentRow(ListBoxMain), -1); row >= 0)
        SetCurrentRow(ListBoxMain, row);
}

void TFormFolder::SpeedButtonToDownClick() {
    if (const int row = lists_.Exchange(ListSide::Main, CurrentRow(ListBoxMain), +1); row >= 0)
        SetCurrentRow(ListBoxMain, row);
}

void TFormFolder::SpeedButtonDeleteClick() {
    // The mark is cleared only when a line really left the list.
    if (lists_.Delete(ListSide::Main, CurrentRow(ListBoxMain))) ClearCurrent(ListBoxMain);
}

void TFormFolder::SpeedButtonDeleteINEClick() {
    lists_.DropMissing(ListSide::Main);
}

void TFormFolder::SpeedButtonCopyClick() {
    // A copy leaves the line where it is, so the current mark stays.
    lists_.Copy(ListSide::Main, CurrentRow(ListBoxMain));
}

void TFormFolder::SpeedButtonMoveClick() {
    if (lists_.Move(ListSide::Main, CurrentRow(ListBoxMain))) ClearCurrent(ListBoxMain);
}

void TFormFolder::SpeedButtonAddFolderClick() {
    // A refused name leaves both views as they were.
    if (!lists_.Create(EditFolder->text())) return;
    // The new list stands last in both left lists, chosen and open on the right.
    SetCurrentRow(ListBoxMain, lists_.Main().rowCount() - 1);
    SetCurrentRow(ListBoxFolders, lists_.Folders().rowCount() - 1);
}

void TFormFolder::SpeedButtonRenameClick() {
    // Whatever came of it, a refused name or a failed step included, the edit shows the name
    // the list has now, never one it does not have.
    (void)lists_.Rename(EditRename->text());
    ShowCurrentListName(lists_.CurrentList());
}

void TFormFolder::ShowCurrentListName(const QString& name) {
    EditRename->setText(name);
    // With no list on the right there is nothing to rename, and no name to type.
    EditRename->setReadOnly(name.isEmpty());
}

void TFormFolder::SpeedButtonFolderImportClick() {
    // Checked before the file dialog, so that no files are chosen with nowhere to put them.
    if (!lists_.HasCurrentList()) return;
    const QStringList files = AppDialogs().OpenFiles(kOpenTitle, kComicFilter, true);
    // An empty answer means the dialog was cancelled, and nothing is imported.
    if (!files.isEmpty()) lists_.Import(ListSide::Open, files);
}

void TFormFolder::SpeedButtonCurrUpClick() {
    // The same as the main list's up button, but on the open list.
    if (const int row = lists_.Exchange(ListSide::Open, CurrentRow(ListBoxFolderContent), -1);
        row >= 0)
        SetCurrentRow(ListBoxFolderContent, row);
}

void TFormFolder::SpeedButtonCurrDownClick() {
    if (const int row = lists_.Exchange(ListSide::Open, CurrentRow(ListBoxFolderContent), +1);
        row >= 0)
        SetCurrentRow(ListBoxFolderContent, row);
}

void TFormFolder::SpeedButtonCurrDeleteClick() {
    if (lists_.Delete(ListSide::Open, CurrentRow(ListBoxFolderContent)))
        ClearCurrent(ListBoxFolderContent);
}

void TFormFolder::SpeedButtonCurrCopyClick() {
    lists_.Copy(ListSide::Open, CurrentRow(ListBoxFolderContent));
}

void TFormFolder::SpeedButtonCurrMoveClick() {
    if (lists_.Move(ListSide::Open, CurrentRow(ListBoxFolderContent)))
        ClearCurrent(ListBoxFolderContent);
}

void TFormFolder::SpeedButtonCurrDeleteINEClick() {
    lists_.DropMissing(ListSide::Open);
}

void TFormFolder::ScrollBarBookIconsChange() {
    // Link tiles always take the book tiles' speed, as the bar sets no value of its own for them.
    speeds_.bookIconSpeed = ScrollBarBookIcons->value();
    speeds_.linkIconSpeed = ScrollBarBookIcons->value();
    ShowPosition(LabelBookIcon, ScrollBarBookIcons);
}

void TFormFolder::ScrollBarLibraryChange() {
    speeds_.menuSpeed = ScrollBarLibrary->value();
    ShowPosition(LabelMenu, ScrollBarLibrary);
}

void TFormFolder::ScrollBarComicPageChange() {
    speeds_.comicBookMenuSpeed = ScrollBarComicPage->value();
    ShowPosition(LabelComicPage, ScrollBarComicPage);
}

void TFormFolder::CheckBoxRightToLeftChange() {
    speeds_.rightToLeft = CheckBoxRightToLeft->isChecked();
}

void TFormFolder::SpeedButtonThemeClick() {
    if (onChangeTheme) onChangeTheme(this);
}

void TFormFolder::resizeEvent(QResizeEvent* event) {
    EditorWindow::resizeEvent(event);
    // The two lists share the width evenly; the left one takes the odd pixel's loss.
    Panel2->setFixedWidth(event->size().width() / 2);
}

void TFormFolder::Deactivated() {
    // While the lists hold unsaved changes, the base window's reaction to losing the focus is
    // skipped.
    if (lists_.HasUnsavedChanges()) return;
    EditorWindow::Deactivated();
}

void TFormFolder::closeEvent(QCloseEvent* event) {
    // Visibility is taken before the base handler runs. onClose is told only when a window that
    // was on screen accepts the close.
    const bool wasShown = isVisible();
    EditorWindow::closeEvent(event);
    if (wasShown && event->isAccepted() && onClose) onClose(this);
}
