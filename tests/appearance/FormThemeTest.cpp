/*
 * Drives the theme editor window through a fake binding. FakeTheme hands TFormTheme a ThemeBinding
 * of callbacks that read and set the two gradient colours, set three backgrounds with a stretch
 * flag, trigger re-renders and supply preview pictures. It logs each setter call by name, so tests
 * can check both the effects and their order. The fixture swaps the application's dialogs for
 * scripted ones, so file choosers and messages are answered without a user, and restores them
 * afterwards. Tests open the window with ShowEditor, move scroll bars with keys, click buttons,
 * and read back bars, panel colours, preview pictures and the call log.
 */
#include "appearance/FormTheme.h"

#include "appearance/ThemePanels.h"
#include "platform/AppFolder.h"
#include "platform/Dialogs.h"
#include "support/Sandbox.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

constexpr TColor kRed = RGBColor(255, 0, 0);
constexpr TColor kGreen = RGBColor(0, 255, 0);

void Click(QPushButton* button) {
    QTest::mouseClick(button, Qt::LeftButton);
}

// The right half takes width - width / 2 columns, so odd widths leave no gap: width 5 gives 2 left
// columns and 3 right ones.
Bitmap HalvesPicture(int width, int height, TColor left, TColor right) {
    Bitmap picture(width, height);
    picture.FillRect(QRect(0, 0, width / 2, height), left);
    picture.FillRect(QRect(width / 2, 0, width - width / 2, height), right);
    return picture;
}

// What the application would bind: the gradient's colours, the three boxes, and a log of the
// calls in the order they came.
struct FakeTheme {
    struct Box {
        QString file;
        // Defaults to true, so the picture-row test can tell an applied false from a box that was
        // never set.
        bool stretched = true;
    };

    // Every lambda captures this, so the FakeTheme must outlive whatever holds the binding; the
    // fixture declares theme before form, so the form is destroyed first.
    ThemeBinding Binding() {
        ThemeBinding b;
        b.topColor = [this] { return top; };
        b.bottomColor = [this] { return bottom; };
        b.setTopColor = [this](TColor c) {
            top = c;
            calls << QStringLiteral("top");
        };
        b.setBottomColor = [this](TColor c) {
            bottom = c;
            calls << QStringLiteral("bottom");
        };
        auto setter = [this](Box& box, const char* name) {
            // box is a reference to a member and name points to a string literal, so both stay
            // valid as long as the FakeTheme does.
            return [this, &box, name](const QString& file, bool stretched) {
                box = {file, stretched};
                calls << QString::fromLatin1(name);
            };
        };
        b.setBackground = setter(background, "background");
        b.setShelvesBackground = setter(shelves, "shelves");
        b.setLinksBackground = setter(links, "links");
        b.reloadShelves = [this] { calls << QStringLiteral("reloadShelves"); };
        b.rerenderLinkTiles = [this] { calls << QStringLiteral("rerenderLinks"); };
        b.libraryPicture = [this] { return library; };
        b.shadePicture = [this] { return shade; };
        return b;
    }

    // Starts at the value Defaults restores, which is also what the top panel shows when no
    // topColor hook is bound.
    TColor top = 0x774F2D;
    TColor bottom = 0;
    Box background, shelves, links;
    QStringList calls;
    Bitmap library = HalvesPicture(950, 725, kRed, kGreen);
    Bitmap shade = HalvesPicture(200, 200, kGreen, kRed);
};

class FormThemeTest : public ::testing::Test {
protected:
    // SetAppDialogs returns the dialogs it replaces; keeping them lets the destructor put them
    // back, so later tests see the originals.
    FormThemeTest() {
        auto scripted = std::make_unique<ScriptedDialogs>();
        dialogs = scripted.get();
        previousDialogs = SetAppDialogs(std::move(scripted));
    }
    ~FormThemeTest() override { SetAppDialogs(std::move(previousDialogs)); }

    // Bars 1 to 3 read the top colour from its high byte down: 0x774F2D gives 119, 79, 45.
    std::array<int, 3> TopBars() const {
        return {form.ScrollBar1->value(), form.ScrollBar2->value(), form.ScrollBar3->value()};
    }
    std::array<int, 3> BottomBars() const {
        return {form.ScrollBar4->value(), form.ScrollBar5->value(), form.ScrollBar6->value()};
    }

    Sandbox box;
    FakeTheme theme;
    TFormTheme form{theme.Binding()};
    ScriptedDialogs* dialogs = nullptr;
    std::unique_ptr<Dialogs> previousDialogs;
};

