#pragma once
// Hand-over of a worker thread's steps to the user-interface thread, and pauses.
//
// A worker that must touch shared state (files the screens read, widgets, the window) hands
// each such step to the user-interface thread and waits for it. The user-interface thread
// in turn stops and joins its workers (a tile going away, the program ending). A plain
// blocking queued call would deadlock there: the join waits for the worker, the worker waits
// for a step that the blocked user-interface thread never runs. UiHandover breaks that
// cycle: once stopped, a pending step is dropped and every later hand-over returns at once.
#include <functional>
#include <memory>
#include <thread>

class UiHandover {
public:
    enum class Result { Done, Stopped };

    UiHandover();
    // Stops and joins nothing by itself: the owner calls StopAndJoin before it goes.
    ~UiHandover();
    UiHandover(const UiHandover&) = delete;
    UiHandover& operator=(const UiHandover&) = delete;

    // Worker side. Runs fn on the user-interface thread and returns Done once it has
    // finished; returns Stopped without running it once a stop was asked for (also while
    // waiting). Called on the user-interface thread, or without a running application, it
    // runs fn in place.
    Result Run(const std::function<void()>& fn);
    // Worker side. Pauses for ms milliseconds; false (at once) when a stop is asked for.
    bool SleepUnlessStopped(int ms);
    bool StopRequested() const;

    // User-interface side. Asks the worker to stop, drops a step it is waiting for, and joins
    // it. Returns at once when the thread is not joinable. Safe to call more than once.
    void StopAndJoin(std::thread& worker);
    // Asks for a stop without joining (for a worker that is joined elsewhere).
    void RequestStop();
    // Makes the hand-over usable again after a stop, for the next worker.
    void Reset();

private:
    struct State;
    std::shared_ptr<State> state_;
};

// Pauses the calling thread for the given milliseconds (nothing for 0 or less).
void SleepMs(int ms);
