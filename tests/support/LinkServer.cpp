/*
 * A loopback HTTP/1.1 test server on raw sockets. The constructor binds to a port the system picks
 * and starts the accept thread, and AcceptLoop gives each connection its own thread. Serve then
 * reads the request head and records its target, and Respond answers from the special answers or
 * from the files under the temporary folder. Each wait polls or sleeps in short slices and checks
 * stopping_, so the destructor only sets that flag and joins the threads. One mutex guards the
 * answers, requests, connection count and thread list.
 */
#include "support/LinkServer.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

// Each poll and sleep waits at most this long, which bounds how late a thread notices stopping_.
constexpr int kSliceMs = 20;
// A head still unfinished past this many bytes ends the connection without an answer.
constexpr qsizetype kMaxRequestHead = 16 * 1024;

QByteArray ReasonOf(int status) {
    switch (status) {
    case 200:
        return "OK";
    case 302:
        return "Found";
    case 400:
        return "Bad Request";
    case 403:
        return "Forbidden";
    case 404:
        return "Not Found";
    case 500:
        return "Internal Server Error";
    case 503:
        return "Service Unavailable";
    default:
        return "Status";
    }
}

QByteArray Head(int status, const QList<QByteArray>& headers) {
    QByteArray head = "HTTP/1.1 " + QByteArray::number(status) + ' ' + ReasonOf(status) + "\r\n";
    for (const QByteArray& header : headers)
        head += header + "\r\n";
    head += "Connection: close\r\n\r\n";
    return head;
}

QByteArray WholeAnswer(int status, const QByteArray& body) {
    return Head(status, {"Content-Length: " + QByteArray::number(body.size())}) + body;
}

// The path of a request target; a proxy request names the whole address.
QString PathOf(const QString& target) {
    if (target.startsWith(QLatin1Char('/'))) return target.section(QLatin1Char('?'), 0, 0);
    const qsizetype scheme = target.indexOf(QStringLiteral("://"));
    if (scheme < 0) return {};
    const qsizetype slash = target.indexOf(QLatin1Char('/'), scheme + 3);
    return slash < 0 ? QStringLiteral("/") : PathOf(target.mid(slash));
}

} // namespace

