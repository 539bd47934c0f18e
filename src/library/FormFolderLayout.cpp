// The library editor's controls and their layout. The sizes are those the window was drawn
// at; layouts let every control grow with a larger font, and the window never gets smaller
// than its drawing or than what its controls need.
#include "library/FormFolder.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <algorithm>
#include <initializer_list>
#include <tuple>

namespace {

QPushButton* SpeedButton(const char* name, const QString& caption, int width = 75) {
    auto button = new QPushButton(caption);
    button->setObjectName(QString::fromLatin1(name));
    // Like the lists' own buttons everywhere: a click acts on the list's current item, so the
    // button must not take the focus away from the list.
    button->setFocusPolicy(Qt::TabFocus);
    button->setMinimumSize(width, 22);
    button->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    return button;
}

KeyedListView* ListBox(const char* name, bool multiple) {
    auto list = new KeyedListView;
    list->setObjectName(QString::fromLatin1(name));
    // Lines change only through the buttons.
    list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    list->setSelectionMode(multiple ? QAbstractItemView::ExtendedSelection
                                    : QAbstractItemView::SingleSelection);
    return list;
}

QLineEdit* Edit(const char* name, int width) {
    auto edit = new QLineEdit;
    edit->setObjectName(QString::fromLatin1(name));
    edit->setMinimumWidth(width);
    return edit;
}

QScrollBar* SpeedBar(const char* name, int maximum) {
    auto bar = new QScrollBar(Qt::Horizontal);
    bar->setObjectName(QString::fromLatin1(name));
    bar->setRange(0, maximum);
    bar->setPageStep(1);
    // These bars set values: the Right and Up keys and the wheel turned up make them larger,
    // as on a slider, rather than scroll the way a scroll bar's controls do.
    bar->setInvertedControls(false);
    bar->setMinimumHeight(17);
    return bar;
}

QLabel* NumberLabel(const char* name) {
    auto label = new QLabel(QStringLiteral("0"));
    label->setObjectName(QString::fromLatin1(name));
    label->setMinimumWidth(label->fontMetrics().horizontalAdvance(QStringLiteral("000")));
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return label;
}

QFrame* Panel(const char* name) {
    auto panel = new QFrame;
    panel->setObjectName(QString::fromLatin1(name));
    return panel;
}

// A column of buttons beside a list, starting at the list's top.
QVBoxLayout* ButtonColumn(std::initializer_list<QPushButton*> buttons) {
    auto column = new QVBoxLayout;
    column->setSpacing(4);
    for (QPushButton* button : buttons)
        column->addWidget(button);
    column->addStretch(1);
    return column;
}

QHBoxLayout* ButtonRow(std::initializer_list<QWidget*> widgets, bool stretchAtEnd = true) {
    auto row = new QHBoxLayout;
    row->setSpacing(6);
    for (QWidget* widget : widgets)
        row->addWidget(widget);
    if (stretchAtEnd) row->addStretch(1);
    return row;
}

} // namespace

