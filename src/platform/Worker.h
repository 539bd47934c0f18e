#pragma once
// One worker thread owned by the user-interface thread: every background job of the reader
// (pages prepared ahead, page shapes, covers, the link updater, tile zooms, pictures decoded
// ahead) runs on one of these, so each starts, stops and hands over the same way.
//
// The user-interface thread can always stop a worker: Stop asks for the stop, drops a step
// the worker waits to hand over, and joins. The worker never waits on the user-interface
// thread beyond what a stop breaks: its hand-overs and pauses return at once on a stop, and
// a long job asks StopRequested (or passes StopCheck down) between steps.
#include "platform/UiThread.h"

#include <functional>
#include <thread>

class Worker {
public:
    Worker() = default;
    // Stops and joins the job still running.
    ~Worker();
    Worker(const Worker&) = delete;
    Worker& operator=(const Worker&) = delete;

    // User-interface side. Stops any earlier job, then runs `job` on a new thread. Throws
    // std::system_error, starting nothing, when no thread can be had.
    void Start(std::function<void()> job);
    // User-interface side. Asks the job to stop, drops a step it waits to hand over, and
    // joins it. At once when nothing runs; safe to call more than once.
    void Stop();
    // True from Start until Stop (the job may have ended by itself meanwhile).
    bool Started() const { return thread_.joinable(); }

    // Worker side. True once a stop was asked for.
    bool StopRequested() const { return handover_.StopRequested(); }
    // Worker side. StopRequested as a callable, for the long steps a job calls.
    std::function<bool()> StopCheck() const {
        return [this] { return StopRequested(); };
    }
    // Worker side. Runs `step` on the user-interface thread and waits for it: true once it
    // ran, false (without running it) once a stop was asked for.
    bool HandOver(const std::function<void()>& step) {
        return handover_.Run(step) == UiHandover::Result::Done;
    }
    // Worker side. Pauses for ms milliseconds: false, at once, on a stop.
    bool Pause(int ms) { return handover_.SleepUnlessStopped(ms); }

private:
    UiHandover handover_;
    std::thread thread_;
};
