#include "links/HttpGet.h"

#include "links/HttpModule.h"
#include "links/OwnModules.h"

HttpModule::HttpModule(const QStringList& folders) {
    const Result<QFunctionPointer> entry =
        ResolveOwnModule(folders, kHttpModuleName, kHttpGetEntryName);
    if (entry)
        get_ = reinterpret_cast<HttpGetEntry>(*entry);
    else
        failure_ = QStringLiteral("cannot load %1: %2")
                       .arg(QLatin1String(kHttpModuleName), entry.error().reason);
}

HttpResult HttpModule::Get(const QString& address, qint64 maxBytes, const HttpLimits& limits,
                           const std::function<bool()>& stopRequested) const {
    if (!get_) return HttpFailure{false, failure_};
    HttpResult result =
        HttpFailure{false, QStringLiteral("no answer from %1").arg(QLatin1String(kHttpModuleName))};
    get_(address, maxBytes, limits, stopRequested, result);
    return result;
}

HttpResult HttpGet(const QString& address, qint64 maxBytes, const HttpLimits& limits,
                   const std::function<bool()>& stopRequested) {
    // Loaded once, by whichever thread asks first (the link updater asks from its own); a
    // module that could not be loaded is not looked for again.
    static const HttpModule module(OwnModuleFolders());
    return module.Get(address, maxBytes, limits, stopRequested);
}
