/*
 * Drives the list editor TFormFolder through its buttons, views and edits, with every list file in
 * a sandboxed Library and dialogs replaced by ScriptedDialogs, which record messages and open
 * requests and answer from openAnswers. The left side shows the main list, main.bks headed
 * "favorites", and the names of the user lists found in it. Opening a name shows that list's books
 * on the right, its file headed "main". Moves, copies, reordering and Delete If not Exist change
 * only the views until a save, while create, delete, rename and import write at once. The speed
 * bars and the right-to-left box write straight into the variables the fixture hands the form.
 */
#include "library/FormFolder.h"

#include "library/BookList.h"
#include "library/ListNames.h"
#include "platform/Dialogs.h"
#include "platform/EditorWindow.h"
#include "support/FileSizeLimit.h"
#include "support/Sandbox.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMouseEvent>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <algorithm>
#include <cmath>
#include <functional>
#include <gtest/gtest.h>
#include <limits>
#include <vector>

namespace {

// The lines a list shows, as its view shows them.
QStringList Items(const QListView* list) {
    QStringList items;
    for (int i = 0; i < list->model()->rowCount(); ++i)
        items << list->model()->index(i, 0).data().toString();
    return items;
}

int Count(const QListView* list) {
    return list->model()->rowCount();
}

// -1 stands for no current row, the value the cases use for "none".
int CurrentRow(const QListView* list) {
    const QModelIndex index = list->currentIndex();
    return index.isValid() ? index.row() : -1;
}

// Makes a row current through the model, without any mouse event.
void SetCurrentRow(QListView* list, int row) {
    list->setCurrentIndex(list->model()->index(row, 0));
}

// The rows the view shows highlighted.
std::vector<int> SelectedRows(const QListView* list) {
    // Sorted so the result equals an expected vector whatever order the selection model reports.
    std::vector<int> rows;
    for (const QModelIndex& index : list->selectionModel()->selectedIndexes())
        rows.push_back(index.row());
    std::sort(rows.begin(), rows.end());
    return rows;
}

void Click(QPushButton* button) {
    QTest::mouseClick(button, Qt::LeftButton);
}

// Clicks the centre of the row's rectangle on the viewport, as a user's click arrives. A failed
// ASSERT here ends only this helper, not the calling case.
void ClickItem(QListView* list, int row, Qt::KeyboardModifiers keys = {}) {
    ASSERT_LT(row, Count(list));
    const QRect rect = list->visualRect(list->model()->index(row, 0));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, keys, rect.center());
}

// The editor on a sandboxed Library folder, with scripted dialogs and its own speeds.
class FormFolderTest : public ::testing::Test {
protected:
    // Installs the scripted dialogs for the whole app, keeps a raw pointer to read what they
    // recorded, and counts each close through onClose.
    FormFolderTest() {
        auto scripted = std::make_unique<ScriptedDialogs>();
        dialogs = scripted.get();
        previousDialogs = SetAppDialogs(std::move(scripted));
        form.onClose = [this](TFormFolder*) { ++closes; };
    }
    // Puts back the dialogs in use before, so no scripted answers outlive the fixture.
    ~FormFolderTest() override { SetAppDialogs(std::move(previousDialogs)); }

    QString ListPath(const QString& name) const {
        return box.Path(QStringLiteral("Library/") + name + QStringLiteral(".bks"));
    }
    void WriteList(const QString& name, const QStringList& lines) const {
        box.Write(QStringLiteral("Library/") + name + QStringLiteral(".bks"),
                  FormatLineFile(lines));
    }
    // A missing or unreadable file reads as the single line "<missing>", so a comparison fails
    // with a visible marker rather than an empty list.
    QStringList ReadList(const QString& name) const {
        return ReadBookList(ListPath(name)).value_or(QStringList{QStringLiteral("<missing>")});
    }
    // File names only, sorted by name, so a comparison catches any file made, removed or renamed.
    QStringList LibraryFiles() const {
        return QDir(box.Path(QStringLiteral("Library"))).entryList(QDir::Files, QDir::Name);
    }
    // The main list and, with a user list "Comics", a book on each side.
    void WriteComicsLibrary() const {
        WriteList(QStringLiteral("main"), {QStringLiteral("favorites"), QStringLiteral("/b/1.cbr"),
                                           QStringLiteral("Comics"), QStringLiteral("/b/2.cbr")});
        WriteList(QStringLiteral("Comics"), {QStringLiteral("main"), QStringLiteral("/b/3.cbr")});
    }
    // Comics is the first row of the list names whenever WriteComicsLibrary set up the Library.
    void OpenComics() {
        ClickItem(form.ListBoxFolders, 0);
        ASSERT_EQ(form.CurrentList(), QStringLiteral("Comics"));
    }

    Sandbox box;
    // The form is handed these variables themselves: a bar moved in the form changes them here,
    // and a value set here is what the next ShowEditor reads.
    double menuSpeed = 1;
    double comicBookMenuSpeed = 1;
    double bookIconSpeed = 5;
    double linkIconSpeed = 5;
    bool rightToLeft = false;
    // Built after the variables it receives, since members are initialised in declaration order.
    TFormFolder form{{menuSpeed, comicBookMenuSpeed, bookIconSpeed, linkIconSpeed, rightToLeft}};
    // Owned by the app's dialog slot once installed, and valid only while the fixture lives.
    ScriptedDialogs* dialogs = nullptr;
    std::unique_ptr<Dialogs> previousDialogs;
    int closes = 0;
};

