// TERM at logout ended the reader without a word to its window: the place in the comic was lost.
// The end signals now reach the event loop, and what a close does runs there, once.
#include "app/EndSignals.h"

#include "support/PaintLog.h"

#include <QCoreApplication>
#include <chrono>
#include <csignal>
#include <gtest/gtest.h>

namespace {

// The test's own handler is installed before EndSignals, so the test can tell whether EndSignals
// replaces it and later puts it back.
void NotOurs(int) {}

TEST(EndSignals, EachEndSignalRunsTheCloseOnceOnTheEventLoop) {
    for (const int signal : EndSignals::kSignals) {
        SCOPED_TRACE(signal);
        int ends = 0;
        {
            // The callback counts each close. Leaving this block destroys the object, which undoes
            // its handlers before the next signal in the list is tried.
            const EndSignals ending([&ends] { ++ends; });
            // raise delivers the signal at once. Without a handler installed, the default action
            // would end the test process.
            ASSERT_EQ(std::raise(signal), 0) << "the program would have ended here";
            EXPECT_EQ(ends, 0) << "not inside the handler";
            // The close runs only when the event loop turns, and SpinUntil provides those turns.
            EXPECT_TRUE(SpinUntil([&ends] { return ends > 0; }));
            ASSERT_EQ(std::raise(signal), 0);
            ASSERT_EQ(std::raise(SIGTERM), 0);
            SpinFor(std::chrono::milliseconds(100));
            EXPECT_EQ(ends, 1) << "a second signal while the close runs changes nothing";
        }
    }
}

TEST(EndSignals, TheHandlersOfBeforeComeBackAndIgnoredSignalsStayIgnored) {
    struct sigaction mine {};
    mine.sa_handler = &NotOurs;
    struct sigaction ignored {};
    ignored.sa_handler = SIG_IGN;
    struct sigaction oldTerm {
    }, oldHup{};
    // TERM gets NotOurs and HUP is ignored, as nohup leaves it. The old settings are kept so they
    // can be restored at the end.
    ASSERT_EQ(::sigaction(SIGTERM, &mine, &oldTerm), 0);
    ASSERT_EQ(::sigaction(SIGHUP, &ignored, &oldHup), 0);
    int ends = 0;
    {
        const EndSignals ending([&ends] { ++ends; });
        struct sigaction now {};
        ::sigaction(SIGHUP, nullptr, &now);
        EXPECT_EQ(now.sa_handler, SIG_IGN) << "nohup's choice stands";
        ::sigaction(SIGTERM, nullptr, &now);
        EXPECT_NE(now.sa_handler, &NotOurs);
        // HUP stays ignored, so raising it must not run the close.
        ASSERT_EQ(std::raise(SIGHUP), 0);
        SpinFor(std::chrono::milliseconds(100));
        EXPECT_EQ(ends, 0);
    }
    struct sigaction after {};
    ::sigaction(SIGTERM, nullptr, &after);
    // With EndSignals gone, TERM must be back to NotOurs.
    EXPECT_EQ(after.sa_handler, &NotOurs);
    ::sigaction(SIGTERM, &oldTerm, nullptr);
    ::sigaction(SIGHUP, &oldHup, nullptr);
}

} // namespace
