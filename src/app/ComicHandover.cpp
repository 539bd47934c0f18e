/*
 * Carries a comic's path from a second launch to the running copy over a local socket.
 * HandComicOver connects, retrying until its connect deadline, refuses a listener of another user,
 * writes the path's native bytes and a newline, then waits for a one-line answer. On the running
 * side ComicReceiver gives each accepted socket to a HandoverConnection, which checks the peer's
 * user, reads one line, answers taken or refused with a reason, disconnects, and only then passes
 * the checked path to Deliver. Deliver holds paths in waiting_ until SetOnComic supplies a
 * callback.
 */
#include "app/ComicHandover.h"

#include "app/SingleInstance.h"
#include "platform/ComicFiles.h"
#include "platform/NativePath.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFileInfo>
#include <QLocalSocket>
#include <QThread>
#include <QTimer>
#include <algorithm>
#include <sys/socket.h>
#include <unistd.h>
#include <utility>

namespace {

// The refusal line is kRefused, the reason and a newline; the sender skips sizeof kRefused minus
// its terminating NUL, three bytes, to reach the reason.
constexpr char kTaken[] = "OK\n";
constexpr char kRefused[] = "NO ";

// The user id of the program at the other end of a connected local socket, when the system
// tells it.
std::optional<uid_t> PeerUser(const QLocalSocket& socket) {
    ucred credentials{};
    socklen_t size = sizeof credentials;
    const auto fd = static_cast<int>(socket.socketDescriptor());
    // SO_PEERCRED fills credentials with the peer's ids; a socket without a descriptor, or a
    // failed query, gives no user.
    if (fd < 0 || getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &credentials, &size) != 0)
        return std::nullopt;
    return credentials.uid;
}

bool SameUser(const QLocalSocket& socket) {
    // An empty optional never equals geteuid(), so a peer whose user cannot be learned counts as
    // another user.
    return PeerUser(socket) == geteuid();
}

// Waits for one line from the socket, up to the deadline; nothing when it does not come.
std::optional<QByteArray> ReadLine(QLocalSocket& socket, const QDeadlineTimer& deadline,
                                   qint64 maxLength) {
    QByteArray got;
    while (!got.contains('\n')) {
        if (got.size() > maxLength) return std::nullopt;
        // It waits only when nothing is buffered, and a missed deadline ends the read with
        // nothing.
        if (socket.bytesAvailable() == 0 &&
            !socket.waitForReadyRead(static_cast<int>(deadline.remainingTime())))
            return std::nullopt;
        // Each read is capped at maxLength + 2 minus what is held, so an overlong line is caught
        // by the size check on the next pass.
        got += socket.read(maxLength + 2 - got.size());
    }
    return got.left(got.indexOf('\n'));
}

// One second launch's connection on the running copy's side: it reads one line, answers it
// and goes. A sender that says nothing, or too much, is dropped.
class HandoverConnection : public QObject {
public:
    HandoverConnection(QLocalSocket* socket, std::function<void(const QString&)> deliver,
                       QObject* parent)
        : QObject(parent), socket_(socket), deliver_(std::move(deliver)) {
        // With the socket as its child, the socket is freed along with this connection, whichever
        // of disconnection, timeout or Drop ends it.
        socket_->setParent(this);
        connect(socket_, &QLocalSocket::readyRead, this, [this] { Read(); });
        connect(socket_, &QLocalSocket::disconnected, this, [this] { deleteLater(); });
        // The timer uses this object as its context, so it is dropped with the object and never
        // fires on a freed connection.
        QTimer::singleShot(ComicReceiver::kSendTimeoutMs, this, [this] { Drop(); });
        if (!SameUser(*socket_)) {
            qWarning("quillzen: a comic handed over by another user was refused");
            Drop();
            return;
        }
        // The line may have arrived before readyRead was connected, so it is read once at once.
        Read();
    }

private:
    void Read() {
        // done_ keeps a second line, or data arriving after Drop, from being answered again.
        if (done_) return;
        buffer_ += socket_->readAll();
        const qsizetype end = buffer_.indexOf('\n');
        if (end < 0) {
            // With no newline yet, a buffer past kMaxHandedOverPath is dropped unanswered, so a
            // sender cannot make it grow without bound.
            if (buffer_.size() > kMaxHandedOverPath) Drop();
            return;
        }
        done_ = true;
        const Result<QString> comic = CheckHandedOverComic(buffer_.left(end));
        if (comic) {
            socket_->write(kTaken);
        } else {
            WarnFailure(QStringLiteral("A comic handed over was refused"), comic.error());
            // The reason is cut to 200 bytes so that, with "NO " and the newline, the answer fits
            // the sender's 256-byte ReadLine limit.
            socket_->write(kRefused + comic.error().reason.toUtf8().left(200) + '\n');
        }
        socket_->flush();
        socket_->disconnectFromServer();
        // Opening may run a whole screen change: the answer goes first.
        if (comic && deliver_) {
            // The callback runs from a local copy, so the call does not rely on this connection's
            // members staying alive while it runs.
            const auto deliver = deliver_;
            deliver(*comic);
        }
    }

    void Drop() {
        done_ = true;
        socket_->abort();
        deleteLater();
    }

