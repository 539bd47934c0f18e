// Program entry: one copy per user, then the program's windows and the message loop.
#include "app/AppSettings.h"
#include "app/ApplicationWindows.h"
#include "app/SingleInstance.h"
#include "archive/TemporaryPage.h"
#include "links/BrowserEngine.h"
#include "platform/AppFolder.h"
#include "platform/AppFolderChoice.h"
#include "platform/Dialogs.h"
#include "app/CommandLine.h"

#include <QApplication>

int main(int argc, char** argv) {
    // Help, version and refused options answer before anything of the reader exists.
    const CommandLine commandLine = ParseCommandLine(argc, argv);
    if (commandLine.action != CommandLine::Action::Run) return AnswerCommandLine(commandLine);

    PrepareBrowserEngine();
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("quillzen"));

    SingleInstance instance;
    if (!instance.IsFirst()) {
        AppDialogs().ShowMessage(QStringLiteral("Program is already running."));
        return 0;
    }

    SetAppFolder(ChooseAppFolder(ThisProcessAppFolderPlaces(commandLine.appFolder)));

    // Only the first copy may clear the pages folder: a page a crashed run left there is of
    // no use to anybody, and no other copy is reading from it now.
    ClearPagesFolder(PagesTempFolder());

    // The defaults name pictures in the application folder, known only now.
    ResetAppSettings();

    ApplicationWindows windows(commandLine.comic);
    windows.Main.show();
    return QApplication::exec();
}
