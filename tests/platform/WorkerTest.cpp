/*
 * Checks Worker, which runs one job on its own thread, stops and joins it, hands steps to the
 * user-interface thread, and lets a job pause or poll for a stop. Each case starts a job that
 * writes into an EventLog, drives the user-interface side from the test's main thread, and
 * compares the log with the expected order of events. AwaitProcessing runs events while it waits,
 * so a handed-over step can run; Await does not run events, so a hand-over stays pending until a
 * stop drops it. The Worker is held in a std::optional so that a case can destroy it while a job
 * is running.
 */
#include "platform/Worker.h"

#include "support/Watchdog.h"

#include <QCoreApplication>
#include <QThread>
#include <algorithm>
#include <functional>
#include <gtest/gtest.h>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace {

// What the job and the user-interface side did, in the order they did it.
class EventLog {
public:
    void Add(std::string event) {
        // Jobs write from the worker thread while the main thread reads, so every access holds the
        // mutex, and for the same reason Events returns a copy.
        const std::lock_guard lock(mutex_);
        events_.push_back(std::move(event));
    }
    bool Has(const std::string& event) const {
        const std::lock_guard lock(mutex_);
        return std::find(events_.begin(), events_.end(), event) != events_.end();
    }
    std::vector<std::string> Events() const {
        const std::lock_guard lock(mutex_);
        return events_;
    }
    // Runs the user-interface thread's events until the job logged `event`.
    void AwaitProcessing(const std::string& event) const {
        while (!Has(event))
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    }
    // Waits, without running events, until the job logged `event`.
    void Await(const std::string& event) const {
        while (!Has(event))
            std::this_thread::yield();
    }

private:
    // The mutex is mutable so that the const readers can lock it.
    mutable std::mutex mutex_;
    std::vector<std::string> events_;
};

bool OnUiThread() {
    return QThread::currentThread() == QCoreApplication::instance()->thread();
}

// The jobs the cases run; each logs "start" first and "end" last.
std::function<void()> HandOverJob(Worker& worker, EventLog& log) {
    return [&worker, &log] {
        log.Add("start");
        // Going by the expected logs, HandOver returns true once the step has run on the
        // user-interface thread and false when a stop dropped it.
        const bool ran = worker.HandOver(
            [&log] { log.Add(OnUiThread() ? "step on the ui thread" : "step elsewhere"); });
        log.Add(ran ? "handed over" : "dropped");
        log.Add("end");
    };
}

std::function<void()> PauseJob(Worker& worker, EventLog& log) {
    return [&worker, &log] {
        log.Add("start");
        // Pause returns true only if the full 600000 ms passed, and a stop breaks it early with
        // false, which is what every case using this job expects.
        log.Add(worker.Pause(600000) ? "pause ran out" : "pause broken");
        log.Add("end");
    };
}

// A job busy with work of its own that asks for a stop between its small steps.
std::function<void()> LongJob(Worker& worker, EventLog& log) {
    return [&worker, &log] {
        log.Add("start");
        // The stop check is fetched once and polled on every iteration, and the cap of a billion
        // steps ends the loop if no stop ever comes.
        const std::function<bool()> stop = worker.StopCheck();
        long steps = 0;
        while (!stop() && steps < 1000000000L)
            ++steps;
        // stop() is asked again because the loop can also end by reaching the cap.
        log.Add(stop() ? "stopped early" : "ran to the end");
        log.Add("end");
    };
}

} // namespace

TEST(Worker, StartsStopsAndHandsOverAsLogged) {
    struct Case {
        const char* name;
        std::function<void(std::optional<Worker>& worker, EventLog& log)> run;
        std::vector<std::string> expected;
    };
    const Case cases[] = {
        {"a step reaches the user-interface thread",
         [](std::optional<Worker>& worker, EventLog& log) {
             worker->Start(HandOverJob(*worker, log));
             log.AwaitProcessing("end");
             worker->Stop();
             log.Add("joined");
         },
         {"start", "step on the ui thread", "handed over", "end", "joined"}},
        {"destruction while the job pauses stops and joins it",
         [](std::optional<Worker>& worker, EventLog& log) {
             worker->Start(PauseJob(*worker, log));
             log.Await("start");
             // Destroying the Worker has to stop the pausing job and join it before reset returns,
             // since "destroyed" is expected after "end".
             worker.reset();
             log.Add("destroyed");
         },
         {"start", "pause broken", "end", "destroyed"}},
        {"a stop drops the step the job waits to hand over",
         [](std::optional<Worker>& worker, EventLog& log) {
             worker->Start(HandOverJob(*worker, log));
             log.Await("start"); // no events run: the step cannot run before the stop
             worker->Stop();
             log.Add("stopped");
             QCoreApplication::processEvents(); // the dropped step's queued call finds nothing
         },
         {"start", "dropped", "end", "stopped"}},
        {"a stop during a long job ends it at its next step",
         [](std::optional<Worker>& worker, EventLog& log) {
             worker->Start(LongJob(*worker, log));
             log.Await("start");
             worker->Stop();
             log.Add("stopped");
         },
         {"start", "stopped early", "end", "stopped"}},
        {"a new start stops the job before it",
         [](std::optional<Worker>& worker, EventLog& log) {
             worker->Start(PauseJob(*worker, log));
             log.Await("start");
             // A second Start while the first job pauses must stop and join that job first, so
             // "pause broken" and "end" come before "second job".
             worker->Start([&log] { log.Add("second job"); });
             worker->Stop();
             log.Add("stopped");
         },
         {"start", "pause broken", "end", "second job", "stopped"}},
        {"a job that ended by itself is joined by the stop",
         [](std::optional<Worker>& worker, EventLog& log) {
             worker->Start([&log] { log.Add("ran"); });
             log.Await("ran");
             log.Add(worker->Started() ? "started" : "not started");
             // The job has already ended, yet Started stays true until Stop joins its thread.
             worker->Stop();
             log.Add(worker->Started() ? "started" : "not started");
             worker->Stop(); // a second stop is harmless
         },
         {"ran", "started", "not started"}},
    };
    for (const Case& c : cases) {
        const Watchdog watchdog(std::chrono::seconds(20), c.name);
        EventLog log;
        std::optional<Worker> worker;
        worker.emplace();
        c.run(worker, log);
        // Cases that did not destroy the worker destroy it here, so every job has ended before its
        // log is compared.
        worker.reset();
        EXPECT_EQ(log.Events(), c.expected) << c.name;
    }
}

// A worker that is never started stops and goes at once.
TEST(Worker, UnstartedWorkerStopsAtOnce) {
    const Watchdog watchdog(std::chrono::seconds(5), "unstarted worker");
    Worker worker;
    EXPECT_FALSE(worker.Started());
    EXPECT_FALSE(worker.StopRequested());
    worker.Stop();
    EXPECT_FALSE(worker.Started());
}
