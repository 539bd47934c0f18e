#include "widgets/ZoomAnimationThread.h"

TZoomAnimationThread::~TZoomAnimationThread() {
    Stop();
}

void TZoomAnimationThread::Start(int firstStep, int lastStep, bool backward, int delayMs,
                                 PaintFrame paint) {
    Stop();
    handover_.Reset();
    firstStep_ = firstStep;
    lastStep_ = lastStep;
    backward_ = backward;
    delay_ = delayMs;
    currentStep_ = -1;
    running_ = true;
    worker_ = std::thread([this, paint = std::move(paint)] { Play(paint); });
}

void TZoomAnimationThread::Stop() {
    handover_.StopAndJoin(worker_);
    running_ = false;
}

// On the worker thread. It reads only the fields Start wrote before the thread began; the
// tile is reached only through `paint`, which the hand-over runs on the user-interface thread.
void TZoomAnimationThread::Play(const PaintFrame& paint) {
    for (int step = firstStep_; step <= lastStep_; ++step) {
        if (handover_.StopRequested()) break;
        currentStep_ = step;
        const int frame = backward_ ? lastStep_ - step : step;
        if (handover_.Run([&paint, frame] { paint(frame); }) == UiHandover::Result::Stopped) break;
        if (!handover_.SleepUnlessStopped(delay_)) break;
    }
    running_ = false;
}
