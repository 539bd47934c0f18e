// A second launch hands its comic to the running copy over a local socket: the comic arrives
// checked, a bad one is refused with the reason, and a socket a crashed copy left behind never
// stops the next copy from listening.
#include "app/ComicHandover.h"

#include "platform/NativePath.h"
#include "support/ByteNamedFile.h"
#include "support/FailureReason.h"
#include "support/PaintLog.h"
#include "support/Sandbox.h"

#include <QFile>
#include <QLocalServer>
#include <QLocalSocket>
#include <future>
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

using namespace std::chrono_literals;

namespace {

struct Handover : ::testing::Test {
    Sandbox box;
    QString socket = box.Path(QStringLiteral("quillzen.socket"));
    ComicReceiver receiver{socket};
    QStringList received;

    void SetUp() override {
        receiver.SetOnComic([this](const QString& comic) { received << comic; });
    }

    // Hands `comic` over from another thread, as a second launch would, while this thread
    // runs the running copy's event loop.
    Result<void> HandOver(const QString& comic, int timeoutMs = 10000) {
        std::future<Result<void>> sent =
            std::async(std::launch::async, [&] { return HandComicOver(socket, comic, timeoutMs); });
        EXPECT_TRUE(SpinUntil([&] { return sent.wait_for(0s) == std::future_status::ready; }));
        return sent.get();
    }

