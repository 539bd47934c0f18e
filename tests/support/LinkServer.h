#pragma once
// A small HTTP server for the link updater's tests. It listens on 127.0.0.1 on a free port,
// serves the files a test puts into its folder, and on request answers one path with a
// status, a body that drips, a flood of bytes or a redirect. It also counts connections and
// records what was asked, so a test sees every request that reached it. One thread accepts,
// one thread per connection answers; the destructor ends them all at once.
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <map>
#include <mutex>
#include <thread>
#include <vector>

class LinkServer {
public:
    LinkServer();
    ~LinkServer();
    LinkServer(const LinkServer&) = delete;
    LinkServer& operator=(const LinkServer&) = delete;

    // "127.0.0.1:port", as the "linkserver" setting holds it, and "http://127.0.0.1:port".
    QString HostAndPort() const;
    QString Base() const;

    // A file of the served folder, by its path below the root ("v01/URL.srv").
    void Put(const QString& path, const QByteArray& bytes);
    void Remove(const QString& path);

    // Special answers for one path ("/v01/URLs/URL01.txt"), in place of the file.
    void AnswerStatus(const QString& path, int status);
    // The body one byte per interval, after headers that declare its whole length.
    void Drip(const QString& path, const QByteArray& body, std::chrono::milliseconds interval);
    // `bytes` of filler, with or without a Content-Length that declares them.
    void Flood(const QString& path, qint64 bytes, bool declareLength);
    // A 302 to `location`.
    void Redirect(const QString& path, const QString& location);

    // Connections accepted so far, and the request targets in the order they came.
    int Connections() const;
    QStringList Requests() const;
    // Waits until `target` was requested; false after `timeout`.
    bool WaitForRequest(const QString& target, std::chrono::milliseconds timeout) const;

private:
    struct Answer {
        enum class Kind { Status, Drip, Flood, Redirect } kind = Kind::Status;
        int status = 200;
        QByteArray body;
        std::chrono::milliseconds interval{0};
        qint64 bytes = 0;
        bool declareLength = true;
        QString location;
    };

    void AcceptLoop();
    void Serve(int fd);
    void Respond(int fd, const QString& target);
    bool SendAll(int fd, const QByteArray& bytes) const;
    bool PauseUnlessStopping(std::chrono::milliseconds pause) const;

    QTemporaryDir root_;
    int listenFd_ = -1;
    int port_ = 0;
    std::atomic<bool> stopping_{false};

    mutable std::mutex mutex_;
    mutable std::condition_variable requested_;
    std::map<QString, Answer> answers_;
    QStringList requests_;
    int connections_ = 0;
    std::vector<std::thread> connectionThreads_;

    std::thread acceptThread_;
};