TEST_F(FormThemeTest, WindowHasEveryControlWithItsCaption) {
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Theme"));
    EXPECT_TRUE(form.windowFlags() & Qt::WindowStaysOnTopHint);
    const std::pair<const char*, const char*> buttons[] = {
        {"SpeedButtonApplyTop", "Apply"},
        {"SpeedButtonApplyBottom", "Apply"},
        {"SpeedButton1", "..."},
        {"SpeedButtonLibraryApply", "Apply"},
        {"SpeedButton2", "..."},
        {"SpeedButtonURLApply", "Apply"},
        {"SpeedButton3", "..."},
        {"SpeedButtonBakgroundApply", "Apply"},
        {"SpeedButtonDefaults", "Defaults"},
    };
    for (const auto& [name, caption] : buttons) {
        const auto* button = form.findChild<QPushButton*>(QString::fromLatin1(name));
        ASSERT_NE(button, nullptr) << name;
        EXPECT_EQ(button->text(), QString::fromLatin1(caption)) << name;
    }
    for (const char* name : {"CheckBox1", "CheckBox2", "CheckBox3"}) {
        const auto* box = form.findChild<QCheckBox*>(QString::fromLatin1(name));
        ASSERT_NE(box, nullptr) << name;
        EXPECT_EQ(box->text(), QStringLiteral("Stretched"));
    }
    for (const char* name : {"Editlibrary", "EditURL", "EditBackground"}) {
        const auto* edit = form.findChild<QLineEdit*>(QString::fromLatin1(name));
        ASSERT_NE(edit, nullptr) << name;
        EXPECT_TRUE(edit->isReadOnly()) << name;
    }
    for (const char* name :
         {"ScrollBar1", "ScrollBar2", "ScrollBar3", "ScrollBar4", "ScrollBar5", "ScrollBar6"}) {
        const auto* bar = form.findChild<QScrollBar*>(QString::fromLatin1(name));
        ASSERT_NE(bar, nullptr) << name;
        EXPECT_EQ(bar->maximum(), 255) << name;
    }
    // Counts the R, G and B captions: six means one set for each of the two colours.
    int rgb = 0;
    for (const QLabel* label : form.findChildren<QLabel*>())
        rgb += label->text() == QStringLiteral("R") || label->text() == QStringLiteral("G") ||
               label->text() == QStringLiteral("B");
    EXPECT_EQ(rgb, 6);
    for (const char* name : {"Panel1", "Panel3", "PanelTop", "PanelBottom"})
        EXPECT_NE(form.findChild<QFrame*>(QString::fromLatin1(name)), nullptr) << name;
    EXPECT_EQ(form.Panel1->size(), QSize(473, 425));
    EXPECT_EQ(form.Panel3->size(), QSize(185, 425));
    // A dialog border: the window keeps one size, at least its drawing's.
    EXPECT_EQ(form.minimumSize(), form.maximumSize());
    EXPECT_GE(form.width(), TFormTheme::kDesignWidth);
    EXPECT_GE(form.height(), TFormTheme::kDesignHeight);
}

TEST_F(FormThemeTest, ShowingPutsTheColoursOnTheBarsAndStartsTheRefresh) {
    // 0x0A0B0C splits into 10, 11, 12 on bars 4 to 6, in the same high-to-low order as the top
    // bars.
    theme.bottom = 0x0A0B0C;
    EXPECT_FALSE(form.PreviewTimer->isActive());
    form.ShowEditor();
    EXPECT_EQ(TopBars(), (std::array<int, 3>{119, 79, 45}));
    EXPECT_EQ(BottomBars(), (std::array<int, 3>{10, 11, 12}));
    EXPECT_EQ(form.PanelTop->Color(), 0x774F2Du);
    EXPECT_EQ(form.PanelBottom->Color(), 0x0A0B0Cu);
    EXPECT_TRUE(form.PreviewTimer->isActive());
    EXPECT_EQ(form.PreviewTimer->interval(), 1000);
    EXPECT_TRUE(theme.calls.isEmpty()); // showing applies nothing
    form.close();
    EXPECT_FALSE(form.PreviewTimer->isActive());
}

TEST_F(FormThemeTest, TheFirstBarAloneMakesPureBlue) {
    theme.top = 0;
    form.ShowEditor();
    // End moves the bar to its maximum of 255. With the other two top bars at 0, the colour
    // becomes 0xFF0000, which the grab shows as QColor(0, 0, 255).
    QTest::keyClick(form.ScrollBar1, Qt::Key_End);
    EXPECT_EQ(form.ScrollBar1->value(), 255);
    EXPECT_EQ(form.PanelTop->Color(), 0xFF0000u);
    const QImage shown = form.PanelTop->grab().toImage();
    EXPECT_EQ(shown.pixelColor(shown.rect().center()), QColor(0, 0, 255));
    Click(form.SpeedButtonApplyTop);
    EXPECT_EQ(theme.top, 0xFF0000u);
    // The last bottom bar drives the low byte: 255 there with the rest at 0 gives 0x0000FF.
    QTest::keyClick(form.ScrollBar6, Qt::Key_End);
    EXPECT_EQ(form.PanelBottom->Color(), 0x0000FFu);
}

