#pragma once
// One HTTP GET with libcurl, bounded in time and size, that a stop ends at once.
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

struct HttpResponse {
    enum class Outcome { Body, Failed, Stopped };
    Outcome outcome = Outcome::Failed;
    QByteArray body; // only for Outcome::Body
    QString error;   // why it failed, for tests and debugging
};

// Makes libcurl ready for use on other threads; call once on the main thread first.
void PrepareHttp();

// GETs an http or https address and returns the body of a 2xx answer. A failed connection,
// a failed or timed-out transfer, any other status, a redirect to another scheme and a body
// beyond maxBytes are failures. stopRequested is asked several times a second while the
// request runs; when it says true the transfer is dropped and Stopped is returned.
// One easy handle per call, on the calling thread.
HttpResponse HttpGet(const QString& address, qint64 maxBytes, const HttpLimits& limits,
                     const std::function<bool()>& stopRequested);
