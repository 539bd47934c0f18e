/*
 * Tests a bounded HTTP GET against a local LinkServer: bodies of good answers, redirects, error
 * statuses, size bounds, a request timeout, a stop asked for from another thread, and taking the
 * client from the first usable module folder. The Get helper joins the server's base with a path
 * and passes a 1000-byte default bound, the fixture's limits and a stop check that never stops.
 * Results are HttpResult values checked with FailedWith on the failure reason and with NotStopped;
 * a Watchdog bounds each slow test.
 */
#include "links/HttpGet.h"

#include "links/HttpModule.h"
#include "platform/AppFolder.h"
#include "support/FailureReason.h"
#include "support/LinkServer.h"
#include "support/Watchdog.h"

#include <QFile>
#include <QTemporaryDir>
#include <atomic>
#include <gtest/gtest.h>
#include <thread>

namespace {

using namespace std::chrono_literals;

// A failure that is not a stop.
testing::AssertionResult NotStopped(const HttpResult& result) {
    // A success passes too; only a failure flagged as stopped fails this check.
    if (!result && result.error().stopped) return testing::AssertionFailure() << "stopped";
    return testing::AssertionSuccess();
}

class HttpGetTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The loopback server is reached directly, whatever proxy the machine names.
        qputenv("no_proxy", "*");
        qputenv("NO_PROXY", "*");
        // Short limits keep the failing cases quick; a test may change them before calling Get.
        limits.connectTimeout = 2s;
        limits.requestTimeout = 3s;
    }

    HttpResult Get(const QString& path, qint64 maxBytes = 1000) {
        return HttpGet(server.Base() + path, maxBytes, limits, [] { return false; });
    }

    LinkServer server;
    HttpLimits limits;
};

TEST_F(HttpGetTest, BodyOfASuccessfulAnswer) {
    server.Put(QStringLiteral("a/b.txt"), "line 0\r\nline 1\r\n");
    const HttpResult response = Get(QStringLiteral("/a/b.txt"));
    ASSERT_TRUE(response) << response.error().reason.toStdString();
    EXPECT_EQ(*response, "line 0\r\nline 1\r\n");
    // Exactly one request reached the server for the first fetch.
    EXPECT_EQ(server.Requests(), QStringList{QStringLiteral("/a/b.txt")});

    server.Put(QStringLiteral("empty.txt"), "");
    EXPECT_EQ(Get(QStringLiteral("/empty.txt")), QByteArray());
    server.Put(QStringLiteral("exact.txt"), QByteArray(1000, 'x'));
    // 1000 bytes equals the default bound, so a body of exactly the bound is accepted.
    EXPECT_EQ(Get(QStringLiteral("/exact.txt")), QByteArray(1000, 'x'))
        << "the bound itself is allowed";
}

TEST_F(HttpGetTest, RedirectsAreFollowedOnlyToWebAddresses) {
    server.Put(QStringLiteral("there.txt"), "arrived");
    server.Redirect(QStringLiteral("/here.txt"), server.Base() + QStringLiteral("/there.txt"));
    const HttpResult followed = Get(QStringLiteral("/here.txt"));
    EXPECT_EQ(followed, QByteArray("arrived"));

    for (const char* location : {"file:///etc/passwd", "ftp://127.0.0.1/x", "dict://127.0.0.1/"}) {
        // Each redirect points at a scheme other than http or https; it must fail as an ordinary
        // failure, not as a stop.
        server.Redirect(QStringLiteral("/away.txt"), QLatin1String(location));
        const HttpResult refused = Get(QStringLiteral("/away.txt"));
        EXPECT_TRUE(FailedWith(refused, "")) << location;
        EXPECT_TRUE(NotStopped(refused)) << location;
    }
    EXPECT_TRUE(FailedWith(
        HttpGet(QStringLiteral("file:///etc/passwd"), 1000, limits, [] { return false; }),
        "Unsupported protocol"))
        << "nor is another scheme fetched in the first place";
}

TEST_F(HttpGetTest, ErrorStatusesAndDeadServersAreFailures) {
    // 301 is answered here by its status alone and must still count as a failure.
    for (const int status : {301, 403, 404, 500, 503}) {
        server.AnswerStatus(QStringLiteral("/s"), status);
        const HttpResult response = Get(QStringLiteral("/s"));
        EXPECT_TRUE(FailedWith(response, "")) << status;
        EXPECT_TRUE(NotStopped(response)) << status;
    }
    QString deadBase;
    {
        // The server is destroyed at the end of the block, so its base address has nothing
        // listening when the request is made.
        const LinkServer gone;
        deadBase = gone.Base();
    }
    EXPECT_TRUE(FailedWith(
        HttpGet(deadBase + QStringLiteral("/x"), 1000, limits, [] { return false; }), "connect"));
}

