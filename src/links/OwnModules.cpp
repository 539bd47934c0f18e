#include "links/OwnModules.h"

#include "platform/AppFolder.h"

#include <QDir>
#include <QLibrary>

QStringList OwnModuleFolders() {
    const QString executable = ExecutableFolder();
    return {executable, QDir::cleanPath(executable + QStringLiteral("/../lib/quillzen"))};
}

Result<QFunctionPointer> ResolveOwnModule(const QStringList& folders, const char* name,
                                          const char* entry) {
    QStringList tried;
    for (const QString& folder : folders) {
        // Never unloaded: what the module made (views, libcurl's global state) may live as
        // long as the process.
        QLibrary module(folder + QLatin1Char('/') + QLatin1String(name));
        if (const QFunctionPointer found = module.resolve(entry)) return found;
        tried << module.errorString();
    }
    if (tried.isEmpty()) return Failure{QStringLiteral("no folder to look in")};
    return Failure{tried.join(QLatin1String("; "))};
}
