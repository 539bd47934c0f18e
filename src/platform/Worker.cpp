#include "platform/Worker.h"

Worker::~Worker() {
    Stop();
}

void Worker::Start(std::function<void()> job) {
    Stop();
    // A fresh stop state: the earlier job's late queued steps still find theirs stopped.
    handover_.Reset();
    thread_ = std::thread(std::move(job));
}

void Worker::Stop() {
    handover_.StopAndJoin(thread_);
}
