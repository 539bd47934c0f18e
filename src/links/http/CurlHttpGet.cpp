// The HTTP client module: HttpGet's requests through libcurl. Only this module links libcurl,
// so its libraries come into the process with the first request (HttpModule.h).
#include "links/HttpModule.h"

#include <curl/curl.h>
#include <memory>
#include <mutex>
#include <type_traits>

namespace {

// How long a wait on the sockets may last before the stop is asked again.
constexpr int kStopCheckMs = 50;

struct Transfer {
    QByteArray body;
    qint64 maxBytes = 0;
    bool tooLarge = false;
    const std::function<bool()>* stopRequested = nullptr;
};

size_t OnBody(char* data, size_t size, size_t count, void* user) {
    auto* transfer = static_cast<Transfer*>(user);
    const size_t bytes = size * count;
    if (static_cast<qint64>(bytes) > transfer->maxBytes - transfer->body.size()) {
        transfer->tooLarge = true;
        return 0; // ends the transfer with a write error
    }
    transfer->body.append(data, static_cast<qsizetype>(bytes));
    return bytes;
}

// Also called while libcurl itself waits (name resolution, a stalled server).
int OnProgress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    const auto* transfer = static_cast<Transfer*>(user);
    return (*transfer->stopRequested)() ? 1 : 0;
}

struct EasyDeleter {
    void operator()(CURL* easy) const { curl_easy_cleanup(easy); }
};
struct MultiDeleter {
    void operator()(CURLM* multi) const { curl_multi_cleanup(multi); }
};

// Keeps the easy handle in the multi handle for as long as it drives it.
class Attached {
public:
    Attached(CURLM* multi, CURL* easy) : multi_(multi), easy_(easy) {
        added_ = curl_multi_add_handle(multi_, easy_) == CURLM_OK;
    }
    ~Attached() {
        if (added_) curl_multi_remove_handle(multi_, easy_);
    }
    Attached(const Attached&) = delete;
    Attached& operator=(const Attached&) = delete;
    bool Added() const { return added_; }

private:
    CURLM* multi_;
    CURL* easy_;
    bool added_ = false;
};

bool Configure(CURL* easy, const QByteArray& address, Transfer& transfer,
               const HttpLimits& limits) {
    bool ok = curl_easy_setopt(easy, CURLOPT_URL, address.constData()) == CURLE_OK;
    // Only web addresses, also after a redirect: never file:, ftp: or any other scheme.
#if LIBCURL_VERSION_NUM >= 0x075500
    ok = ok && curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https") == CURLE_OK;
    ok = ok && curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https") == CURLE_OK;
#else
    ok = ok && curl_easy_setopt(easy, CURLOPT_PROTOCOLS,
                                static_cast<long>(CURLPROTO_HTTP | CURLPROTO_HTTPS)) == CURLE_OK;
    ok = ok && curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS,
                                static_cast<long>(CURLPROTO_HTTP | CURLPROTO_HTTPS)) == CURLE_OK;
#endif
    curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(easy, CURLOPT_MAXREDIRS, 5L);
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy, CURLOPT_FAILONERROR, 1L);
    curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS,
                     static_cast<long>(limits.connectTimeout.count()));
    curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, static_cast<long>(limits.requestTimeout.count()));
    // A declared length beyond the bound is refused before any of the body arrives.
    curl_easy_setopt(easy, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(transfer.maxBytes));
    curl_easy_setopt(easy, CURLOPT_USERAGENT, "Quillzen CBR Reader");
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, OnBody);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, &transfer);
    curl_easy_setopt(easy, CURLOPT_XFERINFOFUNCTION, OnProgress);
    curl_easy_setopt(easy, CURLOPT_XFERINFODATA, &transfer);
    curl_easy_setopt(easy, CURLOPT_NOPROGRESS, 0L);
    return ok;
}

HttpFailure Failed(const QString& reason) {
    return {false, reason};
}

HttpFailure Stopped() {
    return {true, {}};
}

// Makes libcurl ready, once per process whichever thread asks first (its global
// initialisation is not safe to run twice at once); asked before every request.
void PrepareHttp() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

HttpResult CurlGet(const QString& address, qint64 maxBytes, const HttpLimits& limits,
                   const std::function<bool()>& stopRequested) {
    PrepareHttp();
    if (stopRequested()) return Stopped();
    const std::unique_ptr<CURL, EasyDeleter> easy(curl_easy_init());
    const std::unique_ptr<CURLM, MultiDeleter> multi(curl_multi_init());
    if (!easy || !multi) return Failed(QStringLiteral("no HTTP client"));

    Transfer transfer;
    transfer.maxBytes = maxBytes;
    transfer.stopRequested = &stopRequested;
    if (!Configure(easy.get(), address.toUtf8(), transfer, limits))
        return Failed(QStringLiteral("unsupported request"));

    // The multi interface lets the wait on the sockets be cut short, so that a stop is seen
    // within a fraction of a second even while the server sends nothing.
    const Attached attached(multi.get(), easy.get());
    if (!attached.Added()) return Failed(QStringLiteral("no HTTP client"));
    int running = 1;
    while (running > 0) {
        if (stopRequested()) return Stopped();
        if (curl_multi_perform(multi.get(), &running) != CURLM_OK)
            return Failed(QStringLiteral("transfer failed"));
        if (running > 0 &&
            curl_multi_poll(multi.get(), nullptr, 0, kStopCheckMs, nullptr) != CURLM_OK)
            return Failed(QStringLiteral("transfer failed"));
    }

    CURLcode result = CURLE_FAILED_INIT;
    int queued = 0;
    while (const CURLMsg* message = curl_multi_info_read(multi.get(), &queued))
        if (message->msg == CURLMSG_DONE && message->easy_handle == easy.get())
            result = message->data.result;
    if (result == CURLE_ABORTED_BY_CALLBACK) return Stopped();
    if (transfer.tooLarge) return Failed(QStringLiteral("body too large"));
    if (result != CURLE_OK) return Failed(QString::fromUtf8(curl_easy_strerror(result)));
    long status = 0;
    curl_easy_getinfo(easy.get(), CURLINFO_RESPONSE_CODE, &status);
    if (status < 200 || status > 299) return Failed(QStringLiteral("status %1").arg(status));
    return std::move(transfer.body);
}

} // namespace

extern "C" Q_DECL_EXPORT void QuillzenHttpGet(const QString& address, qint64 maxBytes,
                                              const HttpLimits& limits,
                                              const std::function<bool()>& stopRequested,
                                              HttpResult& result) {
    static_assert(std::is_same_v<decltype(&QuillzenHttpGet), HttpGetEntry>);
    result = CurlGet(address, maxBytes, limits, stopRequested);
}
