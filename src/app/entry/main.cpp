// Program entry: one copy per user (a second launch hands its comic to it), then the
// program's windows and the message loop.
#include "app/ApplicationWindows.h"
#include "app/ComicHandover.h"
#include "app/CommandLine.h"
#include "app/EndSignals.h"
#include "app/SingleInstance.h"
#include "archive/TemporaryPage.h"
#include "links/BrowserEngine.h"
#include "platform/AppFolder.h"
#include "platform/AppFolderChoice.h"
#include "platform/ComicFiles.h"
#include "platform/Dialogs.h"
#include "platform/NativePath.h"

#include <QApplication>
#include <QPointer>

namespace {

// A second launch: its comic goes to the running copy, which opens it; without one, or when
// the running copy cannot take it, the user hears why nothing opens here. What is missing or
// no comic at all is answered here, naming it, and the running copy is left as it is.
int HandOverOrRefuse(const CommandLine& commandLine) {
    const QString& comic = commandLine.comic;
    if (comic.isEmpty()) {
        AppDialogs().ShowMessage(QStringLiteral("Program is already running."));
        return 0;
    }
    if (const QString problem = OutsideFileMessage(comic); !problem.isEmpty()) {
        AppDialogs().ShowMessage(problem);
        return 1;
    }
    const Result<void> handed = HandComicOver(DefaultHandoverSocketPath(), comic);
    if (handed) return 0;
    WarnFailure(QStringLiteral("The comic could not be handed to the running copy"),
                handed.error());
    const bool refused = handed.error().kind == FailureKind::Refused;
    AppDialogs().ShowMessage(refused ? QStringLiteral("File Error!\n") + DisplayPath(comic) +
                                           QStringLiteral("\nThe running copy could not open it.")
                                     : QStringLiteral("Program is already running."));
    return 1;
}

// The lock could not be taken, and no other copy holds it: a second copy would clear the pages
// folder under the first, so none starts, and the user hears what failed instead of "already
// running".
int RefuseWithoutLock(const Failure& failure) {
    WarnFailure(QStringLiteral("The program cannot start"), failure);
    AppDialogs().ShowMessage(
        QStringLiteral("The program cannot start: it cannot keep its lock file in the folder %1.")
            .arg(RuntimeFolder()));
    return 1;
}

} // namespace

int main(int argc, char** argv) {
    // Help, version and refused options answer before anything of the reader exists.
    const CommandLine commandLine = ParseCommandLine(argc, argv);
    if (commandLine.action != CommandLine::Action::Run) return AnswerCommandLine(commandLine);

    PrepareBrowserEngine();
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("quillzen"));

    SingleInstance instance;
    if (!instance.IsFirst())
        return instance.AnotherCopyRuns() ? HandOverOrRefuse(commandLine)
                                          : RefuseWithoutLock(instance.Taken().error());
    // Listening from now on: a second launch that comes while the windows are being built
    // waits for its answer until the message loop runs.
    ComicReceiver receiver;
    if (const Result<void> listening = receiver.Listen(); !listening)
        WarnFailure(QStringLiteral("Comics from a second launch cannot be taken"),
                    listening.error());

    SetAppFolder(ChooseAppFolder(ThisProcessAppFolderPlaces(commandLine.appFolder)));

    // Only the first copy may clear the pages folder: a page a crashed run left there is of
    // no use to anybody, and no other copy is reading from it now.
    ClearPagesFolder(PagesTempFolder());

    // The end of the desktop session closes the window as the user would: what a close keeps
    // is kept. Heard from before the windows are built until after they are gone, so that a
    // second signal never cuts their saving short.
    QPointer<TFormQuillzen> mainWindow;
    bool endAsked = false;
    const EndSignals endSignals([&mainWindow, &endAsked] {
        endAsked = true;
        if (mainWindow) mainWindow->close();
    });

    ApplicationWindows windows(commandLine.comic);
    receiver.SetOnComic([&windows](const QString& comic) { windows.Main.OpenHandedOver(comic); });
    mainWindow = &windows.Main;
    // Asked to end while the windows were being built: they go now, saving as they go.
    if (endAsked) return 0;
    windows.Main.show();
    return QApplication::exec();
}
