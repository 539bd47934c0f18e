#pragma once
// One HTTP GET with libcurl, bounded in time and size, that a stop ends at once.
#include "platform/Result.h"

#include <QByteArray>
#include <QString>
#include <chrono>
#include <functional>

// What a link server may cost us. A hostile or broken server gets no more than this.
struct HttpLimits {
    std::chrono::milliseconds connectTimeout{10'000};
    // The whole request, redirects included.
    std::chrono::milliseconds requestTimeout{60'000};
    qint64 maxTextBytes = 1 << 20;
    qint64 maxPictureBytes = 10 << 20;
};

// Why a request brought no body. A stop is no failure of the server's: the caller ends its
// work instead of trying elsewhere, so it stays apart from every other reason.
struct HttpFailure {
    bool stopped = false;
    QString reason; // empty for a stop
};

// The body of a 2xx answer, or why there is none.
using HttpResult = Result<QByteArray, HttpFailure>;

// GETs an http or https address and returns the body of a 2xx answer. A failed connection,
// a failed or timed-out transfer, any other status, a redirect to another scheme and a body
// beyond maxBytes are failures. stopRequested is asked several times a second while the
// request runs; when it says true the transfer is dropped and the failure is a stop.
// One easy handle per call, on the calling thread. libcurl comes with the first call, from
// a module of its own (HttpModule.h); without it every request fails, saying why.
HttpResult HttpGet(const QString& address, qint64 maxBytes, const HttpLimits& limits,
                   const std::function<bool()>& stopRequested);