// Each button is found by object name and checked against its caption; Import Files, Save, Up,
// Down, Delete, Move, Copy and Delete If not Exist each appear once per side.
TEST_F(FormFolderTest, WindowHasEveryControlWithItsCaption) {
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Edit"));
    EXPECT_TRUE(form.windowFlags() & Qt::WindowStaysOnTopHint);
    const std::pair<const char*, const char*> buttons[] = {
        {"SpeedButtonAddFolder", "Create Folder"},
        {"SpeedButtonTheme", "Change Theme"},
        {"SpeedButtonMainImport", "Import Files"},
        {"SpeedButtonSave", "Save"},
        {"SpeedButtonToUp", "Up"},
        {"SpeedButtonToDown", "Down"},
        {"SpeedButtonDelete", "Delete"},
        {"SpeedButtonDeleteINE", "Delete If not Exist"},
        {"SpeedButtonCopy", "Copy"},
        {"SpeedButtonMove", "Move"},
        {"SpeedButtonFolderImport", "Import Files"},
        {"SpeedButtonRename", "Rename"},
        {"SpeedButtonCurrSave", "Save"},
        {"SpeedButtonCurrUp", "Up"},
        {"SpeedButtonCurrDown", "Down"},
        {"SpeedButtonCurrDelete", "Delete"},
        {"SpeedButtonCurrMove", "Move"},
        {"SpeedButtonCurrCopy", "Copy"},
        {"SpeedButtonCurrDeleteINE", "Delete If not Exist"},
    };
    for (const auto& [name, caption] : buttons) {
        const auto* button = form.findChild<QPushButton*>(QString::fromLatin1(name));
        ASSERT_NE(button, nullptr) << name;
        EXPECT_EQ(button->text(), QString::fromLatin1(caption)) << name;
    }
    for (const char* name : {"ListBoxFolders", "ListBoxMain", "ListBoxFolderContent"})
        EXPECT_NE(form.findChild<QListView*>(QString::fromLatin1(name)), nullptr) << name;
    EXPECT_EQ(form.ListBoxMain->selectionMode(), QAbstractItemView::ExtendedSelection);
    EXPECT_EQ(form.ListBoxFolderContent->selectionMode(), QAbstractItemView::ExtendedSelection);
    for (const char* name : {"EditFolder", "EditRename"})
        EXPECT_NE(form.findChild<QLineEdit*>(QString::fromLatin1(name)), nullptr) << name;
    // Labels have no fixed names here, so each caption is looked for among every label.
    for (const char* caption : {"Animations Speed", "Book Icons", "Menu", "Comic Page", "Root"}) {
        bool found = false;
        for (const QLabel* label : form.findChildren<QLabel*>())
            found = found || label->text() == QString::fromLatin1(caption);
        EXPECT_TRUE(found) << caption;
    }
    // The book icons bar runs from 0 to 10, the other two from 0 to 5.
    const std::tuple<const char*, int> bars[] = {
        {"ScrollBarBookIcons", 10}, {"ScrollBarLibrary", 5}, {"ScrollBarComicPage", 5}};
    for (const auto& [name, maximum] : bars) {
        const auto* bar = form.findChild<QScrollBar*>(QString::fromLatin1(name));
        ASSERT_NE(bar, nullptr) << name;
        EXPECT_EQ(bar->minimum(), 0) << name;
        EXPECT_EQ(bar->maximum(), maximum) << name;
    }
    for (const char* name : {"LabelBookIcon", "LabelMenu", "LabelComicPage"})
        EXPECT_NE(form.findChild<QLabel*>(QString::fromLatin1(name)), nullptr) << name;
}

// The window never goes below its design size. At any width the left panel takes half and the
// right one starts there, with integer division, so 1001 gives 500.
TEST_F(FormFolderTest, OpensAtItsDrawingSizeNeverSmallerAndSplitsTheWidthInHalves) {
    form.ShowEditor();
    EXPECT_GE(form.width(), TFormFolder::kDesignWidth);
    EXPECT_GE(form.height(), TFormFolder::kDesignHeight);
    EXPECT_GE(form.minimumWidth(), TFormFolder::kDesignWidth);
    EXPECT_GE(form.minimumHeight(), TFormFolder::kDesignHeight);
    for (const int width : {form.width(), 1001, 1400}) {
        form.resize(width, 600);
        QApplication::processEvents();
        EXPECT_EQ(form.Panel2->width(), form.width() / 2) << width;
        EXPECT_EQ(form.Panel3->x(), form.width() / 2) << width;
    }
    // A resize below the design size is held at the minimum width.
    form.resize(400, 300);
    QApplication::processEvents();
    EXPECT_GE(form.width(), TFormFolder::kDesignWidth);
}

// The header "favorites" is hidden and every other line shows in order; the lines that are no
// books, Comics and Old, also fill the list names, though neither has a file.
TEST_F(FormFolderTest, ShowEditorLoadsTheMainListWithoutItsHeaderAndTheListNames) {
    WriteList(QStringLiteral("main"),
              {QStringLiteral("favorites"), QStringLiteral("/b/1.cbr"), QStringLiteral("Comics"),
               QStringLiteral("/b/2.rar"), QStringLiteral("Old")});
    form.ShowEditor();
    EXPECT_TRUE(form.isVisible());
    EXPECT_EQ(Items(form.ListBoxMain), QStringList({"/b/1.cbr", "Comics", "/b/2.rar", "Old"}));
    EXPECT_EQ(Items(form.ListBoxFolders), QStringList({"Comics", "Old"}));
}

// With no main.bks, ShowEditor keeps what the form already held and shows no message.
TEST_F(FormFolderTest, MissingMainListLeavesTheLeftListsAsTheyWere) {
    form.Lists().Add(ListSide::Main, QStringLiteral("/kept.cbr"));
    form.ShowEditor();
    EXPECT_EQ(Items(form.ListBoxMain), QStringList({"/kept.cbr"}));
    EXPECT_TRUE(dialogs->messages.isEmpty());
}

// The typed name is trimmed and its file is written with just the header "main". The name goes to
// the end of the main list, which is saved, and the new list opens on the right with the main
// list's current row on its line.
TEST_F(FormFolderTest, CreateFolderTrimsTheNameWritesTheOneLineListAndSavesTheMainList) {
    WriteList(QStringLiteral("main"), {QStringLiteral("favorites"), QStringLiteral("/b/1.cbr")});
    form.ShowEditor();
    QTest::keyClicks(form.EditFolder, QStringLiteral("  Comics  "));
    Click(form.SpeedButtonAddFolder);

    EXPECT_EQ(ReadList(QStringLiteral("Comics")), QStringList({"main"}));
    EXPECT_EQ(ReadList(QStringLiteral("main")), QStringList({"favorites", "/b/1.cbr", "Comics"}));
    EXPECT_EQ(Items(form.ListBoxFolders), QStringList({"Comics"}));
    EXPECT_EQ(Items(form.ListBoxMain), QStringList({"/b/1.cbr", "Comics"}));
    // The new list is open on the right.
    EXPECT_EQ(form.CurrentList(), QStringLiteral("Comics"));
    EXPECT_EQ(form.EditRename->text(), QStringLiteral("Comics"));
    EXPECT_EQ(Count(form.ListBoxFolderContent), 0);
    EXPECT_EQ(CurrentRow(form.ListBoxMain), 1);
}

// Each refused name leaves files, list names and the main list as they were and shows no message.
// Refused are names already used in any case, built-in names, book paths, names with an extension
// or a leading dot, separators, colons, line breaks, and empty or blank text.
TEST_F(FormFolderTest, CreateFolderRefusesNamesThatAreTakenBuiltInOrNoPlainListName) {
    WriteComicsLibrary();
    form.ShowEditor();
    const QStringList before = LibraryFiles();
    const QByteArray mainBefore = FormatLineFile(ReadList(QStringLiteral("main")));
    // Set as text, as a paste would, so that the names reach the button past the key filter.
    const QString refused[] = {
        QStringLiteral("comics"),     QStringLiteral("  COMICS "), QString(),
        QStringLiteral("   "),        QStringLiteral("main"),      QStringLiteral("Favorites"),
        QStringLiteral("/b/1.cbr"),   QStringLiteral("Vol.cbr"),   QStringLiteral(".ab"),
        QStringLiteral("a/b"),        QStringLiteral("..\\up"),    QStringLiteral("x:y"),
        QStringLiteral("two\nlines"), QStringLiteral("..")};
    for (const QString& name : refused) {
        form.EditFolder->setText(name);
        Click(form.SpeedButtonAddFolder);
        EXPECT_EQ(LibraryFiles(), before) << name.toStdString();
        EXPECT_EQ(Items(form.ListBoxFolders), QStringList({"Comics"})) << name.toStdString();
        EXPECT_EQ(Count(form.ListBoxMain), 3) << name.toStdString();
    }
    EXPECT_EQ(FormatLineFile(ReadList(QStringLiteral("main"))), mainBefore);
    EXPECT_TRUE(dialogs->messages.isEmpty());
}

