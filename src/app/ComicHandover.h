#pragma once
// A second launch with a comic hands it to the running copy instead of refusing to start: a
// local socket in the user's private runtime folder, beside the single-instance lock, carries
// the comic's absolute path, one line of the name's own bytes (NativePath.h: a name that is no
// UTF-8 goes over as it is), and the running copy answers whether it takes it. Only a peer of the
// same user is heard, and the path is checked as any comic from outside is: an absolute path, not
// too long, of an existing regular file with a comic's extension.
#include "platform/Result.h"

#include <QLocalServer>
#include <QObject>
#include <QString>
#include <QStringList>
#include <functional>

// "quillzen-<uid>.socket" in the runtime folder, beside the lock (SingleInstance.h).
QString DefaultHandoverSocketPath();

// The longest path a comic may have, in bytes (the system's own limit).
inline constexpr int kMaxHandedOverPath = 4096;

// The comic as the running copy takes it, or why it does not.
Result<QString> CheckHandedOverComic(const QByteArray& line);

// The second launch's side: hands `comic` (an absolute path) to the copy listening on
// `socketPath` and waits for its answer, up to `timeoutMs` in all (of which at most
// kConnectTimeoutMs for a copy that has only just started to begin listening). The failure says
// why: no copy answers, it is another user's, or the copy refused the comic (of the kind
// FailureKind::Refused, which no other failure here is).
inline constexpr int kConnectTimeoutMs = 3000;
Result<void> HandComicOver(const QString& socketPath, const QString& comic, int timeoutMs = 10000);

// The running copy's side: listens on the socket and reports every comic a second launch
// hands over, checked, through onComic.
class ComicReceiver : public QObject {
public:
    explicit ComicReceiver(QString socketPath = DefaultHandoverSocketPath());
    ~ComicReceiver() override;

    // Starts listening, on a socket only this user can reach. A socket a crashed copy left
    // behind, which nobody answers on, is removed first; one that a live program answers on is
    // left alone, and the failure says so.
    Result<void> Listen();
    const QString& SocketPath() const { return socketPath_; }

    // Who opens the comics handed over. Those that came before there was anybody (while the
    // windows were being built) were answered already, and are handed on now.
    void SetOnComic(std::function<void(const QString& comic)> onComic);

    // How long a second launch may take to send its line before it is dropped.
    static constexpr int kSendTimeoutMs = 5000;

private:
    void Accept();

    void Deliver(const QString& comic);

    QString socketPath_;
    QLocalServer server_;
    std::function<void(const QString& comic)> onComic_;
    QStringList waiting_;
};
