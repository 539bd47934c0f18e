#include "app/EndSignals.h"

#include <QtGlobal>
#include <atomic>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/socket.h>
#include <unistd.h>
#include <utility>

namespace {

// The writing end, for the handler; -1 while no EndSignals lives.
std::atomic<int> writeEnd{-1};

void OnSignal(int) {
    const int saved = errno;
    const int fd = writeEnd.load(std::memory_order_relaxed);
    // Non-blocking: with a byte already waiting, a full pair just drops this one.
    if (fd >= 0) {
        const char byte = 1;
        [[maybe_unused]] const ssize_t ignored = ::send(fd, &byte, 1, MSG_DONTWAIT | MSG_NOSIGNAL);
    }
    errno = saved;
}

} // namespace

EndSignals::EndSignals(std::function<void()> onEnd) : onEnd_(std::move(onEnd)) {
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0, pair_) != 0) {
        qWarning("quillzen: no socket pair for the end signals; TERM ends without saving: %s",
                 std::strerror(errno));
        pair_[0] = pair_[1] = -1;
        return;
    }
    notifier_ = std::make_unique<QSocketNotifier>(pair_[1], QSocketNotifier::Read);
    connect(notifier_.get(), &QSocketNotifier::activated, this, [this] { Heard(); });
    writeEnd.store(pair_[0]);

    struct sigaction action {};
    action.sa_handler = &OnSignal;
    sigemptyset(&action.sa_mask);
    // Interrupted system calls go on: the loop learns of the signal through the pair.
    action.sa_flags = SA_RESTART;
    for (std::size_t i = 0; i < kSignals.size(); ++i) {
        ::sigaction(kSignals[i], nullptr, &previous_[i]);
        // A signal ignored from the start stays ignored: "nohup" and a shell's background
        // jobs ask for exactly that.
        if (previous_[i].sa_handler != SIG_IGN) ::sigaction(kSignals[i], &action, nullptr);
    }
}

EndSignals::~EndSignals() {
    if (pair_[0] < 0) return;
    for (std::size_t i = 0; i < kSignals.size(); ++i)
        ::sigaction(kSignals[i], &previous_[i], nullptr);
    writeEnd.store(-1);
    notifier_.reset();
    ::close(pair_[0]);
    ::close(pair_[1]);
}

void EndSignals::Heard() {
    char bytes[64];
    while (::read(pair_[1], bytes, sizeof bytes) > 0) {
    }
    if (std::exchange(ended_, true)) return;
    if (onEnd_) onEnd_();
}