TEST_F(FormThemeTest, ApplyWithoutMovingABarAppliesThePanelsColour) {
    theme.top = 0x123456;
    theme.bottom = 0x654321;
    form.ShowEditor();
    // Changing the theme after showing proves that Apply sends the colour the panel shows rather
    // than rereading the binding.
    theme.top = 0;
    theme.bottom = 0;
    Click(form.SpeedButtonApplyTop);
    Click(form.SpeedButtonApplyBottom);
    EXPECT_EQ(theme.top, 0x123456u);
    EXPECT_EQ(theme.bottom, 0x654321u);
    EXPECT_EQ(theme.calls, QStringList({"top", "bottom"}));
}

TEST_F(FormThemeTest, PreviewsShowTheLibraryAndTheGradientStretchedIntoTheirPanels) {
    form.ShowEditor();
    // Each preview picture is scaled to its panel's contents rect, not kept at its source size of
    // 950 by 725 or 200 by 200.
    for (const PreviewPanel* panel : {form.Panel1, form.Panel3}) {
        const Bitmap& shown = panel->Picture();
        EXPECT_EQ(shown.Rect().size(), panel->contentsRect().size());
    }
    const Bitmap& library = form.Panel1->Picture();
    EXPECT_EQ(library.Pixel(2, 2), kRed);
    // Reading near opposite corners checks that each half stays on its side after scaling.
    EXPECT_EQ(library.Pixel(library.Width() - 3, library.Height() - 3), kGreen);
    const Bitmap& shade = form.Panel3->Picture();
    EXPECT_EQ(shade.Pixel(2, 2), kGreen);
    EXPECT_EQ(shade.Pixel(shade.Width() - 3, 2), kRed);

    // Every "Apply" refreshes them.
    theme.library = HalvesPicture(950, 725, kGreen, kGreen);
    Click(form.SpeedButtonApplyTop);
    EXPECT_EQ(form.Panel1->Picture().Pixel(2, 2), kGreen);

    // And so does the timer while the window shows.
    theme.library = HalvesPicture(950, 725, kRed, kRed);
    // The timer fires every 1000 ms, so a 3000 ms wait allows for more than one tick.
    EXPECT_TRUE(QTest::qWaitFor([&] { return form.Panel1->Picture().Pixel(2, 2) == kRed; }, 3000));
}

TEST_F(FormThemeTest, PictureRowsApplyAnExistingFileWithItsStretchFlag) {
    // The file's bytes are not an image; the rows only need the file to exist.
    const QString picture = box.Write(QStringLiteral("pictures/wall.png"), "not checked here");
    struct Row {
        QPushButton* choose;
        QLineEdit* edit;
        QCheckBox* stretched;
        QPushButton* apply;
        FakeTheme::Box* target;
        QStringList calls;
    };
    // Each row pairs its chooser, read-only name, stretch box and Apply button with the box it
    // sets and the calls Apply logs; the background row triggers no re-render.
    const Row rows[] = {
        {form.SpeedButton1,
         form.Editlibrary,
         form.CheckBox1,
         form.SpeedButtonLibraryApply,
         &theme.shelves,
         {"shelves", "reloadShelves"}},
        {form.SpeedButton2,
         form.EditURL,
         form.CheckBox2,
         form.SpeedButtonURLApply,
         &theme.links,
         {"links", "rerenderLinks"}},
        {form.SpeedButton3,
         form.EditBackground,
         form.CheckBox3,
         form.SpeedButtonBakgroundApply,
         &theme.background,
         {"background"}},
    };
    form.ShowEditor();
    for (const Row& row : rows) {
        const std::string name = row.apply->objectName().toStdString();
        theme.calls.clear();
        dialogs->messages.clear();

        // Nothing has been chosen yet, so Apply shows the "File not found!" message and calls no
        // hook.
        Click(row.apply); // nothing chosen yet
        EXPECT_EQ(dialogs->messages, QStringList({"File not found!"})) << name;

        // The chooser is answered with a path that was never written, so the following Apply fails
        // again: a second message and no calls.
        dialogs->openAnswers.push_back({box.Path(QStringLiteral("pictures/none.png"))});
        Click(row.choose);
        ASSERT_FALSE(dialogs->openRequests.empty());
        EXPECT_FALSE(dialogs->openRequests.back().many);
        EXPECT_EQ(dialogs->openRequests.back().filter,
                  QStringLiteral("Image Files (*.jpg *.bmp *.png)"));
        Click(row.apply);
        EXPECT_EQ(dialogs->messages.size(), 2) << name;
        EXPECT_TRUE(theme.calls.isEmpty()) << name;

        // No answer is queued for this request.
        Click(row.choose); // cancelled: the edit keeps its name
        EXPECT_EQ(row.edit->text(), box.Path(QStringLiteral("pictures/none.png"))) << name;

        dialogs->openAnswers.push_back({picture});
        Click(row.choose);
        EXPECT_EQ(row.edit->text(), picture) << name;
        row.stretched->setChecked(false);
        // With stretched unchecked, the target box gets the file and false; the click below turns
        // it on, so the second Apply logs the same calls again.
        Click(row.apply);
        EXPECT_EQ(row.target->file, picture) << name;
        EXPECT_FALSE(row.target->stretched) << name;
        QTest::mouseClick(row.stretched, Qt::LeftButton);
        Click(row.apply);
        EXPECT_TRUE(row.target->stretched) << name;
        EXPECT_EQ(theme.calls, row.calls + row.calls) << name;
        // Still two: neither successful Apply added a message.
        EXPECT_EQ(dialogs->messages.size(), 2) << name;
    }
}

