#pragma once
// One zoom of a shelf tile, played on a thread of its own. The thread only counts the steps
// and keeps the pauses; every frame is painted on the user-interface thread, through a
// hand-over that the user-interface thread can always break, so painting never overlaps the
// rendering of frames and stopping never waits on a frame.
#include "platform/Worker.h"

#include <atomic>
#include <functional>

class TZoomAnimationThread {
public:
    // Paints frame k; runs on the user-interface thread.
    using PaintFrame = std::function<void(int frame)>;

    TZoomAnimationThread() = default;
    // Stops and joins the running zoom.
    ~TZoomAnimationThread();
    TZoomAnimationThread(const TZoomAnimationThread&) = delete;
    TZoomAnimationThread& operator=(const TZoomAnimationThread&) = delete;

    // Supersedes the running zoom, then plays steps firstStep to lastStep: frame s going
    // forward, frame lastStep - s going backward, with delayMs between frames (0: none).
    // Called on the user-interface thread, which must run an event loop for frames to show.
    void Start(int firstStep, int lastStep, bool backward, int delayMs, PaintFrame paint);
    // Stops the running zoom; a frame it was waiting to paint is dropped. Returns once the
    // thread has ended, which is at once: the stop breaks both the pause and the wait for the
    // user-interface thread, the only two places the thread ever waits.
    void Stop();

    // True from Start until the last frame was painted or the zoom was stopped.
    bool Running() const { return running_.load(); }
    int CurrentStep() const { return currentStep_.load(); }
    int LastStep() const { return lastStep_; }
    int Delay() const { return delay_; }
    bool Backward() const { return backward_; }

private:
    void Play(const PaintFrame& paint);

    std::atomic<bool> running_{false};
    std::atomic<int> currentStep_{-1};
    int firstStep_ = 0;
    int lastStep_ = 0;
    int delay_ = 0;
    bool backward_ = false;
    // Last: stopped before the fields its job reads go.
    Worker worker_;
};
