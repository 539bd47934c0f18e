// Program entry: one copy per user, then the program's windows and the message loop.
#include "app/AppSettings.h"
#include "app/ApplicationWindows.h"
#include "app/SingleInstance.h"
#include "links/BrowserEngine.h"
#include "platform/Dialogs.h"

#include <QApplication>

int main(int argc, char** argv) {
    PrepareBrowserEngine();
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("quillzen"));

    SingleInstance instance;
    if (!instance.IsFirst()) {
        AppDialogs().ShowMessage(QStringLiteral("Program is already running."));
        return 0;
    }

    // The defaults name pictures in the application folder, known only now.
    ResetAppSettings();

    const QStringList args = QApplication::arguments();
    ApplicationWindows windows(args.size() > 1 ? args.at(1) : QString());
    windows.Main.show();
    return QApplication::exec();
}
