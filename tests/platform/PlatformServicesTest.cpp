/*
 * Checks the platform services a reader needs beside Qt's widgets: Qt key codes turned into
 * Windows virtual-key numbers, steps handed from a worker thread to the user-interface thread
 * through UiHandover, a stop that wakes a waiting or sleeping worker, and the application and page
 * folders. The UiHandover tests run a std::thread that waits in Run or SleepUnlessStopped, while
 * the test's main thread, which is the user-interface thread, either processes events or calls
 * StopAndJoin. Reset clears a stop so that sleeps run again. The tests that wait on a stop set a
 * Watchdog with a time limit.
 */
#include "platform/AppFolder.h"
#include "platform/UiThread.h"
#include "platform/VirtualKeys.h"
#include "support/Sandbox.h"
#include "support/Watchdog.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QThread>
#include <atomic>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <thread>

TEST(VirtualKeys, QtKeysMapToWindowsNumbers) {
    const std::pair<int, int> cases[] = {
        {Qt::Key_Left, 37},     {Qt::Key_Right, 39},  {Qt::Key_Up, 38},       {Qt::Key_Down, 40},
        {Qt::Key_Backspace, 8}, {Qt::Key_Escape, 27}, {Qt::Key_Control, 17},  {Qt::Key_F11, 122},
        {Qt::Key_A, 'A'},       {Qt::Key_5, '5'},     {Qt::Key_PageDown, 34}, {Qt::Key_unknown, 0},
    };
    // The last pair expects 0 for Qt::Key_unknown, and letters and digits expect their ASCII
    // character.
    for (auto [qt, expected] : cases)
        EXPECT_EQ(VirtualKeyFromQt(qt), expected) << qt;
}

TEST(UiHandover, WorkerStepRunsOnTheUiThreadAndWaits) {
    UiHandover handover;
    std::atomic<bool> done{false};
    QThread* ranOn = nullptr;
    UiHandover::Result result = UiHandover::Result::Stopped;
    std::thread worker([&] {
        result = handover.Run([&] { ranOn = QThread::currentThread(); });
        done = true;
    });
    // Run queues the step for the user-interface thread and waits for it, so unless this loop
    // processes events the worker never sets done.
    while (!done)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    // By now the worker has finished, so StopAndJoin only joins it, and the step ran before any
    // stop, which makes the result Done.
    handover.StopAndJoin(worker);
    EXPECT_EQ(result, UiHandover::Result::Done);
    EXPECT_EQ(ranOn, QCoreApplication::instance()->thread());
}

// The user-interface thread joins a worker that is blocked in a hand-over: the pending step
// is dropped, the worker sees "stopped" and ends, and the join returns.
TEST(UiHandover, JoinWhileTheWorkerWaitsOnAHandOverReturns) {
    const Watchdog watchdog(std::chrono::seconds(10), "StopAndJoin");
    UiHandover handover;
    std::atomic<bool> waiting{false};
    std::atomic<int> stepsRun{0};
    std::atomic<int> afterStop{0};
    std::thread worker([&] {
        waiting = true;
        while (handover.Run([&] { ++stepsRun; }) == UiHandover::Result::Done) {
        }
        // Every later hand-over returns at once.
        if (handover.Run([&] { ++stepsRun; }) == UiHandover::Result::Stopped) ++afterStop;
    });
    while (!waiting)
        std::this_thread::yield();
    // No events are processed while the worker waits, so the queued step cannot run before the
    // stop drops it.
    std::this_thread::sleep_for(std::chrono::milliseconds(20)); // the worker is inside Run
    handover.StopAndJoin(worker);
    EXPECT_EQ(stepsRun, 0) << "no event was processed, so no step could run";
    EXPECT_EQ(afterStop, 1);
    // The queued call of the dropped step finds nothing to run.
    QCoreApplication::processEvents();
    EXPECT_EQ(stepsRun, 0);
}

TEST(UiHandover, SleepEndsAtOnceOnStop) {
    const Watchdog watchdog(std::chrono::seconds(10), "SleepUnlessStopped");
    UiHandover handover;
    bool slept = true;
    std::thread worker([&] { slept = handover.SleepUnlessStopped(60000); });
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    handover.StopAndJoin(worker);
    EXPECT_FALSE(slept);
    // Once stopped, every sleep returns false at once, even a short one, until Reset clears the
    // stop.
    EXPECT_FALSE(handover.SleepUnlessStopped(1));
    handover.Reset();
    EXPECT_TRUE(handover.SleepUnlessStopped(1));
}

TEST(AppFolder, PathsJoinTheApplicationFolder) {
    Sandbox box;
    EXPECT_EQ(AppPath(QStringLiteral("Data/Settings.ini")),
              box.Path(QStringLiteral("Data/Settings.ini")));
}

TEST(AppFolder, PagesFolderIsPrivateAndNeverALink) {
    // This keeps a folder set by another test from deciding the result.
    SetPagesTempFolder({}); // back to the default under the system's temporary folder
    const QString folder = PagesTempFolder();
    ASSERT_TRUE(folder.endsWith(QStringLiteral("/Pages/")));
    struct stat st {};
    // lstat does not follow a symbolic link, so S_ISDIR fails if the folder is a link, and the
    // mask keeps only the permission bits, which must be read, write and search for the owner
    // alone.
    ASSERT_EQ(lstat(QFile::encodeName(folder).constData(), &st), 0);
    EXPECT_TRUE(S_ISDIR(st.st_mode));
    EXPECT_EQ(st.st_mode & 0777, 0700u);
}