// Characters outside the list-name set are dropped as they are typed, in both edits.
TEST_F(FormFolderTest, BothEditsSwallowCharactersThatCannotStandInAListName) {
    WriteComicsLibrary();
    form.ShowEditor();
    OpenComics(); // "Rename" takes typing only with a list open
    for (QLineEdit* edit : {form.EditFolder, form.EditRename}) {
        edit->clear();
        QTest::keyClicks(edit, QStringLiteral("a/b:c.d-e+f_g h"));
        EXPECT_EQ(edit->text(), QStringLiteral("abc.d-e+f_g h"))
            << edit->objectName().toStdString();
    }
    // Every code from space to 255 that IsListNameCharacter refuses is collected, so the whole
    // refused set is pinned; 233 is the only refused code above the ASCII range.
    QString dropped;
    for (char16_t code = 32; code < 256; ++code)
        if (!IsListNameCharacter(code)) dropped += QChar(code);
    EXPECT_EQ(dropped, QStringLiteral("!\"#$%&'()*,/:;<=>?@[\\]^{|}") + QChar(233));
    EXPECT_TRUE(IsListNameCharacter(8)); // Backspace and the other control keys pass
}

// A click on a book does nothing; a click on a list name opens that list on the right and makes it
// current among the list names.
TEST_F(FormFolderTest, ClickingAListInTheMainListOpensItAndABookDoesNothing) {
    WriteComicsLibrary();
    form.ShowEditor();
    ClickItem(form.ListBoxMain, 0); // a book
    EXPECT_TRUE(form.CurrentList().isEmpty());
    ClickItem(form.ListBoxMain, 1);
    EXPECT_EQ(form.CurrentList(), QStringLiteral("Comics"));
    EXPECT_EQ(CurrentRow(form.ListBoxFolders), 0);
    EXPECT_EQ(Items(form.ListBoxFolderContent), QStringList({"/b/3.cbr"}));
}

// Neither name has a list file in the Library, so neither opens and the right side stays empty.
TEST_F(FormFolderTest, AUserListWhoseFileIsMissingStaysUnopened) {
    WriteList(QStringLiteral("main"), {QStringLiteral("favorites"), QStringLiteral("Gone"),
                                       QStringLiteral("../Data/Settings")});
    form.ShowEditor();
    for (int row = 0; row < 2; ++row) {
        ClickItem(form.ListBoxFolders, row);
        EXPECT_TRUE(form.CurrentList().isEmpty()) << row;
        EXPECT_EQ(Count(form.ListBoxFolderContent), 0) << row;
    }
    // Without a current list the right side's buttons do nothing.
    SetCurrentRow(form.ListBoxMain, 0);
    Click(form.SpeedButtonCopy);
    Click(form.SpeedButtonFolderImport);
    Click(form.SpeedButtonCurrSave);
    EXPECT_EQ(Count(form.ListBoxFolderContent), 0);
    // With no list open, Import never asks for a dialog.
    EXPECT_TRUE(dialogs->openRequests.empty());
    EXPECT_FALSE(QFile::exists(ListPath(QStringLiteral("Gone"))));
}

// Deleting a list name appends its books to the main list, skipping /b/1.cbr as already there,
// removes the name and saves main.bks; the list's own file stays on disk.
TEST_F(FormFolderTest, DeleteOnAListMergesItsBooksIntoTheMainListAndKeepsItsFile) {
    WriteComicsLibrary();
    WriteList(QStringLiteral("Comics"),
              {QStringLiteral("main"), QStringLiteral("/b/3.cbr"), QStringLiteral("/b/1.cbr")});
    form.ShowEditor();
    ClickItem(form.ListBoxMain, 1);
    ASSERT_EQ(form.CurrentList(), QStringLiteral("Comics"));
    Click(form.SpeedButtonDelete);

    EXPECT_EQ(ReadList(QStringLiteral("main")),
              QStringList({"favorites", "/b/1.cbr", "/b/2.cbr", "/b/3.cbr"}));
    EXPECT_EQ(ReadList(QStringLiteral("Comics")), QStringList({"main", "/b/3.cbr", "/b/1.cbr"}));
    EXPECT_EQ(Count(form.ListBoxFolders), 0);
    EXPECT_TRUE(form.CurrentList().isEmpty());
    EXPECT_EQ(Count(form.ListBoxFolderContent), 0);
    // No item is current afterwards, so a second press removes nothing.
    Click(form.SpeedButtonDelete);
    EXPECT_EQ(Count(form.ListBoxMain), 3);
}

// After "Create Folder" the main list's earlier highlighted items stayed highlighted beside the
// new current one, as if the next button would act on all of them.
TEST_F(FormFolderTest, EarlierItemsStayedHighlightedAfterASingleItemStep) {
    WriteList(QStringLiteral("main"),
              {QStringLiteral("favorites"), QStringLiteral("/a.cbr"), QStringLiteral("/b.cbr"),
               QStringLiteral("/c.cbr"), QStringLiteral("Comics")});
    WriteList(QStringLiteral("Comics"), {QStringLiteral("main"), QStringLiteral("/a.cbr"),
                                         QStringLiteral("/b.cbr"), QStringLiteral("/c.cbr")});
    struct Case {
        const char* step;
        QListView* list;
        int currentBefore;
        std::function<void()> run;
        int currentAfter; // -1: none, and nothing highlighted
    };
    // Each step starts with every row highlighted and one current, and afterwards at most the new
    // current row stays highlighted. Up from row 2 leaves row 1 current; Create Folder makes the
    // new name at row 4 current; a Delete leaves nothing current.
    const Case cases[] = {
        {"Create Folder", form.ListBoxMain, 1,
         [this] {
             form.EditFolder->setText(QStringLiteral("New"));
             Click(form.SpeedButtonAddFolder);
         },
         4},
        {"Up", form.ListBoxMain, 2, [this] { Click(form.SpeedButtonToUp); }, 1},
        {"Down", form.ListBoxMain, 0, [this] { Click(form.SpeedButtonToDown); }, 1},
        {"Delete", form.ListBoxMain, 0, [this] { Click(form.SpeedButtonDelete); }, -1},
        {"right Up", form.ListBoxFolderContent, 2, [this] { Click(form.SpeedButtonCurrUp); }, 1},
        {"right Down", form.ListBoxFolderContent, 0, [this] { Click(form.SpeedButtonCurrDown); },
         1},
        {"right Delete", form.ListBoxFolderContent, 0,
         [this] { Click(form.SpeedButtonCurrDelete); }, -1},
    };
    form.ShowEditor();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.step);
        // Comics is opened before each step, so the right side always has a list.
        OpenComics();
        // Highlighted as the user does it: a click, then Ctrl+clicks on the others, the
        // current line last.
        for (int row = 0; row < Count(c.list); ++row)
            if (row != c.currentBefore) ClickItem(c.list, row, Qt::ControlModifier);
        ClickItem(c.list, c.currentBefore, Qt::ControlModifier);
        ASSERT_EQ(CurrentRow(c.list), c.currentBefore);
        // More than one row must be highlighted, or the step would prove nothing.
        ASSERT_GT(SelectedRows(c.list).size(), 1u);
        c.run();
        EXPECT_EQ(CurrentRow(c.list), c.currentAfter);
        EXPECT_EQ(SelectedRows(c.list),
                  c.currentAfter < 0 ? std::vector<int>{} : std::vector<int>{c.currentAfter});
    }
}

