#include "platform/UiThread.h"

#include <QCoreApplication>
#include <QMetaObject>
#include <QThread>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <sys/prctl.h>

// Shared with the queued call, which may run after the hand-over itself is gone.
struct UiHandover::State {
    std::mutex mutex;
    std::condition_variable changed;
    bool stopped = false;
    // The step the worker waits for; empty once it ran or was dropped.
    std::function<void()> pending;
    bool pendingDone = false;

    // Runs on the user-interface thread, queued by Run.
    void RunPending() {
        std::function<void()> step;
        {
            const std::lock_guard lock(mutex);
            if (stopped || !pending) return;
            step = std::move(pending);
            pending = nullptr;
        }
        // Not under the lock: the step may itself ask this hand-over for a stop.
        step();
        {
            const std::lock_guard lock(mutex);
            pendingDone = true;
        }
        changed.notify_all();
    }
};

namespace {
// Timer slack, in nanoseconds, of a thread that paused in SleepMs.
constexpr unsigned long kPauseSlackNs = 1000;

bool OnUiThreadOrNoApp() {
    const QCoreApplication* app = QCoreApplication::instance();
    return !app || QThread::currentThread() == app->thread();
}
} // namespace

UiHandover::UiHandover() : state_(std::make_shared<State>()) {}

UiHandover::~UiHandover() {
    RequestStop();
}

UiHandover::Result UiHandover::Run(const std::function<void()>& fn) {
    if (StopRequested()) return Result::Stopped;
    if (OnUiThreadOrNoApp()) {
        fn();
        return Result::Done;
    }
    std::unique_lock lock(state_->mutex);
    if (state_->stopped) return Result::Stopped;
    state_->pending = fn;
    state_->pendingDone = false;
    const std::shared_ptr<State> state = state_;
    QMetaObject::invokeMethod(
        QCoreApplication::instance(), [state] { state->RunPending(); }, Qt::QueuedConnection);
    state_->changed.wait(lock, [this] { return state_->pendingDone || state_->stopped; });
    if (state_->pendingDone) return Result::Done;
    state_->pending = nullptr; // dropped: the queued call finds nothing to run
    return Result::Stopped;
}

bool UiHandover::SleepUnlessStopped(int ms) {
    std::unique_lock lock(state_->mutex);
    if (ms <= 0) return !state_->stopped;
    return !state_->changed.wait_for(lock, std::chrono::milliseconds(ms),
                                     [this] { return state_->stopped; });
}

bool UiHandover::StopRequested() const {
    const std::lock_guard lock(state_->mutex);
    return state_->stopped;
}

void UiHandover::RequestStop() {
    {
        const std::lock_guard lock(state_->mutex);
        state_->stopped = true;
        state_->pending = nullptr;
    }
    state_->changed.notify_all();
}

void UiHandover::StopAndJoin(std::thread& worker) {
    RequestStop();
    if (worker.joinable()) worker.join();
}

void UiHandover::Reset() {
    // A fresh state: a queued call of the old one still finds it stopped.
    state_ = std::make_shared<State>();
}

void SleepMs(int ms) {
    if (ms <= 0) return;
    // Animation frames pause a millisecond or two each, fifty times a turn: the kernel's default
    // timer slack (50 µs) would lengthen every pause by that much. A thread that pauses here
    // asks for exact wake-ups once; the setting is its own.
    thread_local const bool precise = prctl(PR_SET_TIMERSLACK, kPauseSlackNs) == 0;
    (void)precise;
    std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}