    // Sends raw bytes as a misbehaving peer would; returns what the copy answers, if anything.
    QByteArray SendRaw(const QByteArray& bytes) {
        std::future<QByteArray> answer = std::async(std::launch::async, [&] {
            QLocalSocket peer;
            peer.connectToServer(socket);
            if (!peer.waitForConnected(2000)) return QByteArray("<no connection>");
            peer.write(bytes);
            peer.waitForBytesWritten(2000);
            QByteArray got;
            while (peer.waitForReadyRead(2000))
                got += peer.readAll();
            return got;
        });
        EXPECT_TRUE(SpinUntil([&] { return answer.wait_for(0s) == std::future_status::ready; }));
        return answer.get();
    }
};

// A socket file that nobody listens on, as a copy killed with -9 leaves it.
void LeaveStaleSocket(const QString& path) {
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    ASSERT_GE(fd, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const QByteArray name = QFile::encodeName(path);
    ASSERT_LT(size_t(name.size()), sizeof address.sun_path);
    std::copy(name.begin(), name.end(), address.sun_path);
    ASSERT_EQ(::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    ::close(fd);
    ASSERT_TRUE(QFile::exists(path));
}

TEST_F(Handover, AComicReachesTheRunningCopyCleaned) {
    const QString comic = box.Write(QStringLiteral("comics/Issue 1.cbz"), "PK");
    ASSERT_TRUE(receiver.Listen());
    const Result<void> sent = HandOver(box.Path(QStringLiteral("comics/../comics/Issue 1.cbz")));
    EXPECT_TRUE(sent) << sent.error().reason.toStdString();
    EXPECT_TRUE(SpinUntil([&] { return !received.isEmpty(); }));
    EXPECT_EQ(received, QStringList{comic});
}

// A name that is not UTF-8 went over as U+FFFD and was refused: the bytes go over as they are.
TEST_F(Handover, AComicWhoseNameIsNotUtf8ReachesTheRunningCopyWithItsBytes) {
    const ByteNamedFile comic(box.Write(QStringLiteral("plain.cbz"), "PK"), box.Path(),
                              "caf\xE9.cbz");
    ASSERT_TRUE(comic.Moved());
    ASSERT_TRUE(receiver.Listen());
    const Result<void> sent = HandOver(comic.Path());
    EXPECT_TRUE(sent) << sent.error().reason.toStdString();
    EXPECT_TRUE(SpinUntil([&] { return !received.isEmpty(); }));
    ASSERT_EQ(received.size(), 1);
    EXPECT_EQ(NativePath(received.front()), comic.Bytes());
}

TEST_F(Handover, AComicThatCameBeforeAnybodyOpensComicsIsKeptForThem) {
    const QString comic = box.Write(QStringLiteral("early.cbr"), "Rar!");
    ComicReceiver early(box.Path(QStringLiteral("early.socket")));
    ASSERT_TRUE(early.Listen());
    socket = early.SocketPath();
    EXPECT_TRUE(HandOver(comic)) << "answered while the windows are still being built";
    SpinFor(50ms);
    early.SetOnComic([this](const QString& c) { received << c; });
    EXPECT_EQ(received, QStringList{comic});
}

TEST_F(Handover, WhatIsNotAnExistingComicFileIsRefusedAndSaysWhy) {
    box.Write(QStringLiteral("notes.txt"), "x");
    QDir().mkpath(box.Path(QStringLiteral("folder.cbz")));
    struct Case {
        QByteArray line;
        const char* reason;
    };
    const Case cases[] = {
        {"comics/relative.cbz", "not absolute"},
        {box.Path(QStringLiteral("notes.txt")).toUtf8(), "not a comic's file name"},
        {box.Path(QStringLiteral("missing.cbr")).toUtf8(), "no such regular file"},
        {box.Path(QStringLiteral("folder.cbz")).toUtf8(), "no such regular file"},
        {"/" + QByteArray(kMaxHandedOverPath, 'a') + ".cbz", "too long"},
        {"/comics/\xff\xfe.cbz", "/comics/\uFFFD\uFFFD.cbz: no such regular file"},
        {QByteArray("/comics/a\0b.cbz", 15), "NUL"},
        {"", "not absolute"},
    };
    for (const Case& c : cases)
        EXPECT_TRUE(FailedWith(CheckHandedOverComic(c.line), c.reason)) << c.line.left(60).data();

    ASSERT_TRUE(receiver.Listen());
    EXPECT_TRUE(FailedWith(HandOver(box.Path(QStringLiteral("missing.cbr"))),
                           "refused: " + box.Path(QStringLiteral("missing.cbr")).toStdString() +
                               ": no such regular file"));
    EXPECT_EQ(SendRaw("/comics/\xff.cbz\n"), "NO /comics/\xEF\xBF\xBD.cbz: no such regular file\n");
    SpinFor(50ms);
    EXPECT_TRUE(received.isEmpty());
}

TEST_F(Handover, APeerThatSendsTooMuchIsDroppedAndTheNextOneIsHeard) {
    const QString comic = box.Write(QStringLiteral("a.cbr"), "Rar!");
    ASSERT_TRUE(receiver.Listen());
    EXPECT_EQ(SendRaw(QByteArray(3 * kMaxHandedOverPath, 'x')), QByteArray())
        << "dropped without an answer";
    EXPECT_TRUE(HandOver(comic));
    EXPECT_TRUE(SpinUntil([&] { return received == QStringList{comic}; }));
}

TEST_F(Handover, ASocketACrashedCopyLeftIsTakenOverAndALiveOneIsNot) {
    LeaveStaleSocket(socket);
    EXPECT_TRUE(receiver.Listen()) << "the stale socket is removed";
    const QString comic = box.Write(QStringLiteral("a.cbr"), "Rar!");
    EXPECT_TRUE(HandOver(comic));

    ComicReceiver second(socket);
    EXPECT_TRUE(FailedWith(second.Listen(), "another program answers on it"));
    EXPECT_TRUE(HandOver(comic)) << "the first copy still listens";
    EXPECT_TRUE(SpinUntil([&] { return received.size() == 2; }));
}

// The second launch told a refusal by the running copy from a copy it could not reach by the
// words "refused" at the start of the reason: the kind tells them apart now.
TEST_F(Handover, ARefusalByTheRunningCopyIsToldApartFromNoAnswerByKind) {
    const QString comic = box.Write(QStringLiteral("a.cbr"), "Rar!");
    const Result<void> unreachable = HandOver(comic, 300);
    ASSERT_FALSE(unreachable);
    EXPECT_NE(unreachable.error().kind, FailureKind::Refused) << "nobody listens";

    ASSERT_TRUE(receiver.Listen());
    const struct {
        const char* what;
        QString comic;
    } refusals[] = {
        {"a comic that is not there", box.Path(QStringLiteral("missing.cbr"))},
        {"a name that cannot go over", box.Path(QStringLiteral("two\nlines.cbr"))},
    };
    for (const auto& c : refusals) {
        const Result<void> refused = HandOver(c.comic);
        ASSERT_FALSE(refused) << c.what;
        EXPECT_EQ(refused.error().kind, FailureKind::Refused)
            << c.what << ": " << refused.error().reason.toStdString();
    }
    EXPECT_TRUE(HandOver(comic)) << "the running copy takes a comic";
}

TEST_F(Handover, NobodyListeningIsAFailureNotASuccess) {
    const QString comic = box.Write(QStringLiteral("a.cbr"), "Rar!");
    EXPECT_TRUE(FailedWith(HandOver(comic, 300), socket.toStdString()));
    LeaveStaleSocket(socket);
    EXPECT_TRUE(FailedWith(HandOver(comic, 300), socket.toStdString()));
}

} // namespace