// Moving the current line with the keys left the list it reached unopened; only a click opened.
TEST_F(FormFolderTest, KeysMovingTheCurrentLineDidNotActAsAClick) {
    WriteList(QStringLiteral("main"), {QStringLiteral("favorites"), QStringLiteral("/b/1.cbr"),
                                       QStringLiteral("Comics"), QStringLiteral("Marvel")});
    WriteList(QStringLiteral("Comics"), {QStringLiteral("main"), QStringLiteral("/b/3.cbr")});
    WriteList(QStringLiteral("Marvel"), {QStringLiteral("main"), QStringLiteral("/b/4.cbr")});
    form.ShowEditor();
    struct Case {
        const char* what;
        QListView* list;
        int from;
        Qt::Key key;
        QString opened;
    };
    // The main list shows /b/1.cbr, Comics and Marvel, the list names Comics and Marvel; Up from
    // Comics lands on the book, which leaves Comics open.
    const Case cases[] = {
        {"main list: Down from a book to a list", form.ListBoxMain, 0, Qt::Key_Down, "Comics"},
        {"main list: End to another list", form.ListBoxMain, 1, Qt::Key_End, "Marvel"},
        {"main list: Up to a book keeps the open list", form.ListBoxMain, 1, Qt::Key_Up, "Comics"},
        {"lists: Down", form.ListBoxFolders, 0, Qt::Key_Down, "Marvel"},
        {"lists: Up", form.ListBoxFolders, 1, Qt::Key_Up, "Comics"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The start row is clicked first, which may itself open a list, then one key is pressed.
        ClickItem(c.list, c.from);
        QTest::keyClick(c.list, c.key);
        EXPECT_EQ(form.CurrentList(), c.opened);
        EXPECT_EQ(form.EditRename->text(), c.opened);
    }
    // The last case ends with Comics open, so its book is on the right.
    EXPECT_EQ(Items(form.ListBoxFolderContent), QStringList{"/b/3.cbr"});
}

// "main" or "favorites" in any letter case in the main list showed as a user list; opening it
// read main.bks, and a book moved into it was saved to main.bks as that list, then dropped from
// the main list by the main list's own save.
TEST_F(FormFolderTest, ABuiltInNameInTheMainListOpenedAsAUserListAndLostABook) {
    for (const QString& name :
         {QStringLiteral("main"), QStringLiteral("MAIN"), QStringLiteral("Favorites")}) {
        SCOPED_TRACE(name.toStdString());
        // The built-in name sits on row 1 of the view, right after the book.
        const QStringList main = {QStringLiteral("favorites"), QStringLiteral("/b/1.cbr"), name,
                                  QStringLiteral("Comics")};
        WriteList(QStringLiteral("main"), main);
        WriteList(QStringLiteral("favorites"),
                  {QStringLiteral("main"), QStringLiteral("/b/9.cbr")});
        WriteList(QStringLiteral("Comics"), {QStringLiteral("main")});
        form.ShowEditor();
        // A built-in name never counts as a user list, whatever its case.
        EXPECT_EQ(Items(form.ListBoxFolders), QStringList{"Comics"});
        ClickItem(form.ListBoxMain, 1);
        EXPECT_TRUE(form.CurrentList().isEmpty());
        EXPECT_EQ(Count(form.ListBoxFolderContent), 0);
        // With no list open, Move and both saves must leave main.bks exactly as written, the book
        // included.
        SetCurrentRow(form.ListBoxMain, 0);
        Click(form.SpeedButtonMove);
        Click(form.SpeedButtonCurrSave);
        Click(form.SpeedButtonSave);
        EXPECT_EQ(ReadList(QStringLiteral("main")), main);
        // Deleting the line takes nothing of the built-in list along.
        SetCurrentRow(form.ListBoxMain, 1);
        Click(form.SpeedButtonDelete);
        EXPECT_EQ(ReadList(QStringLiteral("main")),
                  (QStringList{"favorites", "/b/1.cbr", "Comics"}));
        EXPECT_EQ(ReadList(QStringLiteral("favorites")), (QStringList{"main", "/b/9.cbr"}));
    }
}

// Row 2 is /b/2.cbr; Delete removes it and saves at once, and the list names stay as they were.
TEST_F(FormFolderTest, DeleteOnABookRemovesItAndSaves) {
    WriteComicsLibrary();
    form.ShowEditor();
    SetCurrentRow(form.ListBoxMain, 2);
    Click(form.SpeedButtonDelete);
    EXPECT_EQ(ReadList(QStringLiteral("main")), QStringList({"favorites", "/b/1.cbr", "Comics"}));
    EXPECT_EQ(Items(form.ListBoxFolders), QStringList({"Comics"}));
}

// /b/3.cbr was missing from the main list, so deleting it on the right appends it there, and both
// files are saved at once.
TEST_F(FormFolderTest, RightDeleteOfABookMissingFromTheMainListAddsItThereAndSavesBoth) {
    WriteComicsLibrary();
    form.ShowEditor();
    OpenComics();
    SetCurrentRow(form.ListBoxFolderContent, 0);
    Click(form.SpeedButtonCurrDelete);
    EXPECT_EQ(ReadList(QStringLiteral("Comics")), QStringList({"main"}));
    EXPECT_EQ(ReadList(QStringLiteral("main")),
              QStringList({"favorites", "/b/1.cbr", "Comics", "/b/2.cbr", "/b/3.cbr"}));
}

// Every move and copy below works on the views only; closing the window runs onClose once and
// leaves every file as read.
TEST_F(FormFolderTest, MoveAndCopyChangeOnlyTheWindowUntilASave) {
    WriteComicsLibrary();
    form.ShowEditor();
    OpenComics();
    const QStringList files = LibraryFiles();
    const QStringList mainOnDisk = ReadList(QStringLiteral("main"));
    const QStringList comicsOnDisk = ReadList(QStringLiteral("Comics"));

    SetCurrentRow(form.ListBoxMain, 0);
    Click(form.SpeedButtonMove);
    EXPECT_EQ(Items(form.ListBoxMain), QStringList({"Comics", "/b/2.cbr"}));
    EXPECT_EQ(Items(form.ListBoxFolderContent), QStringList({"/b/3.cbr", "/b/1.cbr"}));
    // Row 0 is now the name Comics, which both Move and Copy pass over.
    SetCurrentRow(form.ListBoxMain, 0); // a list is never moved or copied into a list
    Click(form.SpeedButtonMove);
    Click(form.SpeedButtonCopy);
    EXPECT_EQ(Count(form.ListBoxMain), 2);
    EXPECT_EQ(Count(form.ListBoxFolderContent), 2);
    SetCurrentRow(form.ListBoxMain, 1);
    // The second Copy of /b/2.cbr adds nothing, since the right side already holds it.
    Click(form.SpeedButtonCopy);
    Click(form.SpeedButtonCopy); // once only
    EXPECT_EQ(Items(form.ListBoxFolderContent), QStringList({"/b/3.cbr", "/b/1.cbr", "/b/2.cbr"}));
    SetCurrentRow(form.ListBoxFolderContent, 0);
    // CurrCopy appends the right side's current book to the main list.
    Click(form.SpeedButtonCurrCopy);
    EXPECT_EQ(Items(form.ListBoxMain), QStringList({"Comics", "/b/2.cbr", "/b/3.cbr"}));
    SetCurrentRow(form.ListBoxFolderContent, 1);
    // CurrMove takes /b/1.cbr off the right and appends it to the main list.
    Click(form.SpeedButtonCurrMove);
    EXPECT_EQ(Items(form.ListBoxFolderContent), QStringList({"/b/3.cbr", "/b/2.cbr"}));
    EXPECT_EQ(Items(form.ListBoxMain), QStringList({"Comics", "/b/2.cbr", "/b/3.cbr", "/b/1.cbr"}));

    form.close();
    EXPECT_EQ(closes, 1);
    EXPECT_EQ(LibraryFiles(), files);
    EXPECT_EQ(ReadList(QStringLiteral("main")), mainOnDisk);
    EXPECT_EQ(ReadList(QStringLiteral("Comics")), comicsOnDisk);
}

// The headers are not in the views, yet each save writes them back first, "main" for the list and
// "favorites" for the main list; the save on the right writes the main list's pending move too.
TEST_F(FormFolderTest, SavesWriteTheHeadersBack) {
    WriteComicsLibrary();
    form.ShowEditor();
    OpenComics();
    SetCurrentRow(form.ListBoxMain, 0);
    Click(form.SpeedButtonMove);
    Click(form.SpeedButtonCurrSave);
    EXPECT_EQ(ReadList(QStringLiteral("Comics")), QStringList({"main", "/b/3.cbr", "/b/1.cbr"}));
    EXPECT_EQ(ReadList(QStringLiteral("main")), QStringList({"favorites", "Comics", "/b/2.cbr"}));
    SetCurrentRow(form.ListBoxMain, 1);
    // After the move, row 1 is /b/2.cbr, and Up puts it before Comics.
    Click(form.SpeedButtonToUp);
    Click(form.SpeedButtonSave);
    EXPECT_EQ(ReadList(QStringLiteral("main")), QStringList({"favorites", "/b/2.cbr", "Comics"}));
}

// On each side two Ups take /c.cbr from row 2 to row 0, and a third does nothing. Down on the last
// row does nothing, and Down on row 0 swaps it with row 1, which ends current. Nothing is saved,
// so both files stay as read.
TEST_F(FormFolderTest, UpAndDownExchangeTheCurrentItemWithItsNeighbourOnBothSides) {
    WriteList(QStringLiteral("main"),
              {QStringLiteral("favorites"), QStringLiteral("/a.cbr"), QStringLiteral("/b.cbr"),
               QStringLiteral("/c.cbr"), QStringLiteral("Comics")});
    WriteList(QStringLiteral("Comics"), {QStringLiteral("main"), QStringLiteral("/a.cbr"),
                                         QStringLiteral("/b.cbr"), QStringLiteral("/c.cbr")});
    form.ShowEditor();
    OpenComics();
    const QByteArray mainOnDisk = FormatLineFile(ReadList(QStringLiteral("main")));
    struct Side {
        QListView* list;
        QPushButton* up;
        QPushButton* down;
    };
    for (const Side& side :
         {Side{form.ListBoxMain, form.SpeedButtonToUp, form.SpeedButtonToDown},
          Side{form.ListBoxFolderContent, form.SpeedButtonCurrUp, form.SpeedButtonCurrDown}}) {
        const std::string name = side.list->objectName().toStdString();
        SetCurrentRow(side.list, 2);
        Click(side.up);
        Click(side.up);
        EXPECT_EQ(Items(side.list).mid(0, 3), QStringList({"/c.cbr", "/a.cbr", "/b.cbr"})) << name;
        EXPECT_EQ(CurrentRow(side.list), 0) << name;
        Click(side.up);
        EXPECT_EQ(Items(side.list).mid(0, 3), QStringList({"/c.cbr", "/a.cbr", "/b.cbr"})) << name;
        SetCurrentRow(side.list, Count(side.list) - 1);
        const QStringList before = Items(side.list);
        Click(side.down);
        EXPECT_EQ(Items(side.list), before) << name;
        SetCurrentRow(side.list, 0);
        Click(side.down);
        EXPECT_EQ(Items(side.list).mid(0, 3), QStringList({"/a.cbr", "/c.cbr", "/b.cbr"})) << name;
        EXPECT_EQ(CurrentRow(side.list), 1) << name;
    }
    EXPECT_EQ(FormatLineFile(ReadList(QStringLiteral("main"))), mainOnDisk);
    EXPECT_EQ(ReadList(QStringLiteral("Comics")),
              QStringList({"main", "/a.cbr", "/b.cbr", "/c.cbr"}));
}

// Only lines naming an existing file stay, except that the name Comics stays on the left; on the
// right NotAFile goes like the missing book. Neither file is written, so each still has its header
// and three lines.
TEST_F(FormFolderTest, DeleteIfNotExistDropsOnlyMissingFilesAndSavesNothing) {
    const QString present = box.Write(QStringLiteral("books/here.cbr"), "x");
    WriteList(QStringLiteral("main"), {QStringLiteral("favorites"), present,
                                       QStringLiteral("/gone/a.cbr"), QStringLiteral("Comics")});
    WriteList(QStringLiteral("Comics"), {QStringLiteral("main"), QStringLiteral("/gone/b.cbr"),
                                         present, QStringLiteral("NotAFile")});
    form.ShowEditor();
    OpenComics();
    Click(form.SpeedButtonDeleteINE);
    EXPECT_EQ(Items(form.ListBoxMain), QStringList({present, "Comics"}));
    Click(form.SpeedButtonCurrDeleteINE);
    EXPECT_EQ(Items(form.ListBoxFolderContent), QStringList({present}));
    EXPECT_EQ(ReadList(QStringLiteral("main")).size(), 4);
    EXPECT_EQ(ReadList(QStringLiteral("Comics")).size(), 4);
}

// The answer holds a book already listed, a new one and a name with a line break; only the new one
// is added and main.bks is saved at once. The dialog is asked for many files with the comic
// filter.
TEST_F(FormFolderTest, ImportAsksForManyComicFilesAddsNewOnesAndSaves) {
    WriteComicsLibrary();
    form.ShowEditor();
    dialogs->openAnswers.push_back({QStringLiteral("/b/2.cbr"), QStringLiteral("/n/new.cbr"),
                                    QStringLiteral("/n/bad\nname.cbr")});
    Click(form.SpeedButtonMainImport);
    ASSERT_EQ(dialogs->openRequests.size(), 1u);
    EXPECT_TRUE(dialogs->openRequests[0].many);
    EXPECT_EQ(dialogs->openRequests[0].filter,
              QStringLiteral("Comic Files (*.cbr *.cbz *.cb7 *.cbt *.rar)"));
    EXPECT_EQ(ReadList(QStringLiteral("main")),
              QStringList({"favorites", "/b/1.cbr", "Comics", "/b/2.cbr", "/n/new.cbr"}));

    OpenComics();
    // On the right only /n/new.cbr is new; /b/3.cbr is already there.
    dialogs->openAnswers.push_back({QStringLiteral("/n/new.cbr"), QStringLiteral("/b/3.cbr")});
    Click(form.SpeedButtonFolderImport);
    EXPECT_TRUE(dialogs->openRequests.back().many);
    EXPECT_EQ(ReadList(QStringLiteral("Comics")), QStringList({"main", "/b/3.cbr", "/n/new.cbr"}));

    // A cancelled dialog changes nothing and writes nothing.
    QFile::remove(ListPath(QStringLiteral("main")));
    Click(form.SpeedButtonMainImport);
    Click(form.SpeedButtonFolderImport);
    EXPECT_FALSE(QFile::exists(ListPath(QStringLiteral("main"))));
}

// The new name is trimmed and the file renamed with its books. The line in the main list changes
// in place and is saved, and the edit, current list and list names all show the new name.
TEST_F(FormFolderTest, RenameMovesTheFileAndTheMainListLineAndKeepsTheBooks) {
    WriteComicsLibrary();
    form.ShowEditor();
    OpenComics();
    form.EditRename->setText(QStringLiteral(" Marvel "));
    Click(form.SpeedButtonRename);
    EXPECT_FALSE(QFile::exists(ListPath(QStringLiteral("Comics"))));
    EXPECT_EQ(ReadList(QStringLiteral("Marvel")), QStringList({"main", "/b/3.cbr"}));
    EXPECT_EQ(ReadList(QStringLiteral("main")),
              QStringList({"favorites", "/b/1.cbr", "Marvel", "/b/2.cbr"}));
    EXPECT_EQ(form.CurrentList(), QStringLiteral("Marvel"));
    EXPECT_EQ(form.EditRename->text(), QStringLiteral("Marvel"));
    EXPECT_EQ(Items(form.ListBoxFolders), QStringList({"Marvel"}));

    // A change of letter case alone is a new name.
    form.EditRename->setText(QStringLiteral("MARVEL"));
    Click(form.SpeedButtonRename);
    EXPECT_EQ(ReadList(QStringLiteral("MARVEL")), QStringList({"main", "/b/3.cbr"}));
    EXPECT_EQ(form.CurrentList(), QStringLiteral("MARVEL"));
}

// With no list open the "Rename" edit took typing and kept it, naming no list.
TEST_F(FormFolderTest, RenameEditKeptTypedTextWithNoListOpen) {
    WriteList(QStringLiteral("main"), {QStringLiteral("favorites"), QStringLiteral("Gone")});
    form.ShowEditor();
    for (const char* step : {"before any list", "after a list that failed to open"}) {
        SCOPED_TRACE(step);
        // Typing is dropped while no list is open, and Rename clears a pasted name without writing
        // any file.
        QTest::keyClicks(form.EditRename, QStringLiteral("Marvel"));
        EXPECT_EQ(form.EditRename->text(), QString());
        form.EditRename->setText(QStringLiteral("Pasted"));
        Click(form.SpeedButtonRename);
        EXPECT_EQ(form.EditRename->text(), QString());
        // Gone has no file, so the click leaves no list open for the second round.
        ClickItem(form.ListBoxFolders, 0); // its file is missing
        ASSERT_TRUE(form.CurrentList().isEmpty());
    }
    EXPECT_FALSE(QFile::exists(ListPath(QStringLiteral("Pasted"))));
}

// Each refused name puts the edit back to Comics, keeps Comics open and changes no file. Refused
// are empty or blank text, another list in any case or with spaces, built-in names, a file in the
// Library with no line in the main list, separators, book names and the current name itself.
TEST_F(FormFolderTest, RenameRefusesNamesOfOtherListsBuiltInListsAndExistingFiles) {
    WriteList(QStringLiteral("main"),
              {QStringLiteral("favorites"), QStringLiteral("Comics"), QStringLiteral("Other")});
    WriteList(QStringLiteral("Comics"), {QStringLiteral("main"), QStringLiteral("/b/3.cbr")});
    WriteList(QStringLiteral("Other"), {QStringLiteral("main"), QStringLiteral("/b/4.cbr")});
    WriteList(QStringLiteral("Leftover"), {QStringLiteral("main"), QStringLiteral("/b/5.cbr")});
    form.ShowEditor();
    OpenComics();
    const QStringList files = LibraryFiles();
    for (const QString& name :
         {QString(), QStringLiteral("  "), QStringLiteral("other"), QStringLiteral("OTHER "),
          QStringLiteral("main"), QStringLiteral("FAVORITES"), QStringLiteral("Leftover"),
          QStringLiteral("a/b"), QStringLiteral("x.cbr"), QStringLiteral("Comics")}) {
        form.EditRename->setText(name);
        Click(form.SpeedButtonRename);
        EXPECT_EQ(form.EditRename->text(), QStringLiteral("Comics")) << name.toStdString();
        EXPECT_EQ(form.CurrentList(), QStringLiteral("Comics")) << name.toStdString();
        EXPECT_EQ(LibraryFiles(), files) << name.toStdString();
    }
    EXPECT_EQ(ReadList(QStringLiteral("main")), QStringList({"favorites", "Comics", "Other"}));
    EXPECT_EQ(ReadList(QStringLiteral("Leftover")), QStringList({"main", "/b/5.cbr"}));
}

// While `full` is in scope writes fail, as the save after its scope shows. Each of the three
// writes shows one message, and the save messages name the file's full path.
TEST_F(FormFolderTest, AFailedWriteNamesTheFileAndKeepsTheListsOnScreen) {
    WriteComicsLibrary();
    form.ShowEditor();
    OpenComics();
    SetCurrentRow(form.ListBoxMain, 0);
    Click(form.SpeedButtonMove);
    const QStringList mainOnScreen = Items(form.ListBoxMain);
    const QStringList comicsOnScreen = Items(form.ListBoxFolderContent);
    const QStringList filesBefore = LibraryFiles();
    {
        FileSizeLimit full(0);
        Click(form.SpeedButtonCurrSave);
        ASSERT_EQ(dialogs->messages.size(), 1);
        EXPECT_TRUE(dialogs->messages[0].contains(ListPath(QStringLiteral("Comics"))))
            << dialogs->messages[0].toStdString();
        Click(form.SpeedButtonSave);
        ASSERT_EQ(dialogs->messages.size(), 2);
        EXPECT_TRUE(dialogs->messages[1].contains(ListPath(QStringLiteral("main"))));
        form.EditFolder->setText(QStringLiteral("New"));
        Click(form.SpeedButtonAddFolder);
        EXPECT_EQ(dialogs->messages.size(), 3);
    }
    // After the failures the views keep the unsaved move, no list or file was added, and Comics on
    // disk is as before.
    EXPECT_EQ(Items(form.ListBoxMain), mainOnScreen);
    EXPECT_EQ(Items(form.ListBoxFolderContent), comicsOnScreen);
    EXPECT_EQ(Items(form.ListBoxFolders), QStringList({"Comics"}));
    EXPECT_EQ(form.CurrentList(), QStringLiteral("Comics"));
    EXPECT_EQ(LibraryFiles(), filesBefore);
    EXPECT_EQ(ReadList(QStringLiteral("Comics")), QStringList({"main", "/b/3.cbr"}));

    // Once the disk takes it again, the same lists are saved.
    Click(form.SpeedButtonCurrSave);
    // One save on the right writes both files, including the main list's pending move.
    EXPECT_EQ(ReadList(QStringLiteral("Comics")), QStringList({"main", "/b/3.cbr", "/b/1.cbr"}));
    EXPECT_EQ(ReadList(QStringLiteral("main")), QStringList({"favorites", "Comics", "/b/2.cbr"}));
}

// The rename's write fails, so one message shows, the edit returns to Comics, the old file keeps
// its books, no Marvel file appears and the main list is unchanged.
TEST_F(FormFolderTest, ARenameThatCannotBeSavedLeavesTheListUnderItsOldName) {
    WriteComicsLibrary();
    form.ShowEditor();
    OpenComics();
    {
        FileSizeLimit full(0);
        form.EditRename->setText(QStringLiteral("Marvel"));
        Click(form.SpeedButtonRename);
    }
    EXPECT_EQ(dialogs->messages.size(), 1);
    EXPECT_EQ(form.EditRename->text(), QStringLiteral("Comics")) << "not the name typed";
    EXPECT_EQ(ReadList(QStringLiteral("Comics")), QStringList({"main", "/b/3.cbr"}));
    EXPECT_FALSE(QFile::exists(ListPath(QStringLiteral("Marvel"))));
    EXPECT_EQ(ReadList(QStringLiteral("main")),
              QStringList({"favorites", "/b/1.cbr", "Comics", "/b/2.cbr"}));
}

// One row each of speeds given, bar positions expected, and speeds expected after ShowEditor.
struct SpeedCase {
    const char* what;
    double menu, comicPage, bookIcon;
    int menuBar, comicPageBar, bookIconBar;
    double menuAfter, comicPageAfter, bookIconAfter;
};

// The direction books are read in unless they have their own: shown from the value each
// time the editor shows, and set by the box at once.
TEST_F(FormFolderTest, RightToLeftBoxShowsAndSetsTheDefaultDirection) {
    ASSERT_EQ(form.CheckBoxRightToLeft->text(), QStringLiteral("Right to left (manga)"));
    ASSERT_EQ(form.CheckBoxRightToLeft->parentWidget(), form.ScrollBarComicPage->parentWidget())
        << "beside the speeds";
    // Each show sets the box from the value, and a click writes the opposite value back at once.
    for (bool value : {true, false}) {
        rightToLeft = value;
        form.ShowEditor();
        EXPECT_EQ(form.CheckBoxRightToLeft->isChecked(), value);
        form.CheckBoxRightToLeft->click();
        EXPECT_EQ(rightToLeft, !value);
        form.hide();
    }
}

// A bar takes the whole part of its speed, capped at its maximum. A whole part below 1 puts the
// bar at 0 and leaves the speed alone; otherwise the speed becomes the bar's value. So 7.99 gives
// bar 7 and speed 7, 15 gives 10 and 10, and 0.5 gives 0 and 0.5.
TEST_F(FormFolderTest, ShowEditorPutsTheBarsAtTheSpeedsWithinTheirRanges) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const SpeedCase cases[] = {
        {"whole numbers", 2, 3, 4, 2, 3, 4, 2, 3, 4},
        {"book icons above the maximum", 1, 1, 15, 1, 1, 10, 1, 1, 10},
        {"a fraction is cut to the bar", 1.5, 2.9, 7.99, 1, 2, 7, 1, 2, 7},
        {"below 1 leaves the bar at 0 and the speed alone", 0.5, 0.25, 0.75, 0, 0, 0, 0.5, 0.25,
         0.75},
        {"negative", -3, -1, -2, 0, 0, 0, -3, -1, -2},
        {"huge", 1e300, 1e18, 1e300, 5, 5, 10, 5, 5, 10},
    };
    for (const SpeedCase& c : cases) {
        // The fresh form is built on the fixture's variables, which are set only afterwards,
        // before ShowEditor reads them.
        TFormFolder fresh(
            {menuSpeed, comicBookMenuSpeed, bookIconSpeed, linkIconSpeed, rightToLeft});
        menuSpeed = c.menu;
        comicBookMenuSpeed = c.comicPage;
        bookIconSpeed = c.bookIcon;
        // -100 marks the link speed as untouched, so the check below tells whether the book bar
        // moved it.
        linkIconSpeed = -100;
        fresh.ShowEditor();
        EXPECT_EQ(fresh.ScrollBarLibrary->value(), c.menuBar) << c.what;
        EXPECT_EQ(fresh.ScrollBarComicPage->value(), c.comicPageBar) << c.what;
        EXPECT_EQ(fresh.ScrollBarBookIcons->value(), c.bookIconBar) << c.what;
        EXPECT_EQ(fresh.LabelMenu->text(), QString::number(c.menuBar)) << c.what;
        EXPECT_EQ(fresh.LabelComicPage->text(), QString::number(c.comicPageBar)) << c.what;
        EXPECT_EQ(fresh.LabelBookIcon->text(), QString::number(c.bookIconBar)) << c.what;
        EXPECT_EQ(menuSpeed, c.menuAfter) << c.what;
        EXPECT_EQ(comicBookMenuSpeed, c.comicPageAfter) << c.what;
        EXPECT_EQ(bookIconSpeed, c.bookIconAfter) << c.what;
        // The link tiles' pause follows the book tiles' whenever the bar moved.
        EXPECT_EQ(linkIconSpeed, c.bookIconBar != 0 ? c.bookIconAfter : -100) << c.what;
        fresh.hide();
    }
    // A NaN menu speed leaves its bar at 0.
    TFormFolder fresh({menuSpeed, comicBookMenuSpeed, bookIconSpeed, linkIconSpeed, rightToLeft});
    menuSpeed = nan;
    fresh.ShowEditor();
    EXPECT_EQ(fresh.ScrollBarLibrary->value(), 0);
}