TEST_F(HttpGetTest, BodiesBeyondTheBoundAreRefusedWithOrWithoutADeclaredLength) {
    const Watchdog watchdog(30s, "oversized bodies");
    // 50 MiB against a 1 MiB bound, once with a declared length and once without.
    server.Flood(QStringLiteral("/declared"), 50 << 20, true);
    server.Flood(QStringLiteral("/undeclared"), 50 << 20, false);
    // One byte over the bound: 1048577 against 1048576.
    server.Flood(QStringLiteral("/one-over"), (1 << 20) + 1, false);
    for (const char* path : {"/declared", "/undeclared", "/one-over"}) {
        const HttpResult response = Get(QLatin1String(path), 1 << 20);
        EXPECT_TRUE(FailedWith(response, "")) << path;
        EXPECT_TRUE(NotStopped(response)) << path;
    }
    server.Flood(QStringLiteral("/at-bound"), 1 << 20, false);
    // value_or({}) turns a failure into an empty body, so the size check then fails plainly.
    EXPECT_EQ(Get(QStringLiteral("/at-bound"), 1 << 20).value_or({}).size(), 1 << 20);
}

TEST_F(HttpGetTest, ADrippingBodyEndsAtTheRequestLimit) {
    const Watchdog watchdog(30s, "dripping body");
    // The request limit is lower than the time the server spends dripping the body.
    limits.requestTimeout = 1500ms;
    server.Drip(QStringLiteral("/slow"), QByteArray(100, 'd'), 1s);
    const HttpResult response = Get(QStringLiteral("/slow"));
    EXPECT_TRUE(FailedWith(response, "Timeout"));
    EXPECT_TRUE(NotStopped(response));
}

TEST_F(HttpGetTest, AStopEndsARequestThatIsWaitingOnTheServer) {
    const Watchdog watchdog(30s, "stopped request");
    // A 60-second limit cannot end this request inside the 30-second watchdog, so only the stop
    // can.
    limits.requestTimeout = 60s;
    server.Drip(QStringLiteral("/slow"), QByteArray(100, 'd'), 1s);
    std::atomic<bool> stop = false;
    // Starts as a failure and is overwritten by the worker.
    HttpResult response = HttpFailure{};
    std::thread worker([&] {
        response = HttpGet(server.Base() + QStringLiteral("/slow"), 1000, limits,
                           [&stop] { return stop.load(); });
    });
    // Waits until the server holds the request, so the stop lands while the client is waiting.
    ASSERT_TRUE(server.WaitForRequest(QStringLiteral("/slow"), 10s));
    stop = true;
    worker.join();
    ASSERT_FALSE(response);
    EXPECT_TRUE(response.error().stopped);
}

// The client comes from the first folder whose module loads and has its entry; a folder
// without one, or with a file of its name that is no module, is passed over, and with none
// left every request fails saying why, instead of crashing on a missing function.
TEST_F(HttpGetTest, TheClientIsTakenOnlyFromAUsableModule) {
    const QTemporaryDir empty;
    const QTemporaryDir broken;
    ASSERT_TRUE(empty.isValid() && broken.isValid());
    // A file with the module's name that holds only text.
    QFile junk(broken.filePath(QStringLiteral("quillzen_http.so")));
    ASSERT_TRUE(junk.open(QIODevice::WriteOnly) && junk.write("not a module") > 0);
    junk.close();
    server.Put(QStringLiteral("a.txt"), "answered");

    struct Case {
        QStringList folders;
        bool answers;
    };
    const Case cases[] = {
        {{empty.path()}, false},
        {{broken.path()}, false},
        {{empty.path(), broken.path()}, false},
        {{empty.path(), broken.path(), ExecutableFolder()}, true},
    };
    for (const Case& c : cases) {
        const QString folders = c.folders.join(QLatin1Char(' '));
        const HttpResult response = HttpModule(c.folders).Get(
            server.Base() + QStringLiteral("/a.txt"), 1000, limits, [] { return false; });
        if (c.answers) {
            EXPECT_EQ(response, QByteArray("answered")) << folders.toStdString();
            continue;
        }
        EXPECT_TRUE(FailedWith(response, "cannot load quillzen_http: ")) << folders.toStdString();
        EXPECT_TRUE(NotStopped(response)) << folders.toStdString();
        for (const QString& folder : c.folders)
            EXPECT_TRUE(FailedWith(response, folder.toStdString()))
                << "every folder tried is named";
    }
    // One request across all four cases: those without a module never reached the server.
    EXPECT_EQ(server.Requests().size(), 1) << "only the usable module asked the server";
}

} // namespace
