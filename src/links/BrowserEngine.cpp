#include "links/BrowserEngine.h"

#include "platform/AppFolder.h"

#include <QDir>
#include <QFileInfo>
#include <QLibrary>
#include <QStringList>
#include <QtGlobal>
#include <unistd.h>

#ifdef QUILLZEN_WEBENGINE
#include <QOpenGLWidget>
#endif

void PrepareBrowserEngine() {
#ifdef QUILLZEN_WEBENGINE
    // Chromium reads this when its first page is made, long after start; written here, no
    // other thread can be reading the environment at the same time.
    if (geteuid() == 0 && !qEnvironmentVariableIsSet("QTWEBENGINE_DISABLE_SANDBOX"))
        qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
#endif
}

#ifdef QUILLZEN_WEBENGINE
namespace {
// Beside the executable in a build folder or a portable copy; in <prefix>/lib/quillzen when
// installed. Never the application folder: that may be the user's data folder, and code is
// only taken from where the program itself was put.
QStringList EngineModuleFolders() {
    const QString executable = ExecutableFolder();
    return {executable, QDir::cleanPath(executable + QStringLiteral("/../lib/quillzen"))};
}

// Whether the module is there to be loaded; it is not loaded to find out.
bool EngineModuleInstalled() {
    for (const QString& folder : EngineModuleFolders())
        if (QFileInfo(folder + QLatin1Char('/') + QLatin1String(kEngineModuleName) +
                      QStringLiteral(".so"))
                .isFile())
            return true;
    return false;
}

// Loaded after the application object exists, the engine warns that it should have been set
// up before it; the module does that set-up itself before its first view, so the warning
// says nothing to the user and is dropped while the module loads.
class LateStartWarningFilter {
public:
    LateStartWarningFilter() { previous_ = qInstallMessageHandler(&Filter); }
    ~LateStartWarningFilter() { qInstallMessageHandler(previous_); }
    LateStartWarningFilter(const LateStartWarningFilter&) = delete;
    LateStartWarningFilter& operator=(const LateStartWarningFilter&) = delete;

private:
    static void Filter(QtMsgType type, const QMessageLogContext& context, const QString& text) {
        if (type == QtWarningMsg && text.startsWith(QLatin1String("Qt WebEngine seems to be "
                                                                  "initialized from a plugin")))
            return;
        if (previous_) previous_(type, context, text);
    }
    static inline QtMessageHandler previous_ = nullptr;
};
} // namespace
#endif

void PrepareWindowForBrowserEngine([[maybe_unused]] QWidget& window) {
#ifdef QUILLZEN_WEBENGINE
    if (!EngineModuleInstalled()) return;
    // Qt decides how a window composes when it makes its native window, from the children it
    // has then: an OpenGL widget among them is enough. This one is never shown, so it never
    // makes a context of its own; the window does, and keeps it.
    auto* marker = new QOpenGLWidget(&window);
    marker->setObjectName(QStringLiteral("BrowserEngineComposition"));
    marker->hide();
#endif
}

EngineViewMaker LoadBrowserEngine() {
#ifdef QUILLZEN_WEBENGINE
    // Only our own module, never one found on a search path. It stays loaded until the
    // process ends: views made by it may live that long.
    static const EngineViewMaker maker = [] {
        const LateStartWarningFilter quiet;
        for (const QString& folder : EngineModuleFolders()) {
            QLibrary module(folder + QLatin1Char('/') + QLatin1String(kEngineModuleName));
            if (auto make = reinterpret_cast<EngineViewMaker>(module.resolve(kEngineViewMakerName)))
                return make;
        }
        return EngineViewMaker{};
    }();
    return maker;
#else
    return nullptr;
#endif
}
