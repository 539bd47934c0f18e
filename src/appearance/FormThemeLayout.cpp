// The theme editor's controls and their layout. The previews keep the sizes they were drawn
// at; everything else sits in layouts, so a larger font makes the window larger rather than
// cutting captions. The window is not resizable.
#include "appearance/FormTheme.h"
#include "appearance/ThemePanels.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTimer>
#include <algorithm>
#include <array>

namespace {

// Returns the pointer it was given, keeping its exact type, so a widget can be created, named and
// stored in one expression.
template <typename W> W* Named(W* widget, const char* name) {
    widget->setObjectName(QString::fromLatin1(name));
    return widget;
}

// The Fixed policy holds the button at its size hint, which the minimum size only raises. For
// example, Defaults stays at least 219 by 122 whatever its caption needs.
QPushButton* SpeedButton(const char* name, const QString& caption, QSize least) {
    auto button = Named(new QPushButton(caption), name);
    button->setMinimumSize(least);
    button->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    return button;
}

QScrollBar* ColourBar(const char* name) {
    auto bar = Named(new QScrollBar(Qt::Horizontal), name);
    // One byte per colour component, 0 to 255.
    bar->setRange(0, 255);
    // A colour component: the Right and Up keys and the wheel turned up make it larger.
    bar->setInvertedControls(false);
    bar->setMinimumSize(178, 17);
    return bar;
}

// One colour: its panel with "Apply" below, and the bars "R", "G", "B" beside it.
QGridLayout* ColourGroup(ColourPanel* panel, const std::array<QScrollBar*, 3>& bars,
                         QPushButton* apply) {
    // The panel spans rows 0 to 2 of column 0. Captions go in column 1 and bars in column 2, and
    // Apply takes row 3 under the panel.
    auto group = new QGridLayout;
    group->setHorizontalSpacing(6);
    group->setVerticalSpacing(6);
    // The panel is 59 wide, the same as the least width of the Apply button under it.
    panel->setFixedSize(59, 63);
    group->addWidget(panel, 0, 0, 3, 1, Qt::AlignTop);
    const char* captions[] = {"R", "G", "B"};
    for (int i = 0; i < 3; ++i) {
        group->addWidget(new QLabel(QString::fromLatin1(captions[i])), i, 1);
        group->addWidget(bars[static_cast<size_t>(i)], i, 2);
    }
    group->addWidget(apply, 3, 0);
    // All spare width goes to the bars, never to the panel or the captions.
    group->setColumnStretch(2, 1);
    return group;
}

} // namespace

