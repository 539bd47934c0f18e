#pragma once
// One running copy per user. A lock file in the user's private runtime folder is held for
// the life of the process, so the running copy is found whatever its window caption is.
#include "platform/Result.h"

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
    bool IsFirst() const { return taken_.has_value(); }
    // True only when another running copy holds the lock: a launch is then "already running".
    // Any other failure (a read-only, full or missing runtime folder) is no other copy.
    bool AnotherCopyRuns() const { return anotherCopy_; }
    // Why the lock was not taken, its folder named; a success for the first copy.
    const Result<void>& Taken() const { return taken_; }

private:
    std::unique_ptr<QLockFile> lock_;
    Result<void> taken_;
    bool anotherCopy_ = false;
};