// End on the book bar sets both the book and link speeds to 10, and Home on the menu bar sets 0.
// One Right step takes the comic page bar from 1 to 2, and each label follows its bar.
TEST_F(FormFolderTest, MovingABarChangesItsSpeedAtOnce) {
    form.ShowEditor();
    QTest::keyClick(form.ScrollBarBookIcons, Qt::Key_End);
    EXPECT_EQ(bookIconSpeed, 10);
    EXPECT_EQ(linkIconSpeed, 10);
    EXPECT_EQ(form.LabelBookIcon->text(), QStringLiteral("10"));
    QTest::keyClick(form.ScrollBarLibrary, Qt::Key_Home);
    EXPECT_EQ(menuSpeed, 0);
    EXPECT_EQ(form.LabelMenu->text(), QStringLiteral("0"));
    EXPECT_EQ(form.ScrollBarComicPage->value(), 1);
    QTest::keyClick(form.ScrollBarComicPage, Qt::Key_Right);
    EXPECT_EQ(form.ScrollBarComicPage->value(), 2);
    EXPECT_EQ(comicBookMenuSpeed, 2);
    EXPECT_EQ(form.LabelComicPage->text(), QStringLiteral("2"));
}

// The button only raises onChangeTheme, with the form as sender.
TEST_F(FormFolderTest, ChangeThemeRaisesItsEvent) {
    int asked = 0;
    form.onChangeTheme = [&](TFormFolder* sender) {
        EXPECT_EQ(sender, &form);
        ++asked;
    };
    form.ShowEditor();
    Click(form.SpeedButtonTheme);
    EXPECT_EQ(asked, 1);
}

