#pragma once
// The signals a desktop sends when its session ends (TERM at logout or shutdown, HUP when the
// terminal goes, INT for Ctrl+C) end the reader the way closing its window does: the place in
// the comic, the settings and the lists are saved, once, and then the program ends.
//
// A signal handler may do next to nothing safely, so the handler only writes a byte into a
// socket pair; the other end wakes the event loop (QSocketNotifier), and the close runs there
// as any close does.
#include <QObject>
#include <QSocketNotifier>
#include <array>
#include <csignal>
#include <functional>
#include <memory>

class EndSignals : public QObject {
public:
    // `onEnd` runs on this thread, once, for the first of the signals; later ones change
    // nothing while it runs. Only one EndSignals may live at a time; the handlers that were
    // there before come back when it goes. A signal ignored when it is made (nohup, a shell's
    // background job) stays ignored.
    explicit EndSignals(std::function<void()> onEnd);
    ~EndSignals() override;
    EndSignals(const EndSignals&) = delete;
    EndSignals& operator=(const EndSignals&) = delete;

    static constexpr std::array<int, 3> kSignals = {SIGTERM, SIGINT, SIGHUP};

private:
    void Heard();

    std::function<void()> onEnd_;
    int pair_[2] = {-1, -1};
    std::array<struct sigaction, kSignals.size()> previous_{};
    std::unique_ptr<QSocketNotifier> notifier_;
    bool ended_ = false;
};