// Fills every member pointer named below, lays the window out, and fixes its size. The sizing step
// comes last because the window layout's minimum size is known only once all widgets sit in it.
void TFormTheme::BuildControls() {
    Panel1 = Named(new PreviewPanel, "Panel1");
    Panel1->setFixedSize(473, 425);
    Panel3 = Named(new PreviewPanel, "Panel3");
    Panel3->setFixedSize(185, 425);

    PanelTop = Named(new ColourPanel, "PanelTop");
    ScrollBar1 = ColourBar("ScrollBar1");
    ScrollBar2 = ColourBar("ScrollBar2");
    ScrollBar3 = ColourBar("ScrollBar3");
    SpeedButtonApplyTop = SpeedButton("SpeedButtonApplyTop", QStringLiteral("Apply"), {59, 22});
    PanelBottom = Named(new ColourPanel, "PanelBottom");
    ScrollBar4 = ColourBar("ScrollBar4");
    ScrollBar5 = ColourBar("ScrollBar5");
    ScrollBar6 = ColourBar("ScrollBar6");
    SpeedButtonApplyBottom =
        SpeedButton("SpeedButtonApplyBottom", QStringLiteral("Apply"), {59, 22});
    SpeedButtonDefaults =
        SpeedButton("SpeedButtonDefaults", QStringLiteral("Defaults"), {219, 122});

    // The fields are references to members, so the loop below assigns Editlibrary, SpeedButton1
    // and the rest themselves rather than copies.
    struct PictureRow {
        const char* caption;
        QLineEdit*& edit;
        const char* editName;
        QPushButton*& choose;
        const char* chooseName;
        QCheckBox*& stretched;
        const char* stretchedName;
        QPushButton*& apply;
        const char* applyName;
    };
    const PictureRow rows[] = {
        {"Library", Editlibrary, "Editlibrary", SpeedButton1, "SpeedButton1", CheckBox1,
         "CheckBox1", SpeedButtonLibraryApply, "SpeedButtonLibraryApply"},
        {"URL", EditURL, "EditURL", SpeedButton2, "SpeedButton2", CheckBox2, "CheckBox2",
         SpeedButtonURLApply, "SpeedButtonURLApply"},
        {"Background", EditBackground, "EditBackground", SpeedButton3, "SpeedButton3", CheckBox3,
         "CheckBox3", SpeedButtonBakgroundApply, "SpeedButtonBakgroundApply"},
    };
    auto pictures = new QGridLayout;
    pictures->setHorizontalSpacing(8);
    pictures->setVerticalSpacing(18);
    // Each entry of rows takes the next grid row, with its caption in column 0.
    int line = 0;
    for (const PictureRow& row : rows) {
        row.edit = Named(new QLineEdit, row.editName);
        // The text can be changed only by code, not typed.
        row.edit->setReadOnly(true);
        row.edit->setMinimumWidth(322);
        row.choose = SpeedButton(row.chooseName, QStringLiteral("..."), {25, 22});
        // A button style's least width is made for words, not for three dots.
        row.choose->setFixedWidth(
            std::max(25, row.choose->fontMetrics().horizontalAdvance(row.choose->text()) + 16));
        row.stretched = Named(new QCheckBox(QStringLiteral("Stretched")), row.stretchedName);
        row.apply = SpeedButton(row.applyName, QStringLiteral("Apply"), {59, 22});
        pictures->addWidget(new QLabel(QString::fromLatin1(row.caption)), line, 0);
        pictures->addWidget(row.edit, line, 1);
        pictures->addWidget(row.choose, line, 2);
        pictures->addWidget(row.stretched, line, 3);
        pictures->addWidget(row.apply, line, 4);
        ++line;
    }
    // Spare width goes to the edits, so captions and buttons keep their own widths.
    pictures->setColumnStretch(1, 1);

    auto previews = new QHBoxLayout;
    previews->setSpacing(6);
    previews->addWidget(Panel1);
    previews->addWidget(Panel3);
    auto left = new QVBoxLayout;
    left->setSpacing(14);
    left->addLayout(previews);
    left->addLayout(pictures);
    // The stretch takes leftover height below, keeping the previews and picture rows at the top.
    left->addStretch(1);

    auto right = new QVBoxLayout;
    right->setSpacing(6);
    right->addLayout(
        ColourGroup(PanelTop, {ScrollBar1, ScrollBar2, ScrollBar3}, SpeedButtonApplyTop));
    // The stretch pushes the bottom group and Defaults to the lower edge while the top group stays
    // at the top.
    right->addStretch(1);
    right->addLayout(
        ColourGroup(PanelBottom, {ScrollBar4, ScrollBar5, ScrollBar6}, SpeedButtonApplyBottom));
    right->addSpacing(22);
    // Without AlignLeft, the fixed-size button would be placed within the column's full width.
    right->addWidget(SpeedButtonDefaults, 0, Qt::AlignLeft);

    // Passing this installs the layout on the window; the widgets added through it become the
    // window's children.
    auto window = new QHBoxLayout(this);
    window->setContentsMargins(8, 8, 8, 8);
    window->setSpacing(6);
    window->addLayout(left);
    // The right column gets the window's spare width; the left one keeps the fixed previews'
    // width.
    window->addLayout(right, 1);

    // The timer has the window as parent, so it goes with the window. It fires each 1000 ms once
    // started, and it is not started here.
    PreviewTimer = new QTimer(this);
    PreviewTimer->setObjectName(QStringLiteral("PreviewTimer"));
    PreviewTimer->setInterval(1000);

    // expandedTo keeps the larger of each dimension. If the layout needs 900 pixels of width and
    // the design width is smaller, the window becomes 900 wide; otherwise the design width stays.
    setFixedSize(QSize(kDesignWidth, kDesignHeight).expandedTo(window->minimumSize()));
}
