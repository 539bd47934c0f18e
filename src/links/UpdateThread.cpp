#include "links/UpdateThread.h"

#include "imaging/JpegDecoder.h"
#include "links/CountryCode.h"
#include "links/LinkAddresses.h"
#include "links/LinkFiles.h"
#include "links/ServerFileCache.h"
#include "platform/LineFileText.h"

namespace {

// Marks the run ended however it leaves.
class FinishedOnExit {
public:
    explicit FinishedOnExit(std::atomic<bool>& finished) : finished_(finished) {}
    ~FinishedOnExit() { finished_.store(true); }
    FinishedOnExit(const FinishedOnExit&) = delete;
    FinishedOnExit& operator=(const FinishedOnExit&) = delete;

private:
    std::atomic<bool>& finished_;
};

} // namespace

TUpdateThread::TUpdateThread(Options options, LinkChanged onLinkChanged, StartTimer onStartTimer)
    : options_(std::move(options)), onLinkChanged_(std::move(onLinkChanged)),
      onStartTimer_(std::move(onStartTimer)) {
    // The HTTP client's module, libcurl and the TLS library's configuration under it come
    // with the first request, on this thread: a start without a link server never pays for them.
    worker_.Start([this] { Execute(); });
}

TUpdateThread::~TUpdateThread() {
    StopAndJoin();
}

void TUpdateThread::StopAndJoin() {
    worker_.Stop();
}

bool TUpdateThread::OnUiThread(const std::function<void()>& step) {
    return worker_.HandOver(step);
}

HttpResult TUpdateThread::Get(const QString& address, qint64 maxBytes) {
    HttpResult result = HttpGet(address, maxBytes, options_.limits, worker_.StopCheck());
    if (!result && !result.error().stopped)
        WarnFailure(QStringLiteral("Link server request %1").arg(address),
                    Failure{result.error().reason});
    return result;
}

TUpdateThread::Step TUpdateThread::StepOf(const HttpResult& result) {
    if (result) return Step::Done;
    return result.error().stopped ? Step::Stopped : Step::Failed;
}

void TUpdateThread::Execute() {
    const FinishedOnExit finished(finished_);
    countryCode_ = options_.countryCode.value_or(UserCountryCode());
    if (!OnUiThread([] { CheckLinkFiles(); })) return;

    // Nobody asked for a link server: the reader then makes no request at all.
    const std::optional<QString> serverBase = LinkServerBase(options_.linkServer);
    if (!serverBase) return;
    linkFolder_ = BuiltInLinkFolder(*serverBase);

    std::optional<QStringList> cache;
    if (!OnUiThread([&cache] { cache = ReadServerCache(); })) return;
    const QDate today = (options_.clock ? options_.clock() : QDateTime::currentDateTime()).date();
    const std::optional<QString> cachedFolder =
        cache ? FreshLinkFolder(*cache, today) : std::nullopt;
    if (cachedFolder)
        linkFolder_ = *cachedFolder;
    else if (FetchServerFile(*serverBase) != Step::Done)
        return;

    bool anyChanged = false;
    for (int n = 1; n <= kLinkCount; ++n) {
        bool changed = false;
        Step step = TryLink(n, CountryFolder(linkFolder_, countryCode_), changed);
        // A failure in the common folder leaves the link as it is.
        if (step == Step::Failed) step = TryLink(n, linkFolder_, changed);
        if (step == Step::Stopped) return;
        anyChanged = anyChanged || changed;
    }
    if (anyChanged && onStartTimer_) OnUiThread(onStartTimer_);
}

TUpdateThread::Step TUpdateThread::FetchServerFile(const QString& serverBase) {
    const HttpResult response = Get(ServerFileAddress(serverBase), options_.limits.maxTextBytes);
    if (!response) return StepOf(response);
    const QStringList lines = ParseLineFile(*response);
    // An empty server file leaves the built-in folder, and nothing to keep.
    if (lines.isEmpty()) return Step::Done;
    if (!IsLinkFolderAddress(lines.front())) return Step::Failed;
    linkFolder_ = lines.front();
    const QDateTime now = options_.clock ? options_.clock() : QDateTime::currentDateTime();
    // A cache that cannot be written only means the server is asked again next time.
    const auto keep = [&lines, &now] {
        if (const Result<void> written = WriteServerCache(lines, now); !written)
            WarnFailure(QStringLiteral("Cannot keep the link server's server file"),
                        written.error());
    };
    if (!OnUiThread(keep)) return Step::Stopped;
    return Step::Done;
}

TUpdateThread::Step TUpdateThread::TryLink(int n, const QString& folder, bool& changed) {
    const HttpResult text = Get(folder + LinkTextName(n), options_.limits.maxTextBytes);
    if (!text) return StepOf(text);
    const HttpResult picture = Get(folder + LinkPictureName(n), options_.limits.maxPictureBytes);
    if (!picture) return StepOf(picture);
    // Decoded whole here, off the user-interface thread, so that a picture that cannot be
    // decoded or would take long (thousands of scans) is never stored to be decoded at start.
    if (!JpegDecodesWhole(*picture, kInterfaceLimits)) return Step::Failed;

    const QStringList lines = ParseLineFile(*text);
    // An empty link text is no news: the link stays.
    if (lines.isEmpty()) return Step::Done;
    // Line 0 is what the tile opens: nothing but a web address gets that far.
    if (!IsLinkAddress(lines.front())) return Step::Failed;

    std::optional<QStringList> onDisk;
    if (!OnUiThread([n, &onDisk] { onDisk = ReadLinkText(n); })) return Step::Stopped;
    if (!onDisk || onDisk->isEmpty()) return Step::Failed;
    if (onDisk->front() == lines.front()) return Step::Done;

    bool replaced = false;
    const bool ran = OnUiThread([&] {
        const Result<void> done = ReplaceLink(n, lines, *picture);
        if (!done) WarnFailure(QStringLiteral("Cannot replace link %1").arg(n), done.error());
        replaced = done.has_value();
        if (replaced && onLinkChanged_) onLinkChanged_(n);
    });
    if (!ran) return Step::Stopped;
    changed = replaced;
    return replaced ? Step::Done : Step::Failed;
}
