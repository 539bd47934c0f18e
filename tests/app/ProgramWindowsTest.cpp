// The whole program's windows, built as the entry builds them: the main window comes back as
// the user left it (a user who left the reader full screen gets a comic named on the command
// line laid out at the screen's size from the start, and the place goes back into the
// settings file), and the editors are made when first asked for.
#include "RootFixtures.h"
#include "app/ApplicationWindows.h"
#include "app/SettingsFiles.h"

#include <QScreen>

namespace {

QByteArray ReadBytes(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace

TEST(WindowPlacement, AFullScreenUserGetsTheComicAtFullScreenAndTheWindowIsKept) {
    Sandbox box;
    CopySkinPictures(box);
    const QString comic = WritePagedComic(box, QStringLiteral("Left.cbr"), 4);
    box.Write(QStringLiteral("Data/Settings.ini"),
              "[settings]\nmenuspeed=0\ncomicbookmenuspeed=0\nbookIconspeed=0\n"
              "windowstate=fullscreen\nwindowleft=40\nwindowtop=30\nwindowwidth=1000\n"
              "windowheight=800\n");
    auto dialogs = SetAppDialogs(std::make_unique<ScriptedDialogs>());
    {
        TFormQuillzen window(ApplicationTree(), comic);
        auto& root = static_cast<TComicExeGroup&>(window.Root());
        const QSize screen = window.screen()->size();
        EXPECT_TRUE(window.FullScreen());
        EXPECT_EQ(QSize(root.Width(), root.Height()), screen);
        EXPECT_TRUE(root.ReaderScreen->Visible());
        EXPECT_EQ(root.ReaderScreen->Comic->ComicBook(), comic);
        EXPECT_EQ(QSize(root.ReaderScreen->Width(), root.ReaderScreen->Height()), screen);
        EXPECT_TRUE(static_cast<ScriptedDialogs&>(AppDialogs()).messages.isEmpty());
        window.ToggleFullScreen();
        EXPECT_EQ(window.geometry(), QRect(40, 30, 1000, 800));
        EXPECT_EQ(root.ReaderScreen->Width(), 1000);
        window.setGeometry(70, 60, 1100, 900);
    }
    EXPECT_TRUE(ReadBytes(SettingsFilePath())
                    .contains("windowstate=normal\nwindowleft=70\nwindowtop=60\n"
                              "windowwidth=1100\nwindowheight=900\n"))
        << ReadBytes(SettingsFilePath()).toStdString();
    SetAppDialogs(std::move(dialogs));
}

TEST(ProgramWindows, TheEditorsAreMadeWhenTheEditButtonFirstWantsThem) {
    Sandbox box;
    CopySkinPictures(box);
    auto dialogs = SetAppDialogs(std::make_unique<ScriptedDialogs>());
    std::vector<QUrl> navigated;
    {
        ApplicationWindows windows({}, [&navigated](QWidget* parent) {
            return std::make_unique<RecordingBrowserView>(parent, navigated);
        });
        EXPECT_FALSE(windows.EditorsMade()) << "nothing of the editors before the first paint";
        windows.Root().Navigator->ShowLibraryEditor();
        ASSERT_TRUE(windows.EditorsMade());
        EXPECT_TRUE(windows.Folder().isVisible());
        windows.Folder().onChangeTheme(&windows.Folder());
        EXPECT_TRUE(windows.Theme().isVisible());
        windows.Theme().close();
        windows.Folder().close();
    }
    SetAppDialogs(std::move(dialogs));
}
