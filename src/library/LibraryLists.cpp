#include "library/LibraryLists.h"

#include "library/BookList.h"
#include "library/ListNames.h"

#include <QFile>
#include <QFileInfo>

namespace {

bool FileExists(const QString& path) {
    return QFileInfo(path).isFile();
}

// A picked file name that holds a line break would become two entries of the list file.
bool FitsOnOneLine(const QString& path) {
    return !path.contains(u'\n') && !path.contains(u'\r');
}

// "main" and "favorites" in any letter case name the built-in lists' files: a line of the main
// list that reads so is never a user list here, or opening it would show the main list as a
// user list and its save would write main.bks with a user list's header and lines.
bool IsUserListName(const QString& line) {
    return !IsBookEntry(line) && !IsMainListName(line) && !IsFavoritesListName(line);
}

bool HasRow(const QStringListModel& list, int row) {
    return row >= 0 && row < list.rowCount();
}

QString LineAt(const QStringListModel& list, int row) {
    return list.data(list.index(row, 0), Qt::DisplayRole).toString();
}

void Append(QStringListModel& list, const QString& line) {
    const int row = list.rowCount();
    list.insertRows(row, 1);
    list.setData(list.index(row, 0), line);
}

void AddUnlessPresent(QStringListModel& list, const QString& entry) {
    if (!list.stringList().contains(entry)) Append(list, entry);
}

int ExchangeRows(QStringListModel& list, int row, int step) {
    const int other = row + step;
    if (!HasRow(list, row) || !HasRow(list, other)) return -1;
    // The row goes before `destination` as the rows stand before the move.
    const int destination = step < 0 ? other : other + 1;
    list.moveRows({}, row, 1, {}, destination);
    return other;
}

// Drops, from the last line up, each line `missing` says is gone.
template <typename Missing> void DropLines(QStringListModel& list, Missing missing) {
    for (int row = list.rowCount() - 1; row >= 0; --row)
        if (missing(LineAt(list, row))) list.removeRows(row, 1);
}

} // namespace

void LibraryLists::Fail(const QString& message) const {
    if (onFailure) onFailure(message);
}

void LibraryLists::SetCurrentList(const QString& name) {
    currentList_ = name;
    if (onCurrentListChanged) onCurrentListChanged(name);
}

std::optional<QStringList> LibraryLists::ReadList(const QString& name) {
    const std::optional<QString> path = ListFilePath(ListFileOfName(name));
    if (!path || !FileExists(*path)) return std::nullopt;
    Result<QStringList> lines = ReadBookList(*path);
    if (lines) return std::move(*lines);
    WarnFailure(QStringLiteral("Cannot read a list"), lines.error());
    Fail(QStringLiteral("The list could not be read.\n") + lines.error().reason);
    return std::nullopt;
}

bool LibraryLists::WriteList(const QString& listFile, const QStringList& lines) {
    const std::optional<QString> path = ListFilePath(listFile);
    const Result<void> written =
        path ? WriteBookList(*path, lines)
             : Failure{listFile + QStringLiteral(": not a list of the library")};
    if (written) return true;
    WarnFailure(QStringLiteral("Cannot save a list"), written.error());
    Fail(QStringLiteral("The list could not be saved.\n") + written.error().reason);
    return false;
}

void LibraryLists::LoadMainList() {
    std::optional<QStringList> lines = ReadList(kMainListName);
    if (!lines) return;
    if (!lines->isEmpty()) lines->removeFirst();
    main_.setStringList(*lines);
    savedMain_ = *lines;
    QStringList names;
    for (const QString& line : std::as_const(*lines))
        if (IsUserListName(line)) names.append(line);
    folders_.setStringList(names);
}

void LibraryLists::OpenList(const std::optional<QString>& name) {
    SetCurrentList({});
    content_.setStringList({});
    savedContent_.clear();
    if (!name || !IsUserListName(*name)) return;
    std::optional<QStringList> lines = ReadList(*name);
    if (!lines) return;
    if (!lines->isEmpty()) lines->removeFirst();
    content_.setStringList(*lines);
    savedContent_ = *lines;
    SetCurrentList(*name);
}

