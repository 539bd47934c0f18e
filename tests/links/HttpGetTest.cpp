#include "links/HttpGet.h"

#include "support/LinkServer.h"
#include "support/Watchdog.h"

#include <atomic>
#include <gtest/gtest.h>
#include <thread>

namespace {

using namespace std::chrono_literals;
using Outcome = HttpResponse::Outcome;

class HttpGetTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The loopback server is reached directly, whatever proxy the machine names.
        qputenv("no_proxy", "*");
        qputenv("NO_PROXY", "*");
        limits.connectTimeout = 2s;
        limits.requestTimeout = 3s;
    }

    HttpResponse Get(const QString& path, qint64 maxBytes = 1000) {
        return HttpGet(server.Base() + path, maxBytes, limits, [] { return false; });
    }

    LinkServer server;
    HttpLimits limits;
};

TEST_F(HttpGetTest, BodyOfASuccessfulAnswer) {
    server.Put(QStringLiteral("a/b.txt"), "line 0\r\nline 1\r\n");
    const HttpResponse response = Get(QStringLiteral("/a/b.txt"));
    EXPECT_EQ(response.outcome, Outcome::Body) << response.error.toStdString();
    EXPECT_EQ(response.body, "line 0\r\nline 1\r\n");
    EXPECT_EQ(server.Requests(), QStringList{QStringLiteral("/a/b.txt")});

    server.Put(QStringLiteral("empty.txt"), "");
    EXPECT_EQ(Get(QStringLiteral("/empty.txt")).outcome, Outcome::Body);
    server.Put(QStringLiteral("exact.txt"), QByteArray(1000, 'x'));
    EXPECT_EQ(Get(QStringLiteral("/exact.txt")).body.size(), 1000) << "the bound itself is allowed";
}

TEST_F(HttpGetTest, RedirectsAreFollowedOnlyToWebAddresses) {
    server.Put(QStringLiteral("there.txt"), "arrived");
    server.Redirect(QStringLiteral("/here.txt"), server.Base() + QStringLiteral("/there.txt"));
    const HttpResponse followed = Get(QStringLiteral("/here.txt"));
    EXPECT_EQ(followed.outcome, Outcome::Body);
    EXPECT_EQ(followed.body, "arrived");

    for (const char* location : {"file:///etc/passwd", "ftp://127.0.0.1/x", "dict://127.0.0.1/"}) {
        server.Redirect(QStringLiteral("/away.txt"), QLatin1String(location));
        const HttpResponse refused = Get(QStringLiteral("/away.txt"));
        EXPECT_EQ(refused.outcome, Outcome::Failed) << location;
        EXPECT_TRUE(refused.body.isEmpty());
    }
    EXPECT_EQ(
        HttpGet(QStringLiteral("file:///etc/passwd"), 1000, limits, [] { return false; }).outcome,
        Outcome::Failed)
        << "nor is another scheme fetched in the first place";
}

TEST_F(HttpGetTest, ErrorStatusesAndDeadServersAreFailures) {
    for (const int status : {301, 403, 404, 500, 503}) {
        server.AnswerStatus(QStringLiteral("/s"), status);
        const HttpResponse response = Get(QStringLiteral("/s"));
        EXPECT_EQ(response.outcome, Outcome::Failed) << status;
        EXPECT_TRUE(response.body.isEmpty()) << status;
    }
    QString deadBase;
    {
        const LinkServer gone;
        deadBase = gone.Base();
    }
    EXPECT_EQ(HttpGet(deadBase + QStringLiteral("/x"), 1000, limits, [] { return false; }).outcome,
              Outcome::Failed);
}

TEST_F(HttpGetTest, BodiesBeyondTheBoundAreRefusedWithOrWithoutADeclaredLength) {
    const Watchdog watchdog(30s, "oversized bodies");
    server.Flood(QStringLiteral("/declared"), 50 << 20, true);
    server.Flood(QStringLiteral("/undeclared"), 50 << 20, false);
    server.Flood(QStringLiteral("/one-over"), (1 << 20) + 1, false);
    for (const char* path : {"/declared", "/undeclared", "/one-over"}) {
        const HttpResponse response = Get(QLatin1String(path), 1 << 20);
        EXPECT_EQ(response.outcome, Outcome::Failed) << path;
        EXPECT_TRUE(response.body.isEmpty()) << path;
    }
    server.Flood(QStringLiteral("/at-bound"), 1 << 20, false);
    EXPECT_EQ(Get(QStringLiteral("/at-bound"), 1 << 20).body.size(), 1 << 20);
}

TEST_F(HttpGetTest, ADrippingBodyEndsAtTheRequestLimit) {
    const Watchdog watchdog(30s, "dripping body");
    limits.requestTimeout = 1500ms;
    server.Drip(QStringLiteral("/slow"), QByteArray(100, 'd'), 1s);
    const HttpResponse response = Get(QStringLiteral("/slow"));
    EXPECT_EQ(response.outcome, Outcome::Failed);
    EXPECT_TRUE(response.body.isEmpty());
}

TEST_F(HttpGetTest, AStopEndsARequestThatIsWaitingOnTheServer) {
    const Watchdog watchdog(30s, "stopped request");
    limits.requestTimeout = 60s;
    server.Drip(QStringLiteral("/slow"), QByteArray(100, 'd'), 1s);
    std::atomic<bool> stop = false;
    HttpResponse response;
    std::thread worker([&] {
        response = HttpGet(server.Base() + QStringLiteral("/slow"), 1000, limits,
                           [&stop] { return stop.load(); });
    });
    ASSERT_TRUE(server.WaitForRequest(QStringLiteral("/slow"), 10s));
    stop = true;
    worker.join();
    EXPECT_EQ(response.outcome, Outcome::Stopped);
    EXPECT_TRUE(response.body.isEmpty());
}

} // namespace
