#pragma once
// One running copy per user. A lock file in the user's private runtime folder is held for
// the life of the process, so the running copy is found whatever its window caption is.
#include <QLockFile>
#include <QString>
#include <memory>

// The runtime folder the lock lives in, and the socket a second launch hands its comic over
// on: $XDG_RUNTIME_DIR (private to the user), or the temporary folder when there is none (the
// names then carry the user id).
QString RuntimeFolder();

class SingleInstance {
public:
    // Tries to become the running copy; `lockPath` empty means the per-user default.
    explicit SingleInstance(const QString& lockPath = {});
    bool IsFirst() const { return first_; }

private:
    std::unique_ptr<QLockFile> lock_;
    bool first_ = false;
};
