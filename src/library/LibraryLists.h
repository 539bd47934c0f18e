#pragma once
// The book lists as the library editor holds and changes them, without its window: the main
// list (less its header), the names of the user lists in it, and the user list open beside it
// (its name and its lines less the header). The window shows the three lists as they are
// here and forwards every button to one operation below.
//
// Lists change here first and reach the Library folder only through the operations that say
// they save. A list file that cannot be read or written is reported through onFailure with
// its file's name and why; the lists here then stay as they were, so they can be saved again.
#include "platform/Result.h"

#include <QString>
#include <QStringList>
#include <QStringListModel>
#include <functional>
#include <optional>

// Renames the file `from` to `to`, never over a file already there; the reason names both.
Result<void> RenameListFile(const QString& from, const QString& to);

// The two lists the editor shows side by side, each with the same editing buttons: the main
// list, and the user list open beside it.
enum class ListSide { Main, Open };

class LibraryLists {
public:
    LibraryLists() = default;
    LibraryLists(const LibraryLists&) = delete;
    LibraryLists& operator=(const LibraryLists&) = delete;

    // The lists, one line a row, for views to show.
    QStringListModel& Main() { return main_; }
    QStringListModel& Folders() { return folders_; }
    QStringListModel& Content() { return content_; }
    QStringList MainLines() const { return main_.stringList(); }
    QStringList FolderNames() const { return folders_.stringList(); }
    QStringList ContentLines() const { return content_.stringList(); }
    QStringList Lines(ListSide side) const { return List(side).stringList(); }

    // The name of the list open beside the main list; empty when none is.
    const QString& CurrentList() const { return currentList_; }
    bool HasCurrentList() const { return !currentList_.isEmpty(); }
    void SetCurrentList(const QString& name);

    // Told whenever the current list's name is set, also to the same or no name.
    std::function<void(const QString& name)> onCurrentListChanged;
    // Told what could not be read or written, and why.
    std::function<void(const QString& message)> onFailure;
    // How a list's file takes another name; tests put a failing step in its place.
    std::function<Result<void>(const QString& from, const QString& to)> renameFile = RenameListFile;

    // The main list from "library/main.bks" (header dropped) and the list names among its
    // entries; nothing changes when the file is missing.
    void LoadMainList();
    // Opens the user list `name`: with no name, or when its file is missing, nothing is open.
    void OpenList(const std::optional<QString>& name);
    // Opens the list named by the main list's entry at `row` and answers the row of the name
    // among the list names (-1 when it is not among them, and nothing is open). A book or no
    // entry opens nothing and answers nothing.
    std::optional<int> OpenListOfMainEntry(int row);

    // Append unless an equal line (case-sensitive) is already there.
    void Add(ListSide side, const QString& entry);
    // Write the lists with their headers: the main list alone, or the open list and then the
    // main list (which a user list's deletes and imports change too). False when a file could
    // not be written; a failed open list then leaves the main list unwritten too.
    bool Save(ListSide side);
    // Whether the main list or the open list differs from what was last read from or written
    // to its file: a change that only a save would keep.
    bool HasUnsavedChanges() const;

    // "Create Folder": the trimmed name, when it is a usable name no list or entry has
    // (without regard to case), becomes a new list: its one-line file first, then an entry
    // at the end of the main list, open beside it; the main list is saved. False when
    // nothing was made: a main list that cannot be saved takes the new file away again.
    bool Create(const QString& typed);
    enum class RenameResult { Renamed, Refused, NotDone };
    // "Rename": the current list takes the trimmed name, its file is renamed and the main
    // list's line with it; changes not yet saved are saved first. Refused for its own name,
    // an unusable name or another list's (also a file already there); NotDone without a
    // current list or when a file step failed, which leaves everything under the old name
    // and is reported with its reason (also when the file could not take its old name back).
    RenameResult Rename(const QString& typed);
    // Merges the user list `name` into the end of the main list and forgets the name; the
    // list's file stays on disk. Nothing is open afterwards.
    void Dissolve(const QString& name);

    // The editing buttons of either side, on the line at `row` (-1: none). Each says whether
    // it changed anything; only the deletes and imports save. The open side's buttons do
    // nothing while no list is open.
    //
    // Delete: a main list's list entry is dissolved first; a book leaving the open list
    // stays in the main list. Saves the side.
    bool Delete(ListSide side, int row);
    // Copy or move the line to the other side; only books go into the open list.
    bool Copy(ListSide from, int row);
    bool Move(ListSide from, int row);
    // Exchanges the line at `row` with its neighbour `step` rows away; the line's new row,
    // or -1 when there is no such neighbour.
    int Exchange(ListSide side, int row, int step);
    // Drops the books whose file is missing (the main list keeps its list entries); saves
    // nothing.
    void DropMissing(ListSide side);
    // Adds the picked files (a name holding a line break is no line of a list) and saves.
    void Import(ListSide side, const QStringList& files);

private:
    QStringListModel& List(ListSide side) { return side == ListSide::Main ? main_ : content_; }
    const QStringListModel& List(ListSide side) const {
        return side == ListSide::Main ? main_ : content_;
    }
    // Whether the side has a list to show: the main list always, the other while one is open.
    bool HasList(ListSide side) const { return side == ListSide::Main || HasCurrentList(); }
    // Writes the side's list with its header and takes its lines as saved.
    bool WriteSide(ListSide side);
    QStringList& SavedLines(ListSide side) {
        return side == ListSide::Main ? savedMain_ : savedContent_;
    }
    std::optional<QStringList> ReadList(const QString& name);
    bool WriteList(const QString& listFile, const QStringList& lines);
    void Fail(const QString& message) const;
    // Whether name (trimmed) may become a list's name beside the lists here; `except` is a
    // list name left out of the duplicate test.
    bool NameIsFree(const QString& name, const QString& except = {}) const;
    Result<void> RenameFiles(const QString& oldName, const QString& newName);

    QStringListModel main_;
    QStringListModel folders_;
    QStringListModel content_;
    QString currentList_;
    // The lines of the main list and of the open list as their files hold them, as far as
    // this editor read or wrote them.
    QStringList savedMain_;
    QStringList savedContent_;
};
