#include "platform/ThreadPriority.h"

#include <cerrno>
#include <sys/resource.h>
#include <unistd.h>

bool RunThisThreadInBackground() {
    // On Linux the nice value belongs to each thread: PRIO_PROCESS with the thread's own id
    // sets this one alone. A lower priority can always be taken; it cannot be given back
    // without privileges, which is why only threads that end with their work take it.
    const auto self = static_cast<id_t>(gettid());
    errno = 0;
    const int now = getpriority(PRIO_PROCESS, self);
    if (now == -1 && errno != 0) return false;
    if (now >= kBackgroundNice) return true;
    return setpriority(PRIO_PROCESS, self, kBackgroundNice) == 0;
}