std::optional<int> LibraryLists::OpenListOfMainEntry(int row) {
    if (!HasRow(main_, row)) return std::nullopt;
    const QString entry = LineAt(main_, row);
    if (IsBookEntry(entry)) return std::nullopt;
    const int folder = static_cast<int>(FolderNames().indexOf(entry));
    OpenList(folder >= 0 ? std::optional(entry) : std::nullopt);
    return folder;
}

void LibraryLists::Add(ListSide side, const QString& entry) {
    AddUnlessPresent(List(side), entry);
}

bool LibraryLists::WriteSide(ListSide side) {
    const QStringList lines = Lines(side);
    // A list file's first line is its header: the list its first tile leads to.
    const bool written =
        side == ListSide::Main
            ? WriteList(kMainListFile, QStringList{kFavoritesListName} + lines)
            : WriteList(ListFileOfName(currentList_), QStringList{kMainListName} + lines);
    if (written) SavedLines(side) = lines;
    return written;
}

bool LibraryLists::Save(ListSide side) {
    if (side == ListSide::Open && HasCurrentList() && !WriteSide(ListSide::Open)) return false;
    return WriteSide(ListSide::Main);
}

bool LibraryLists::HasUnsavedChanges() const {
    return MainLines() != savedMain_ || (HasCurrentList() && ContentLines() != savedContent_);
}

bool LibraryLists::NameIsFree(const QString& name, const QString& except) const {
    for (const QStringList& lines : {FolderNames(), MainLines()}) {
        for (const QString& line : lines) {
            if (!except.isEmpty() && line == except) continue;
            if (SameTrimmedIgnoringCase(line, name)) return false;
        }
    }
    return true;
}

bool LibraryLists::Create(const QString& typed) {
    const QString name = TrimEntry(typed);
    if (!IsUsableListName(name) || !NameIsFree(name)) return false;
    // The new list's file comes first: when it cannot be written nothing else changes.
    if (!WriteList(ListFileOfName(name), {kMainListName})) return false;
    Append(main_, name);
    if (!Save(ListSide::Main)) {
        // Nothing was made: the line goes again, and so does the file, which no list names.
        main_.removeRows(main_.rowCount() - 1, 1);
        if (const std::optional<QString> path = ListFilePath(ListFileOfName(name)))
            if (QFile file(*path); !file.remove())
                WarnFailure(QStringLiteral("Cannot remove the unnamed list file ") + *path,
                            Failure{file.errorString()});
        return false;
    }
    SetCurrentList({});
    content_.setStringList({});
    Append(folders_, name);
    OpenList(name);
    return true;
}

LibraryLists::RenameResult LibraryLists::Rename(const QString& typed) {
    if (!HasCurrentList()) return RenameResult::NotDone;
    const QString oldName = currentList_;
    const QString newName = TrimEntry(typed);
    const std::optional<QString> newPath = ListFilePath(ListFileOfName(newName));
    // Another list's file is never overwritten.
    if (newName == oldName || !IsUsableListName(newName) || !NameIsFree(newName, oldName) ||
        !newPath || QFileInfo::exists(*newPath))
        return RenameResult::Refused;
    // Changes not yet saved are saved under the old name first: a save that fails then leaves
    // everything as it was, and the renamed file holds them.
    if (HasUnsavedChanges() && !Save(ListSide::Open)) return RenameResult::NotDone;
    if (const Result<void> renamed = RenameFiles(oldName, newName); !renamed) {
        WarnFailure(QStringLiteral("Cannot rename the list ") + oldName, renamed.error());
        Fail(QStringLiteral("The list could not be renamed.\n") + renamed.error().reason);
        return RenameResult::NotDone;
    }
    LoadMainList();
    SetCurrentList(newName);
    return RenameResult::Renamed;
}

