#include "platform/AppFolder.h"
#include "platform/UiThread.h"
#include "platform/VirtualKeys.h"
#include "support/Sandbox.h"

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
    for (auto [qt, expected] : cases)
        EXPECT_EQ(VirtualKeyFromQt(qt), expected) << qt;
}

TEST(UiThread, WorkerStepRunsOnTheUiThreadAndWaits) {
    std::atomic<bool> done{false};
    QThread* ranOn = nullptr;
    std::thread worker([&] {
        RunOnUiThread([&] { ranOn = QThread::currentThread(); });
        done = true;
    });
    while (!done)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    worker.join();
    EXPECT_EQ(ranOn, QCoreApplication::instance()->thread());
}

TEST(AppFolder, PathsJoinTheApplicationFolder) {
    Sandbox box;
    EXPECT_EQ(AppPath(QStringLiteral("Data/Settings.ini")),
              box.Path(QStringLiteral("Data/Settings.ini")));
}

TEST(AppFolder, PagesFolderIsPrivateAndNeverALink) {
    SetPagesTempFolder({}); // back to the default under the system's temporary folder
    const QString folder = PagesTempFolder();
    ASSERT_TRUE(folder.endsWith(QStringLiteral("/Vellumo/")));
    struct stat st {};
    ASSERT_EQ(lstat(QFile::encodeName(folder).constData(), &st), 0);
    EXPECT_TRUE(S_ISDIR(st.st_mode));
    EXPECT_EQ(st.st_mode & 0777, 0700u);
}