LinkServer::LinkServer() {
    listenFd_ = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = 0;
    socklen_t length = sizeof(address);
    if (listenFd_ < 0 || bind(listenFd_, reinterpret_cast<sockaddr*>(&address), length) != 0 ||
        listen(listenFd_, 16) != 0 ||
        getsockname(listenFd_, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
        // On any failure there is no listening socket and no accept thread, and port_ stays 0.
        if (listenFd_ >= 0) close(listenFd_);
        listenFd_ = -1;
        return;
    }
    port_ = ntohs(address.sin_port);
    acceptThread_ = std::thread([this] { AcceptLoop(); });
}

LinkServer::~LinkServer() {
    // Set before any join: the accept loop and every connection thread see it within one slice and
    // return.
    stopping_ = true;
    if (acceptThread_.joinable()) acceptThread_.join();
    std::vector<std::thread> threads;
    {
        const std::lock_guard lock(mutex_);
        // The accept thread is already joined, so no thread is added after the swap; the list is
        // joined outside the lock because finishing connection threads may still take the mutex.
        threads.swap(connectionThreads_);
    }
    for (std::thread& thread : threads)
        thread.join();
    if (listenFd_ >= 0) close(listenFd_);
}

QString LinkServer::HostAndPort() const {
    return QStringLiteral("127.0.0.1:%1").arg(port_);
}

QString LinkServer::Base() const {
    return QStringLiteral("http://") + HostAndPort();
}

void LinkServer::Put(const QString& path, const QByteArray& bytes) {
    const QString file = root_.filePath(path);
    QDir().mkpath(QFileInfo(file).path());
    QFile out(file);
    if (out.open(QIODevice::WriteOnly)) out.write(bytes);
}

void LinkServer::Remove(const QString& path) {
    QFile::remove(root_.filePath(path));
}

void LinkServer::AnswerStatus(const QString& path, int status) {
    const std::lock_guard lock(mutex_);
    Answer answer;
    answer.kind = Answer::Kind::Status;
    answer.status = status;
    answers_[path] = answer;
}

void LinkServer::Drip(const QString& path, const QByteArray& body,
                      std::chrono::milliseconds interval) {
    const std::lock_guard lock(mutex_);
    Answer answer;
    answer.kind = Answer::Kind::Drip;
    answer.body = body;
    answer.interval = interval;
    answers_[path] = answer;
}

void LinkServer::Flood(const QString& path, qint64 bytes, bool declareLength) {
    const std::lock_guard lock(mutex_);
    Answer answer;
    answer.kind = Answer::Kind::Flood;
    answer.bytes = bytes;
    answer.declareLength = declareLength;
    answers_[path] = answer;
}

void LinkServer::Redirect(const QString& path, const QString& location) {
    const std::lock_guard lock(mutex_);
    Answer answer;
    answer.kind = Answer::Kind::Redirect;
    answer.location = location;
    answers_[path] = answer;
}

int LinkServer::Connections() const {
    const std::lock_guard lock(mutex_);
    return connections_;
}

QStringList LinkServer::Requests() const {
    const std::lock_guard lock(mutex_);
    return requests_;
}

bool LinkServer::WaitForRequest(const QString& target, std::chrono::milliseconds timeout) const {
    std::unique_lock lock(mutex_);
    // The predicate is checked before waiting, so a target requested earlier returns true at once.
    return requested_.wait_for(lock, timeout, [&] { return requests_.contains(target); });
}

void LinkServer::AcceptLoop() {
    while (!stopping_) {
        pollfd listening{listenFd_, POLLIN, 0};
        if (poll(&listening, 1, kSliceMs) <= 0) continue;
        const int fd = accept4(listenFd_, nullptr, nullptr, SOCK_CLOEXEC);
        if (fd < 0) continue;
        const std::lock_guard lock(mutex_);
        ++connections_;
        // The count rises and the thread is stored under one lock, so the destructor finds every
        // started thread; each thread closes its own socket when Serve returns.
        connectionThreads_.emplace_back([this, fd] {
            Serve(fd);
            close(fd);
        });
    }
}

bool LinkServer::PauseUnlessStopping(std::chrono::milliseconds pause) const {
    const auto until = std::chrono::steady_clock::now() + pause;
    while (!stopping_) {
        const auto left = until - std::chrono::steady_clock::now();
        // True once the whole pause has passed; false as soon as stopping_ is seen, so a drip ends
        // within one slice of the destructor starting.
        if (left <= std::chrono::steady_clock::duration::zero()) return true;
        std::this_thread::sleep_for(std::min<std::chrono::steady_clock::duration>(
            left, std::chrono::milliseconds(kSliceMs)));
    }
    return false;
}

bool LinkServer::SendAll(int fd, const QByteArray& bytes) const {
    qsizetype sent = 0;
    while (sent < bytes.size()) {
        if (stopping_) return false;
        pollfd writable{fd, POLLOUT, 0};
        const int ready = poll(&writable, 1, kSliceMs);
        if (ready < 0) return false;
        if (ready == 0) continue;
        if (writable.revents & (POLLERR | POLLHUP)) return false;
        const ssize_t n = send(fd, bytes.constData() + sent,
                               static_cast<size_t>(bytes.size() - sent), MSG_NOSIGNAL);
        if (n <= 0) return false;
        sent += n;
    }
    return true;
}

void LinkServer::Serve(int fd) {
    QByteArray head;
    while (!head.contains("\r\n\r\n")) {
        // The head is read up to its blank line; a client that closes, errs or sends an overlong
        // head gets no answer.
        if (stopping_ || head.size() > kMaxRequestHead) return;
        pollfd readable{fd, POLLIN, 0};
        const int ready = poll(&readable, 1, kSliceMs);
        if (ready < 0) return;
        if (ready == 0) continue;
        char buffer[4096];
        const ssize_t n = recv(fd, buffer, sizeof(buffer), 0);
        if (n <= 0) return;
        head.append(buffer, n);
    }
    const QList<QByteArray> requestLine = head.left(head.indexOf("\r\n")).split(' ');
    // Only a GET with exactly three space-separated parts is recorded; anything else gets a 400
    // and never shows in Requests().
    if (requestLine.size() != 3 || requestLine.at(0) != "GET") {
        SendAll(fd, WholeAnswer(400, {}));
        return;
    }
    const QString target = QString::fromUtf8(requestLine.at(1));
    {
        const std::lock_guard lock(mutex_);
        requests_.append(target);
    }
    // The target is recorded before Respond runs, so a test waiting on it may wake while the
    // answer is still being sent.
    requested_.notify_all();
    Respond(fd, target);
}

void LinkServer::Respond(int fd, const QString& target) {
    const QString path = PathOf(target);
    Answer answer;
    bool special = false;
    {
        const std::lock_guard lock(mutex_);
        const auto found = answers_.find(path);
        if (found != answers_.end()) {
            // The answer is copied so the lock is not held while sending, which for a drip can
            // take long.
            answer = found->second;
            special = true;
        }
    }
    if (!special) {
        // Only plain names below the served folder.
        if (path.isEmpty() || path.split(QLatin1Char('/')).contains(QStringLiteral(".."))) {
            SendAll(fd, WholeAnswer(400, {}));
            return;
        }
        // The path still begins with a slash, so it is appended to the root folder as it stands.
        QFile file(root_.path() + path);
        if (!QFileInfo(file).isFile() || !file.open(QIODevice::ReadOnly)) {
            SendAll(fd, WholeAnswer(404, "not here"));
            return;
        }
        SendAll(fd, WholeAnswer(200, file.readAll()));
        return;
    }
    switch (answer.kind) {
    case Answer::Kind::Status:
        SendAll(fd, WholeAnswer(answer.status, ReasonOf(answer.status)));
        return;
    case Answer::Kind::Redirect:
        SendAll(fd, Head(302, {"Location: " + answer.location.toUtf8(), "Content-Length: 0"}));
        return;
    case Answer::Kind::Drip:
        if (!SendAll(fd, Head(200, {"Content-Length: " + QByteArray::number(answer.body.size())})))
            return;
        for (const char c : answer.body)
            if (!PauseUnlessStopping(answer.interval) || !SendAll(fd, QByteArray(1, c))) return;
        return;
    case Answer::Kind::Flood: {
        QList<QByteArray> headers;
        if (answer.declareLength)
            headers.append("Content-Length: " + QByteArray::number(answer.bytes));
        if (!SendAll(fd, Head(200, headers))) return;
        const QByteArray filler(64 * 1024, 'x');
        // The filler goes out in 64 KiB pieces with the last one cut to what is left: 100000 bytes
        // go as 65536 and then 34464.
        for (qint64 left = answer.bytes; left > 0; left -= filler.size())
            if (!SendAll(
                    fd, filler.left(static_cast<qsizetype>(std::min<qint64>(left, filler.size())))))
                return;
        return;
    }
    }
}
