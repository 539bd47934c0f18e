#include "library/FormFolder.h"

#include "library/BookList.h"
#include "library/ListNames.h"
#include "platform/ComicFiles.h"
#include "platform/Dialogs.h"

#include <QCloseEvent>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QResizeEvent>
#include <QScrollBar>
#include <cmath>
#include <utility>

namespace {

const QString kComicFilter = ComicDialogFilter(QStringLiteral("Comic Files"));
const QString kOpenTitle = QStringLiteral("Open");

QStringList Items(const QListWidget* list) {
    QStringList items;
    items.reserve(list->count());
    for (int i = 0; i < list->count(); ++i)
        items.append(list->item(i)->text());
    return items;
}

void SetItems(QListWidget* list, const QStringList& items) {
    list->clear();
    list->addItems(items);
}

// The first item whose text equals text exactly, or -1.
int IndexOf(const QListWidget* list, const QString& text) {
    for (int i = 0; i < list->count(); ++i)
        if (list->item(i)->text() == text) return i;
    return -1;
}

void AddUnlessPresent(QListWidget* list, const QString& entry) {
    if (IndexOf(list, entry) < 0) list->addItem(entry);
}

// The current item's text, or nothing when no item is current.
std::optional<QString> CurrentText(const QListWidget* list) {
    const QListWidgetItem* item = list->currentItem();
    if (!item) return std::nullopt;
    return item->text();
}

// Removes the current item and leaves none current, so that a second press of the same
// button cannot take the neighbour by surprise.
void RemoveCurrent(QListWidget* list) {
    delete list->takeItem(list->currentRow());
    list->setCurrentRow(-1);
}

// Exchanges the current item with its neighbour `step` rows away, when there is one; the
// current index follows the item.
void ExchangeCurrent(QListWidget* list, int step) {
    const int row = list->currentRow();
    const int other = row + step;
    if (row < 0 || other < 0 || other >= list->count()) return;
    QListWidgetItem* item = list->takeItem(row);
    list->insertItem(other, item);
    list->setCurrentRow(other);
}

bool FileExists(const QString& path) {
    return QFileInfo(path).isFile();
}

// A picked file name that holds a line break would become two entries of the list file.
bool FitsOnOneLine(const QString& path) {
    return !path.contains(u'\n') && !path.contains(u'\r');
}

// The whole part of a speed, as far as the bar reaches.
int BarPosition(double speed, const QScrollBar* bar) {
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
    BuildControls();
    ConnectControls();
    SetCurrentList({});
}

void TFormFolder::ConnectControls() {
    auto keys = new ListNameKeyFilter(this);
    EditFolder->installEventFilter(keys);
    EditRename->installEventFilter(keys);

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

    connect(ListBoxFolders, &QListWidget::itemClicked, this, [this] { OpenCurrentList(); });
    connect(ListBoxMain, &QListWidget::itemClicked, this, [this] { ListBoxMainClick(); });

    connect(ScrollBarBookIcons, &QScrollBar::valueChanged, this,
            [this] { ScrollBarBookIconsChange(); });
    connect(ScrollBarLibrary, &QScrollBar::valueChanged, this,
            [this] { ScrollBarLibraryChange(); });
    connect(ScrollBarComicPage, &QScrollBar::valueChanged, this,
            [this] { ScrollBarComicPageChange(); });
}

void TFormFolder::ShowEditor() {
    LoadMainList();
    ScrollBarLibrary->setValue(BarPosition(speeds_.menuSpeed, ScrollBarLibrary));
    ScrollBarBookIcons->setValue(BarPosition(speeds_.bookIconSpeed, ScrollBarBookIcons));
    ScrollBarComicPage->setValue(BarPosition(speeds_.comicBookMenuSpeed, ScrollBarComicPage));
    ShowPosition(LabelMenu, ScrollBarLibrary);
    ShowPosition(LabelBookIcon, ScrollBarBookIcons);
    ShowPosition(LabelComicPage, ScrollBarComicPage);
    ShowInFront();
}

std::optional<QStringList> TFormFolder::ReadList(const QString& name, bool reportFailure) const {
    const std::optional<QString> path = ListFilePath(ListFileOfName(name));
    if (!path || !FileExists(*path)) return std::nullopt;
    QString error;
    std::optional<QStringList> lines = ReadBookList(*path, &error);
    if (!lines && reportFailure)
        AppDialogs().ShowMessage(QStringLiteral("The list could not be read.\n") + error);
    return lines;
}

bool TFormFolder::WriteList(const QString& listFile, const QStringList& lines) {
    const std::optional<QString> path = ListFilePath(listFile);
    QString error = listFile + QStringLiteral(": not a list of the library");
    if (path && WriteBookList(*path, lines, &error)) return true;
    AppDialogs().ShowMessage(QStringLiteral("The list could not be saved.\n") + error);
    return false;
}

void TFormFolder::LoadMainList() {
    std::optional<QStringList> lines = ReadList(kMainListName, true);
    if (!lines) return;
    if (!lines->isEmpty()) lines->removeFirst();
    SetItems(ListBoxMain, *lines);
    ListBoxFolders->clear();
    for (const QString& line : std::as_const(*lines))
        if (!IsBookEntry(line)) ListBoxFolders->addItem(line);
}

void TFormFolder::SetCurrentList(const QString& name) {
    currentList_ = name;
    EditRename->setText(name);
}

void TFormFolder::OpenCurrentList() {
    SetCurrentList({});
    ListBoxFolderContent->clear();
    const std::optional<QString> name = CurrentText(ListBoxFolders);
    if (!name) return;
    std::optional<QStringList> lines = ReadList(*name, true);
    if (!lines) return;
    if (!lines->isEmpty()) lines->removeFirst();
    SetItems(ListBoxFolderContent, *lines);
    SetCurrentList(*name);
}

void TFormFolder::AddToMainList(const QString& entry) {
    AddUnlessPresent(ListBoxMain, entry);
}

void TFormFolder::AddToCurrentList(const QString& entry) {
    AddUnlessPresent(ListBoxFolderContent, entry);
}

bool TFormFolder::SaveMainList() {
    return WriteList(kMainListFile, QStringList{kFavoritesListName} + Items(ListBoxMain));
}

bool TFormFolder::SaveCurrentList() {
    if (!currentList_.isEmpty() &&
        !WriteList(ListFileOfName(currentList_),
                   QStringList{kMainListName} + Items(ListBoxFolderContent)))
        return false;
    return SaveMainList();
}

void TFormFolder::DissolveList(const QString& name) {
    SetCurrentList({});
    ListBoxFolderContent->clear();
    if (std::optional<QStringList> lines = ReadList(name, true)) {
        for (qsizetype i = 1; i < lines->size(); ++i)
            AddToMainList(lines->at(i));
    }
    delete ListBoxFolders->takeItem(IndexOf(ListBoxFolders, name));
}

void TFormFolder::ListBoxMainClick() {
    const std::optional<QString> entry = CurrentText(ListBoxMain);
    if (!entry || IsBookEntry(*entry)) return;
    ListBoxFolders->setCurrentRow(IndexOf(ListBoxFolders, *entry));
    OpenCurrentList();
}

void TFormFolder::SpeedButtonMainImportClick() {
    const QStringList files = AppDialogs().OpenFiles(kOpenTitle, kComicFilter, true);
    if (files.isEmpty()) return;
    for (const QString& file : files)
        if (FitsOnOneLine(file)) AddToMainList(file);
    SaveMainList();
}

void TFormFolder::SpeedButtonToUpClick() {
    ExchangeCurrent(ListBoxMain, -1);
}

void TFormFolder::SpeedButtonToDownClick() {
    ExchangeCurrent(ListBoxMain, +1);
}

void TFormFolder::SpeedButtonDeleteClick() {
    const std::optional<QString> entry = CurrentText(ListBoxMain);
    if (!entry) return;
    if (!IsBookEntry(*entry)) DissolveList(*entry);
    RemoveCurrent(ListBoxMain);
    SaveMainList();
}

void TFormFolder::SpeedButtonDeleteINEClick() {
    for (int i = ListBoxMain->count() - 1; i >= 0; --i) {
        const QString entry = ListBoxMain->item(i)->text();
        if (IsBookEntry(entry) && !FileExists(entry)) delete ListBoxMain->takeItem(i);
    }
}

void TFormFolder::SpeedButtonCopyClick() {
    const std::optional<QString> entry = CurrentText(ListBoxMain);
    if (currentList_.isEmpty() || !entry || !IsBookEntry(*entry)) return;
    AddToCurrentList(*entry);
}

void TFormFolder::SpeedButtonMoveClick() {
    const std::optional<QString> entry = CurrentText(ListBoxMain);
    if (currentList_.isEmpty() || !entry || !IsBookEntry(*entry)) return;
    AddToCurrentList(*entry);
    RemoveCurrent(ListBoxMain);
}

bool TFormFolder::NameIsFree(const QString& name, const QString& except) const {
    for (const QListWidget* list : {ListBoxFolders, ListBoxMain}) {
        for (const QString& item : Items(list)) {
            if (!except.isEmpty() && item == except) continue;
            if (SameTrimmedIgnoringCase(item, name)) return false;
        }
    }
    return true;
}

void TFormFolder::SpeedButtonAddFolderClick() {
    const QString name = TrimEntry(EditFolder->text());
    if (!IsUsableListName(name) || !NameIsFree(name)) return;
    CreateList(name);
}

void TFormFolder::CreateList(const QString& name) {
    // The new list's file comes first: when it cannot be written nothing else changes.
    if (!WriteList(ListFileOfName(name), {kMainListName})) return;
    SetCurrentList({});
    ListBoxFolderContent->clear();
    ListBoxFolders->addItem(name);
    ListBoxMain->addItem(name);
    ListBoxMain->setCurrentRow(ListBoxMain->count() - 1);
    ListBoxMainClick();
    SaveMainList();
}

void TFormFolder::SpeedButtonRenameClick() {
    if (currentList_.isEmpty()) return;
    const QString oldName = currentList_;
    const QString newName = TrimEntry(EditRename->text());
    const std::optional<QString> mainPath = ListFilePath(kMainListFile);
    const std::optional<QString> oldPath = ListFilePath(ListFileOfName(oldName));
    const std::optional<QString> newPath = ListFilePath(ListFileOfName(newName));
    // A refused name gives way to the list's own, so the edit never shows a name the list
    // does not have. Another list's file is never overwritten.
    if (newName == oldName || !IsUsableListName(newName) || !NameIsFree(newName, oldName) ||
        !newPath || QFileInfo::exists(*newPath)) {
        EditRename->setText(oldName);
        return;
    }
    if (!mainPath || !oldPath || !FileExists(*mainPath)) return;
    QString error;
    std::optional<QStringList> mainLines = ReadBookList(*mainPath, &error);
    if (!mainLines) {
        AppDialogs().ShowMessage(QStringLiteral("The list could not be read.\n") + error);
        return;
    }
    // Line 1 is the header, never a list of the user's.
    const qsizetype line = mainLines->indexOf(oldName, 1);
    if (line < 0) return;
    (*mainLines)[line] = newName;

    // The file is renamed before the main list names it, and renamed back when the main list
    // cannot be written, so the main list never names a list that has no file.
    if (!QFile::rename(*oldPath, *newPath)) {
        AppDialogs().ShowMessage(
            QStringLiteral("The list could not be renamed.\n%1\n%2").arg(*oldPath, *newPath));
        return;
    }
    if (!WriteList(kMainListFile, *mainLines)) {
        QFile::rename(*newPath, *oldPath);
        return;
    }
    LoadMainList();
    SetCurrentList(newName);
    SaveCurrentList();
}

void TFormFolder::SpeedButtonFolderImportClick() {
    if (currentList_.isEmpty()) return;
    const QStringList files = AppDialogs().OpenFiles(kOpenTitle, kComicFilter, true);
    if (files.isEmpty()) return;
    for (const QString& file : files)
        if (FitsOnOneLine(file)) AddToCurrentList(file);
    SaveCurrentList();
}

void TFormFolder::SpeedButtonCurrUpClick() {
    ExchangeCurrent(ListBoxFolderContent, -1);
}

void TFormFolder::SpeedButtonCurrDownClick() {
    ExchangeCurrent(ListBoxFolderContent, +1);
}

void TFormFolder::SpeedButtonCurrDeleteClick() {
    const std::optional<QString> entry = CurrentText(ListBoxFolderContent);
    if (!entry) return;
    // A book leaving a user list stays in the main list.
    AddToMainList(*entry);
    RemoveCurrent(ListBoxFolderContent);
    SaveCurrentList();
}

void TFormFolder::SpeedButtonCurrCopyClick() {
    const std::optional<QString> entry = CurrentText(ListBoxFolderContent);
    if (currentList_.isEmpty() || !entry) return;
    AddToMainList(*entry);
}

void TFormFolder::SpeedButtonCurrMoveClick() {
    const std::optional<QString> entry = CurrentText(ListBoxFolderContent);
    if (currentList_.isEmpty() || !entry) return;
    AddToMainList(*entry);
    RemoveCurrent(ListBoxFolderContent);
}

void TFormFolder::SpeedButtonCurrDeleteINEClick() {
    for (int i = ListBoxFolderContent->count() - 1; i >= 0; --i)
        if (!FileExists(ListBoxFolderContent->item(i)->text()))
            delete ListBoxFolderContent->takeItem(i);
}

void TFormFolder::ScrollBarBookIconsChange() {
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

void TFormFolder::SpeedButtonThemeClick() {
    if (onChangeTheme) onChangeTheme(this);
}

void TFormFolder::resizeEvent(QResizeEvent* event) {
    EditorWindow::resizeEvent(event);
    // The two lists share the width evenly; the left one takes the odd pixel's loss.
    Panel2->setFixedWidth(event->size().width() / 2);
}

void TFormFolder::closeEvent(QCloseEvent* event) {
    const bool wasShown = isVisible();
    EditorWindow::closeEvent(event);
    if (wasShown && event->isAccepted() && onClose) onClose(this);
}
