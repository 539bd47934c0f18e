#pragma once
// The HTTP client lives in a module of its own ("quillzen_http", src/links/http), loaded by
// the first request: linked into the reader, libcurl and the TLS, Kerberos and LDAP libraries
// under it would be mapped and relocated at every start, though most starts ask no server.
#include "links/HttpGet.h"

#include <QStringList>

// What the module exports: one GET as HttpGet describes it, its outcome written to `result`
// (a C-linkage entry returns nothing a C caller could not take).
using HttpGetEntry = void (*)(const QString& address, qint64 maxBytes, const HttpLimits& limits,
                              const std::function<bool()>& stopRequested, HttpResult& result);
inline constexpr char kHttpGetEntryName[] = "QuillzenHttpGet";
inline constexpr char kHttpModuleName[] = "quillzen_http";

// The module as found in the first of some folders that holds a usable one, or why none did.
class HttpModule {
public:
    explicit HttpModule(const QStringList& folders);

    // As HttpGet; without the module every request fails with the reason it could not load.
    HttpResult Get(const QString& address, qint64 maxBytes, const HttpLimits& limits,
                   const std::function<bool()>& stopRequested) const;

private:
    HttpGetEntry get_ = nullptr;
    QString failure_;
};