// Once the editor is active, another window coming to the front hides it and onClose runs once; a
// later close adds nothing.
TEST_F(FormFolderTest, AnotherWindowTakingTheFocusClosesTheEditorOnce) {
    EditorWindow other(QStringLiteral("Theme"));
    form.onChangeTheme = [&](TFormFolder*) { other.ShowInFront(); };
    form.ShowEditor();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    Click(form.SpeedButtonTheme);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&other));
    EXPECT_TRUE(QTest::qWaitFor([&] { return !form.isVisible(); }));
    EXPECT_EQ(closes, 1);
    EXPECT_TRUE(other.isVisible());
    // Closing a hidden editor again raises nothing.
    form.close();
    EXPECT_EQ(closes, 1);
}

// A click outside the editor closed it and dropped an entry moved three places, and the same
// click opened the book under the pointer. While the editor is up the screen beneath takes no
// click; another window taking the focus leaves the editor and its unsaved changes on show,
// and once they are saved the editor closes as before.
TEST_F(FormFolderTest, AClickOutsideDroppedUnsavedChangesAndReachedTheScreenBeneath) {
    WriteList(QStringLiteral("main"),
              {QStringLiteral("favorites"), QStringLiteral("/a.cbr"), QStringLiteral("/b.cbr"),
               QStringLiteral("/c.cbr"), QStringLiteral("/d.cbr")});
    // The library screen beneath: it counts the clicks that reach it.
    struct Beneath : QWidget {
        int presses = 0;
        void mousePressEvent(QMouseEvent*) override { ++presses; }
    } beneath;
    beneath.resize(300, 200);
    beneath.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&beneath));
    EditorWindow other(QStringLiteral("Theme"));
    form.onChangeTheme = [&](TFormFolder*) { other.ShowInFront(); };
    form.ShowEditor();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));

    SetCurrentRow(form.ListBoxMain, 0);
    // Three Downs take /a.cbr from the top to the end, an unsaved change.
    for (int i = 0; i < 3; ++i)
        Click(form.SpeedButtonToDown);
    const QStringList moved{"/b.cbr", "/c.cbr", "/d.cbr", "/a.cbr"};
    ASSERT_EQ(Items(form.ListBoxMain), moved);

    // A click on the screen beneath, through the window system as a user's click comes.
    QTest::mouseClick(beneath.windowHandle(), Qt::LeftButton, {}, QPoint(50, 50));
    EXPECT_EQ(beneath.presses, 0) << "the click reached the screen beneath";
    EXPECT_TRUE(form.isVisible());

    // Another window takes the focus: the changes stay on show.
    Click(form.SpeedButtonTheme);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&other));
    // The short wait gives a close time to happen if one were coming.
    QTest::qWait(50);
    EXPECT_TRUE(form.isVisible()) << "the editor closed with changes not saved";
    EXPECT_EQ(closes, 0);
    EXPECT_EQ(Items(form.ListBoxMain), moved);
    other.close();

    // Saved, nothing is lost by a close: the focus elsewhere closes the editor as before.
    form.ShowInFront();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    Click(form.SpeedButtonSave);
    // The save writes the header and the moved lines; after it, the focus leaving closes the
    // editor once.
    EXPECT_EQ(ReadList(QStringLiteral("main")), QStringList{"favorites"} + moved);
    Click(form.SpeedButtonTheme);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&other));
    EXPECT_TRUE(QTest::qWaitFor([&] { return !form.isVisible(); }));
    EXPECT_EQ(closes, 1);
    EXPECT_EQ(beneath.presses, 0);
}

