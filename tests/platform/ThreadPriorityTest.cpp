// Background work lowers its own thread's priority, never the whole program's.
#include "platform/ThreadPriority.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <thread>
#include <unistd.h>

namespace {
int NiceOf(pid_t thread) {
    return getpriority(PRIO_PROCESS, static_cast<id_t>(thread));
}
} // namespace

TEST(ThreadPriority, OnlyTheCallingThreadGoesToTheBackground) {
    const int before = NiceOf(gettid());
    int worker = 0;
    int afterInWorker = 0;
    bool lowered = false;
    std::thread([&] {
        lowered = RunThisThreadInBackground();
        worker = NiceOf(gettid());
        // Twice is the same as once: already there, nothing to lower.
        lowered = lowered && RunThisThreadInBackground();
        afterInWorker = NiceOf(gettid());
    }).join();
    ASSERT_TRUE(lowered);
    EXPECT_EQ(worker, std::max(before, kBackgroundNice));
    EXPECT_EQ(afterInWorker, worker);
    EXPECT_EQ(NiceOf(gettid()), before) << "the calling program's own thread kept its priority";
}
