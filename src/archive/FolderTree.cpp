#include "archive/FolderTree.h"

#include "archive/UniqueFd.h"

#include <QByteArray>
#include <dirent.h>
#include <fcntl.h>
#include <memory>
#include <optional>
#include <sys/stat.h>
#include <vector>

namespace {

constexpr int kDirFlags = O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC;

// A folder the walk went down into, as its parent names it, and which folder that was.
struct Level {
    QByteArray name;
    dev_t device;
    ino_t inode;
};

bool SameFolder(const struct stat& info, const Level& level) {
    return info.st_dev == level.device && info.st_ino == level.inode;
}

// Unlinks everything in `folder` that is not a folder, and names one of its sub-folders, if
// it has any left. A folder that cannot be read has none as far as this goes: removing it
// from its parent then says whether it was empty.
std::optional<QByteArray> RemoveFilesFindFolder(int folder) {
    // A descriptor of its own ("." rather than dup) so that the listing starts at the top.
    UniqueFd own(::openat(folder, ".", kDirFlags));
    if (!own.Valid()) return std::nullopt;
    const std::unique_ptr<DIR, int (*)(DIR*)> dir(::fdopendir(own.Get()), &::closedir);
    if (!dir) return std::nullopt;
    own.Release();
    std::optional<QByteArray> sub;
    while (const dirent* entry = ::readdir(dir.get())) {
        const QByteArray name(entry->d_name);
        if (name == "." || name == "..") continue;
        struct stat info {};
        if (::fstatat(folder, entry->d_name, &info, AT_SYMLINK_NOFOLLOW) != 0) continue;
        if (!S_ISDIR(info.st_mode))
            ::unlinkat(folder, entry->d_name, 0);
        else if (!sub)
            sub = name;
    }
    return sub;
}

} // namespace

bool EmptyFolderAt(int folder) {
    UniqueFd current(::openat(folder, ".", kDirFlags));
    std::vector<Level> below; // the folders between `folder` and `current`, outermost first
    while (current.Valid()) {
        if (const std::optional<QByteArray> sub = RemoveFilesFindFolder(current.Get())) {
            UniqueFd child(::openat(current.Get(), sub->constData(), kDirFlags));
            struct stat info {};
            if (!child.Valid() || ::fstat(child.Get(), &info) != 0) return false;
            below.push_back({*sub, info.st_dev, info.st_ino});
            current = std::move(child);
            continue;
        }
        if (below.empty()) return true;
        // `current` is empty now: go back up and remove it. ".." must still hold it under the
        // name it was entered by, or the tree moved under the walk and it stops there.
        const Level done = below.back();
        below.pop_back();
        UniqueFd parent(::openat(current.Get(), "..", kDirFlags));
        struct stat info {};
        if (!parent.Valid() ||
            ::fstatat(parent.Get(), done.name.constData(), &info, AT_SYMLINK_NOFOLLOW) != 0 ||
            !SameFolder(info, done) ||
            ::unlinkat(parent.Get(), done.name.constData(), AT_REMOVEDIR) != 0)
            return false;
        current = std::move(parent);
    }
    return false;
}