// What only a save keeps, on either side: the editor knows it holds it.
TEST_F(FormFolderTest, UnsavedChangesAreThoseNoSaveWroteYet) {
    // The flag covers both sides. After the main list is saved, the moved book still waits in the
    // list, and a save on the right clears everything, as CurrSave writes both files.
    WriteComicsLibrary();
    form.ShowEditor();
    EXPECT_FALSE(form.Lists().HasUnsavedChanges()) << "as read";
    OpenComics();
    EXPECT_FALSE(form.Lists().HasUnsavedChanges()) << "a list opened as read";
    struct Step {
        std::function<void()> act;
        bool unsaved;
        const char* what;
    };
    // An entry moved down and back up counts as no change, so the form compares against what was
    // read or saved rather than only noting that an edit happened.
    const Step steps[] = {
        {[&] {
             SetCurrentRow(form.ListBoxMain, 0);
             Click(form.SpeedButtonToDown);
         },
         true, "an entry moved down"},
        {[&] { Click(form.SpeedButtonToUp); }, false, "and back up"},
        {[&] {
             SetCurrentRow(form.ListBoxMain, 0);
             Click(form.SpeedButtonMove);
         },
         true, "a book moved to the list"},
        {[&] { Click(form.SpeedButtonSave); }, true, "the main list saved, the list not"},
        {[&] { Click(form.SpeedButtonCurrSave); }, false, "both saved"},
        {[&] {
             SetCurrentRow(form.ListBoxFolderContent, 0);
             Click(form.SpeedButtonCurrCopy);
         },
         true, "a book copied to the main list"},
        {[&] { Click(form.SpeedButtonCurrSave); }, false, "saved with the list"},
    };
    // The steps run in order on one form, each from the state the one before left.
    for (const Step& step : steps) {
        step.act();
        EXPECT_EQ(form.Lists().HasUnsavedChanges(), step.unsaved) << step.what;
    }
}

} // namespace
