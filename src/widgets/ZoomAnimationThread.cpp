#include "widgets/ZoomAnimationThread.h"

TZoomAnimationThread::~TZoomAnimationThread() {
    Stop();
}

void TZoomAnimationThread::Start(int firstStep, int lastStep, bool backward, int delayMs,
                                 PaintFrame paint) {
    Stop();
    firstStep_ = firstStep;
    lastStep_ = lastStep;
    backward_ = backward;
    delay_ = delayMs;
    currentStep_ = -1;
    running_ = true;
    worker_.Start([this, paint = std::move(paint)] { Play(paint); });
}

void TZoomAnimationThread::Stop() {
    worker_.Stop();
    running_ = false;
}

// On the worker thread. It reads only the fields Start wrote before the thread began; the
// tile is reached only through `paint`, which the hand-over runs on the user-interface thread.
void TZoomAnimationThread::Play(const PaintFrame& paint) {
    for (int step = firstStep_; step <= lastStep_; ++step) {
        if (worker_.StopRequested()) break;
        currentStep_ = step;
        const int frame = backward_ ? lastStep_ - step : step;
        if (!worker_.HandOver([&paint, frame] { paint(frame); })) break;
        if (!worker_.Pause(delay_)) break;
    }
    running_ = false;
}