    QLocalSocket* socket_;
    std::function<void(const QString&)> deliver_;
    QByteArray buffer_;
    bool done_ = false;
};

} // namespace

QString DefaultHandoverSocketPath() {
    // The effective user id in the name keeps different users' sockets apart in a shared folder.
    return RuntimeFolder() + QStringLiteral("/quillzen-") + QString::number(geteuid()) +
           QStringLiteral(".socket");
}

Result<QString> CheckHandedOverComic(const QByteArray& line) {
    if (line.size() > kMaxHandedOverPath)
        return Failure{FailureKind::TooLarge, QStringLiteral("the path is too long")};
    if (line.contains('\0')) return Failure{QStringLiteral("the path holds a NUL byte")};
    // The name's bytes as the second launch had them: a name that is no UTF-8 opens too.
    const QString path = PathFromNative(line);
    if (!QDir::isAbsolutePath(path)) return Failure{QStringLiteral("the path is not absolute")};
    if (!IsComicFileName(path))
        return Failure{DisplayPath(path) + QStringLiteral(": not a comic's file name")};
    if (!IsRegularFile(path))
        return Failure{FailureKind::NotFound,
                       DisplayPath(path) + QStringLiteral(": no such regular file")};
    // cleanPath removes "." and ".." parts and doubled slashes from the accepted path.
    return QDir::cleanPath(path);
}

Result<void> HandComicOver(const QString& socketPath, const QString& comic, int timeoutMs) {
    const QByteArray line = NativePath(comic);
    // A newline would end the line early at the receiver, which would then check a truncated path.
    if (line.size() > kMaxHandedOverPath || line.contains('\n'))
        return Failure{FailureKind::Refused,
                       QStringLiteral("refused: the path cannot be handed over")};
    const QDeadlineTimer deadline(timeoutMs);
    const QDeadlineTimer connectDeadline(std::min(timeoutMs, kConnectTimeoutMs));
    QLocalSocket socket;
    // A copy that has just taken the lock may not be listening yet.
    for (;;) {
        // Each failed attempt is retried after 100 ms until connectDeadline passes; the write and
        // the answer share the longer deadline.
        socket.connectToServer(socketPath);
        if (socket.waitForConnected(static_cast<int>(connectDeadline.remainingTime()))) break;
        if (connectDeadline.hasExpired())
            return Failure{socketPath + QStringLiteral(": ") + socket.errorString()};
        QThread::msleep(100);
    }
    if (!SameUser(socket))
        return Failure{socketPath + QStringLiteral(": the program listening is another user's")};
    socket.write(line + '\n');
    if (!socket.waitForBytesWritten(static_cast<int>(deadline.remainingTime())))
        return Failure{socketPath + QStringLiteral(": ") + socket.errorString()};
    const std::optional<QByteArray> answer = ReadLine(socket, deadline, 256);
    if (!answer) return Failure{socketPath + QStringLiteral(": the running copy did not answer")};
    // ReadLine strips the newline, so it is added back before comparing with kTaken.
    if (*answer + '\n' == kTaken) return {};
    return Failure{FailureKind::Refused,
                   QStringLiteral("refused: ") +
                       QString::fromUtf8(answer->mid(qsizetype(sizeof kRefused) - 1))};
}

ComicReceiver::ComicReceiver(QString socketPath) : socketPath_(std::move(socketPath)) {
    // UserAccessOption limits the socket file's access to this user.
    server_.setSocketOptions(QLocalServer::UserAccessOption);
    connect(&server_, &QLocalServer::newConnection, this, [this] { Accept(); });
}

ComicReceiver::~ComicReceiver() {
    server_.close();
}

Result<void> ComicReceiver::Listen() {
    // Left by a copy that crashed, unless somebody still answers on it. Asked first: a server
    // made only for its user takes the name over whatever stands there.
    if (QFileInfo::exists(socketPath_)) {
        QLocalSocket probe;
        probe.connectToServer(socketPath_);
        // A probe that connects within 500 ms means a live program owns the name; only an
        // unanswered socket is removed.
        if (probe.waitForConnected(500))
            return Failure{socketPath_ + QStringLiteral(": another program answers on it")};
        QLocalServer::removeServer(socketPath_);
    }
    if (!server_.listen(socketPath_))
        return Failure{socketPath_ + QStringLiteral(": ") + server_.errorString()};
    return {};
}

void ComicReceiver::SetOnComic(std::function<void(const QString& comic)> onComic) {
    onComic_ = std::move(onComic);
    // std::exchange empties waiting_ before delivering, so each waiting path goes to onComic_, or
    // back into waiting_ when onComic is empty.
    for (const QString& comic : std::exchange(waiting_, {}))
        Deliver(comic);
}

void ComicReceiver::Deliver(const QString& comic) {
    if (onComic_)
        onComic_(comic);
    else
        waiting_ << comic;
}

void ComicReceiver::Accept() {
    // Every pending connection is taken; each HandoverConnection is a child of the receiver and is
    // freed with it at the latest.
    while (QLocalSocket* socket = server_.nextPendingConnection())
        new HandoverConnection(
            socket, [this](const QString& comic) { Deliver(comic); }, this);
}
