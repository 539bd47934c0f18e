#pragma once
// Hand-over of a worker thread's step to the user-interface thread, and pauses.
#include <functional>

// Runs fn on the user-interface thread and returns when it has finished. Called on that
// thread it simply runs fn. Without a running application it runs fn in place.
void RunOnUiThread(const std::function<void()>& fn);

// Pauses the calling thread for the given milliseconds (nothing for 0 or less).
void SleepMs(int ms);
