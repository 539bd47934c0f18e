#include "links/BrowserEngine.h"

#include <QCoreApplication>
#include <unistd.h>

void PrepareBrowserEngine() {
#ifdef QUILLZEN_WEBENGINE
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    // Chromium reads this when its first page is made; setting it here, while the process
    // still has one thread, keeps the environment write clear of any reader.
    if (geteuid() == 0 && !qEnvironmentVariableIsSet("QTWEBENGINE_DISABLE_SANDBOX"))
        qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
#endif
}