TEST_F(FormThemeTest, DefaultsRestoreColoursAndPicturesButNotTheRows) {
    theme.top = 0x010203;
    theme.bottom = 0x040506;
    form.ShowEditor();
    form.Editlibrary->setText(QStringLiteral("/kept.png"));
    form.CheckBox2->setChecked(true);
    // Defaults writes colours and pictures through the binding but leaves the row edits and check
    // boxes as the user set them.
    Click(form.SpeedButtonDefaults);

    EXPECT_EQ(TopBars(), (std::array<int, 3>{119, 79, 45}));
    EXPECT_EQ(BottomBars(), (std::array<int, 3>{0, 0, 0}));
    EXPECT_EQ(theme.top, 0x774F2Du);
    EXPECT_EQ(theme.bottom, 0u);
    // Default pictures come from the application folder: 02.png for the background and JR1.png for
    // both shelves and links, none of them stretched.
    const QString jr1 = AppPath(QStringLiteral("Data/JR1.png"));
    EXPECT_EQ(theme.background.file, AppPath(QStringLiteral("Data/02.png")));
    EXPECT_EQ(theme.shelves.file, jr1);
    EXPECT_EQ(theme.links.file, jr1);
    EXPECT_FALSE(theme.background.stretched || theme.shelves.stretched || theme.links.stretched);
    // Each box has its picture before its tiles render over it.
    EXPECT_EQ(theme.calls, QStringList({"top", "bottom", "background", "shelves", "reloadShelves",
                                        "links", "rerenderLinks"}));
    EXPECT_EQ(form.Editlibrary->text(), QStringLiteral("/kept.png"));
    EXPECT_TRUE(form.CheckBox2->isChecked());

    // Moving one top bar afterwards keeps the other two components.
    QTest::keyClick(form.ScrollBar2, Qt::Key_End);
    EXPECT_EQ(form.PanelTop->Color(), 0x77FF2Du);
}

TEST_F(FormThemeTest, ReopeningReloadsTheBarsFromTheGradient) {
    form.ShowEditor();
    // Home moves bar 1 to 0 without applying; reopening must drop that edit and read 0x00FF00
    // afresh as 0, 255, 0.
    QTest::keyClick(form.ScrollBar1, Qt::Key_Home);
    form.close();
    theme.top = 0x00FF00;
    form.ShowEditor();
    EXPECT_EQ(TopBars(), (std::array<int, 3>{0, 255, 0}));
    EXPECT_EQ(form.PanelTop->Color(), 0x00FF00u);
}

TEST_F(FormThemeTest, LosingTheFocusClosesTheWindowAndStopsTheRefresh) {
    QWidget other;
    form.ShowEditor();
    // The form must be the active window before another window takes focus, or there would be no
    // focus loss to test.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    other.show();
    other.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&other));
    EXPECT_TRUE(QTest::qWaitFor([&] { return !form.isVisible(); }));
    EXPECT_FALSE(form.PreviewTimer->isActive());
}

// A default ThemeBinding binds no hooks: clicking the buttons must not fail, the library preview
// stays empty, and the top panel keeps 0x774F2D.
TEST_F(FormThemeTest, UnboundHooksDoNothing) {
    TFormTheme bare{ThemeBinding{}};
    bare.ShowEditor();
    for (QPushButton* button :
         {bare.SpeedButtonApplyTop, bare.SpeedButtonApplyBottom, bare.SpeedButtonDefaults})
        Click(button);
    EXPECT_TRUE(bare.Panel1->Picture().IsEmpty());
    EXPECT_EQ(bare.PanelTop->Color(), 0x774F2Du);
}

} // namespace
