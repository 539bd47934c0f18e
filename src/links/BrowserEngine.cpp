#include "links/BrowserEngine.h"

#include "links/OwnModules.h"

#include <QtGlobal>
#include <unistd.h>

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
// Started after the application object exists, the engine and its QML types say so in
// warnings that tell the user nothing: the set-up they ask for (OpenGL contexts shared with
// the engine's) is done before the first view, by the module. It is late on purpose: asked for
// before the application object exists, Qt makes an OpenGL context at every start (about
// 60 MB on a software renderer) that only the pane would use. The warnings are dropped while
// the engine starts; every other message passes.
class LateStartWarningFilter {
public:
    LateStartWarningFilter() { previous_ = qInstallMessageHandler(&Filter); }
    ~LateStartWarningFilter() { qInstallMessageHandler(previous_); }
    LateStartWarningFilter(const LateStartWarningFilter&) = delete;
    LateStartWarningFilter& operator=(const LateStartWarningFilter&) = delete;

private:
    static bool LateStartNoise(const QString& text) {
        return text.startsWith(QLatin1String("Qt WebEngine seems to be initialized from a "
                                             "plugin")) ||
               text.startsWith(QLatin1String("QtWebEngineQuick::initialize() called with "
                                             "QCoreApplication object already created")) ||
               text.startsWith(QLatin1String("Attribute Qt::AA_ShareOpenGLContexts must be set "
                                             "before QCoreApplication is created")) ||
               (text.startsWith(QLatin1String("QWebEngine")) &&
                text.endsWith(QLatin1String("is neither a QObject, nor default- and "
                                            "copy-constructible. You should not use it as a "
                                            "QML type.")));
    }
    static void Filter(QtMsgType type, const QMessageLogContext& context, const QString& text) {
        if (type == QtWarningMsg && LateStartNoise(text)) return;
        if (previous_) previous_(type, context, text);
    }
    static inline QtMessageHandler previous_ = nullptr;
};
} // namespace
#endif

EngineViewMaker LoadBrowserEngine() {
#ifdef QUILLZEN_WEBENGINE
    // Only our own module, never one found on a search path. It stays loaded until the
    // process ends: views made by it may live that long.
    static const EngineViewMaker maker = [] {
        const LateStartWarningFilter quiet;
        const Result<QFunctionPointer> make =
            ResolveOwnModule(OwnModuleFolders(), kEngineModuleName, kEngineViewMakerName);
        return make ? reinterpret_cast<EngineViewMaker>(*make) : EngineViewMaker{};
    }();
    return maker;
#else
    return nullptr;
#endif
}

BrowserView* MakeEngineView([[maybe_unused]] QWidget* parent) {
#ifdef QUILLZEN_WEBENGINE
    const EngineViewMaker make = LoadBrowserEngine();
    if (!make) return nullptr;
    const LateStartWarningFilter quiet;
    return make(parent);
#else
    return nullptr;
#endif
}
