#pragma once
// The link updater: once per program run it refreshes the three link tiles' files from the
// link server, on a thread of its own. It learns the link folder from the server file (or
// from its cache while that is under a week old), fetches each link from the folder for the
// user's country, else from the common folder, and replaces a link whose address changed.
// Every file operation, and every report, runs on the user-interface thread while the
// thread waits; the thread itself touches only its own state. Without a link server it
// makes no request at all.
#include "links/HttpGet.h"
#include "platform/Worker.h"

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <atomic>
#include <functional>
#include <optional>

class TUpdateThread {
public:
    struct Options {
        // The "linkserver" setting: a host name or address with an optional port. Empty, or
        // anything but a host, means no network request.
        QString linkServer;
        // The user's country code; read from the user's locale when the run starts unless
        // given here.
        std::optional<int> countryCode;
        HttpLimits limits;
        // The current local date and time; the system clock unless given.
        std::function<QDateTime()> clock;
    };
    // Both run on the user-interface thread. onLinkChanged(n) right after link n (1 to 3) was
    // replaced; onStartTimer once at the end of a run that replaced at least one link, after
    // every onLinkChanged of the run.
    using LinkChanged = std::function<void(int n)>;
    using StartTimer = std::function<void()>;

    // Starts the run at once. Its first hand-over waits until the user-interface thread
    // processes events.
    TUpdateThread(Options options, LinkChanged onLinkChanged, StartTimer onStartTimer);
    // Stops and joins the run.
    ~TUpdateThread();
    TUpdateThread(const TUpdateThread&) = delete;
    TUpdateThread& operator=(const TUpdateThread&) = delete;

    // From the user-interface thread: ends the run, dropping a request in flight and a
    // hand-over not yet run, and waits for the thread. Safe to call more than once.
    void StopAndJoin();
    // True once the run has ended, by itself or by a stop.
    bool Finished() const { return finished_.load(); }

private:
    enum class Step { Done, Failed, Stopped };

    void Execute();
    bool OnUiThread(const std::function<void()>& step);
    // The body, or why there is none; a failure other than a stop also goes to standard error.
    HttpResult Get(const QString& address, qint64 maxBytes);
    // Done for a body; a stop stays a stop.
    static Step StepOf(const HttpResult& result);
    Step FetchServerFile(const QString& serverBase);
    // One try at link n from a folder; sets changed when the link was replaced.
    Step TryLink(int n, const QString& folder, bool& changed);

    const Options options_;
    const LinkChanged onLinkChanged_;
    const StartTimer onStartTimer_;
    std::atomic<bool> finished_{false};

    // The run's own state.
    int countryCode_ = 0;
    QString linkFolder_;

    // Last: the run starts once everything above is in place, and stops before any of it goes.
    Worker worker_;
};