// The list's file takes the new name before the main list names it, and the old one back
// when the main list cannot be written, so the main list never names a list without a file.
Result<void> LibraryLists::RenameFiles(const QString& oldName, const QString& newName) {
    const std::optional<QString> mainPath = ListFilePath(kMainListFile);
    const std::optional<QString> oldPath = ListFilePath(ListFileOfName(oldName));
    const std::optional<QString> newPath = ListFilePath(ListFileOfName(newName));
    if (!mainPath || !oldPath || !newPath)
        return Failure{QStringLiteral("no file of the Library folder for ") + newName};
    Result<QStringList> mainLines = ReadBookList(*mainPath);
    if (!mainLines) return mainLines.error();
    // Line 1 is the header, never a list of the user's.
    const qsizetype line = mainLines->indexOf(oldName, 1);
    if (line < 0) return Failure{*mainPath + QStringLiteral(": no line names ") + oldName};
    (*mainLines)[line] = newName;
    if (Result<void> moved = renameFile(*oldPath, *newPath); !moved) return moved;
    const Result<void> written = WriteBookList(*mainPath, *mainLines);
    if (written) return {};
    if (const Result<void> back = renameFile(*newPath, *oldPath); !back)
        return Failure{written.error().reason + QStringLiteral("\nThe list's file is now ") +
                       *newPath + QStringLiteral(" (") + back.error().reason + u')'};
    return written;
}

Result<void> RenameListFile(const QString& from, const QString& to) {
    QFile file(from);
    if (file.rename(to)) return {};
    return Failure{from + QStringLiteral(" -> ") + to + QStringLiteral(": ") + file.errorString()};
}

void LibraryLists::Dissolve(const QString& name) {
    SetCurrentList({});
    content_.setStringList({});
    // A built-in name's line goes without taking the built-in list's books along.
    if (std::optional<QStringList> lines = IsUserListName(name) ? ReadList(name) : std::nullopt) {
        for (qsizetype i = 1; i < lines->size(); ++i)
            Add(ListSide::Main, lines->at(i));
    }
    if (const qsizetype row = FolderNames().indexOf(name); row >= 0)
        folders_.removeRows(static_cast<int>(row), 1);
}

bool LibraryLists::Delete(ListSide side, int row) {
    QStringListModel& list = List(side);
    if (!HasList(side) || !HasRow(list, row)) return false;
    const QString entry = LineAt(list, row);
    if (side == ListSide::Main && !IsBookEntry(entry)) Dissolve(entry);
    // A book leaving a user list stays in the main list.
    if (side == ListSide::Open) Add(ListSide::Main, entry);
    list.removeRows(row, 1);
    Save(side);
    return true;
}

bool LibraryLists::Copy(ListSide from, int row) {
    const QStringListModel& list = List(from);
    if (!HasCurrentList() || !HasRow(list, row)) return false;
    const QString entry = LineAt(list, row);
    const ListSide to = from == ListSide::Main ? ListSide::Open : ListSide::Main;
    // A list is never moved or copied into a list.
    if (to == ListSide::Open && !IsBookEntry(entry)) return false;
    Add(to, entry);
    return true;
}

bool LibraryLists::Move(ListSide from, int row) {
    if (!Copy(from, row)) return false;
    List(from).removeRows(row, 1);
    return true;
}

int LibraryLists::Exchange(ListSide side, int row, int step) {
    return ExchangeRows(List(side), row, step);
}

void LibraryLists::DropMissing(ListSide side) {
    // The main list's list entries are no files.
    DropLines(List(side), [side](const QString& line) {
        return (side == ListSide::Open || IsBookEntry(line)) && !FileExists(line);
    });
}

void LibraryLists::Import(ListSide side, const QStringList& files) {
    if (!HasList(side)) return;
    for (const QString& file : files)
        if (FitsOnOneLine(file)) Add(side, file);
    Save(side);
}