void TFormFolder::BuildControls() {
    // Top strip: the new list's name, the user lists, the speeds and the theme.
    EditFolder = Edit("EditFolder", 233);
    SpeedButtonAddFolder =
        SpeedButton("SpeedButtonAddFolder", QStringLiteral("Create Folder"), 114);
    ListBoxFolders = ListBox("ListBoxFolders", false);
    ListBoxFolders->setFixedWidth(236);
    // Five names at least, whatever the font.
    ListBoxFolders->setFixedHeight(std::max(97, 5 * ListBoxFolders->fontMetrics().height() +
                                                    2 * ListBoxFolders->frameWidth()));

    Panel1 = Panel("Panel1");
    Panel1->setFrameStyle(QFrame::StyledPanel | QFrame::Raised);
    Panel1->setMinimumSize(395, 113);
    ScrollBarBookIcons = SpeedBar("ScrollBarBookIcons", 10);
    ScrollBarLibrary = SpeedBar("ScrollBarLibrary", 5);
    ScrollBarComicPage = SpeedBar("ScrollBarComicPage", 5);
    LabelBookIcon = NumberLabel("LabelBookIcon");
    LabelMenu = NumberLabel("LabelMenu");
    LabelComicPage = NumberLabel("LabelComicPage");
    auto speeds = new QGridLayout(Panel1);
    speeds->setContentsMargins(10, 6, 10, 8);
    speeds->setHorizontalSpacing(10);
    speeds->setVerticalSpacing(6);
    auto title = new QLabel(QStringLiteral("Animations Speed"));
    QFont bold = title->font();
    bold.setBold(true);
    title->setFont(bold);
    speeds->addWidget(title, 0, 0, 1, 3);
    int row = 1;
    for (auto [caption, bar, label] :
         {std::tuple{"Book Icons", ScrollBarBookIcons, LabelBookIcon},
          std::tuple{"Menu", ScrollBarLibrary, LabelMenu},
          std::tuple{"Comic Page", ScrollBarComicPage, LabelComicPage}}) {
        speeds->addWidget(new QLabel(QString::fromLatin1(caption)), row, 0);
        speeds->addWidget(bar, row, 1);
        speeds->addWidget(label, row, 2);
        ++row;
    }
    // The direction new books are read in sits with the other reading preferences.
    CheckBoxRightToLeft = new QCheckBox(QStringLiteral("Right to left (manga)"));
    CheckBoxRightToLeft->setObjectName(QStringLiteral("CheckBoxRightToLeft"));
    speeds->addWidget(CheckBoxRightToLeft, row, 0, 1, 3);
    speeds->setColumnStretch(1, 1);
    SpeedButtonTheme = SpeedButton("SpeedButtonTheme", QStringLiteral("Change Theme"), 112);

    auto folders = new QVBoxLayout;
    folders->setSpacing(6);
    folders->addLayout(ButtonRow({EditFolder, SpeedButtonAddFolder}));
    folders->addWidget(ListBoxFolders, 1, Qt::AlignLeft);
    auto settings = new QVBoxLayout;
    settings->setSpacing(6);
    settings->addWidget(Panel1);
    settings->addLayout(ButtonRow({SpeedButtonTheme}));
    settings->addStretch(1);
    auto top = new QHBoxLayout;
    top->setContentsMargins(5, 8, 8, 6);
    top->addLayout(folders);
    top->addStretch(1);
    top->addLayout(settings);

    // Left half: the main list.
    Panel2 = Panel("Panel2");
    SpeedButtonMainImport =
        SpeedButton("SpeedButtonMainImport", QStringLiteral("Import Files"), 97);
    ListBoxMain = ListBox("ListBoxMain", true);
    SpeedButtonSave = SpeedButton("SpeedButtonSave", QStringLiteral("Save"));
    SpeedButtonToUp = SpeedButton("SpeedButtonToUp", QStringLiteral("Up"));
    SpeedButtonToDown = SpeedButton("SpeedButtonToDown", QStringLiteral("Down"));
    SpeedButtonDelete = SpeedButton("SpeedButtonDelete", QStringLiteral("Delete"));
    SpeedButtonDeleteINE =
        SpeedButton("SpeedButtonDeleteINE", QStringLiteral("Delete If not Exist"), 130);
    SpeedButtonCopy = SpeedButton("SpeedButtonCopy", QStringLiteral("Copy"));
    SpeedButtonMove = SpeedButton("SpeedButtonMove", QStringLiteral("Move"));
    auto root = new QLabel(QStringLiteral("Root"));
    root->setFont(bold);
    auto mainList = new QHBoxLayout;
    mainList->addWidget(ListBoxMain, 1);
    mainList->addLayout(
        ButtonColumn({SpeedButtonSave, SpeedButtonToUp, SpeedButtonToDown, SpeedButtonDelete}));
    auto left = new QVBoxLayout(Panel2);
    left->setContentsMargins(5, 4, 4, 8);
    left->addLayout(ButtonRow({SpeedButtonMainImport, root}));
    left->addLayout(mainList, 1);
    left->addLayout(ButtonRow({SpeedButtonDeleteINE, SpeedButtonCopy, SpeedButtonMove}));

    // Right half: the list opened from the user lists.
    Panel3 = Panel("Panel3");
    SpeedButtonFolderImport =
        SpeedButton("SpeedButtonFolderImport", QStringLiteral("Import Files"), 97);
    EditRename = Edit("EditRename", 150);
    SpeedButtonRename = SpeedButton("SpeedButtonRename", QStringLiteral("Rename"));
    ListBoxFolderContent = ListBox("ListBoxFolderContent", true);
    SpeedButtonCurrSave = SpeedButton("SpeedButtonCurrSave", QStringLiteral("Save"));
    SpeedButtonCurrUp = SpeedButton("SpeedButtonCurrUp", QStringLiteral("Up"));
    SpeedButtonCurrDown = SpeedButton("SpeedButtonCurrDown", QStringLiteral("Down"));
    SpeedButtonCurrDelete = SpeedButton("SpeedButtonCurrDelete", QStringLiteral("Delete"));
    SpeedButtonCurrMove = SpeedButton("SpeedButtonCurrMove", QStringLiteral("Move"));
    SpeedButtonCurrCopy = SpeedButton("SpeedButtonCurrCopy", QStringLiteral("Copy"));
    SpeedButtonCurrDeleteINE =
        SpeedButton("SpeedButtonCurrDeleteINE", QStringLiteral("Delete If not Exist"), 130);
    auto rename = ButtonRow({SpeedButtonFolderImport, EditRename, SpeedButtonRename}, false);
    rename->setStretchFactor(EditRename, 1);
    auto currentList = new QHBoxLayout;
    currentList->addWidget(ListBoxFolderContent, 1);
    currentList->addLayout(ButtonColumn(
        {SpeedButtonCurrSave, SpeedButtonCurrUp, SpeedButtonCurrDown, SpeedButtonCurrDelete}));
    auto right = new QVBoxLayout(Panel3);
    right->setContentsMargins(4, 4, 8, 8);
    right->addLayout(rename);
    right->addLayout(currentList, 1);
    right->addLayout(
        ButtonRow({SpeedButtonCurrMove, SpeedButtonCurrCopy, SpeedButtonCurrDeleteINE}));

    auto halves = new QHBoxLayout;
    halves->setContentsMargins(0, 0, 0, 0);
    halves->setSpacing(0);
    halves->addWidget(Panel2);
    halves->addWidget(Panel3, 1);

    auto window = new QVBoxLayout(this);
    window->setContentsMargins(0, 0, 0, 0);
    window->setSpacing(0);
    window->addLayout(top);
    window->addLayout(halves, 1);

    // Each half needs room for the wider of the two; the window for both, and never less than
    // its drawing.
    const int half = std::max(Panel2->minimumSizeHint().width(), Panel3->minimumSizeHint().width());
    const QSize least = QSize(kDesignWidth, kDesignHeight)
                            .expandedTo(QSize(2 * half, window->minimumSize().height()))
                            .expandedTo(QSize(window->minimumSize().width(), 0));
    setMinimumSize(least);
    resize(least);
    Panel2->setFixedWidth(least.width() / 2);
}
