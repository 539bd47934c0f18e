#include "imaging/PicturePreload.h"

#include "imaging/Pictures.h"
#include "platform/Worker.h"

#include <QFile>
#include <algorithm>
#include <atomic>
#include <future>
#include <mutex>
#include <sys/stat.h>
#include <system_error>
#include <thread>
#include <unordered_map>
#include <vector>

namespace {

// What tells a file changed: whether it is there, its size and its time of change.
struct FileStamp {
    bool exists = false;
    long long size = 0;
    long long seconds = 0;
    long long nanoseconds = 0;
    bool operator==(const FileStamp&) const = default;
};

FileStamp StampOf(const QString& fileName) {
    struct stat st {};
    if (stat(QFile::encodeName(fileName).constData(), &st) != 0) return {};
    return {true, static_cast<long long>(st.st_size), static_cast<long long>(st.st_mtim.tv_sec),
            static_cast<long long>(st.st_mtim.tv_nsec)};
}

struct Decoded {
    FileStamp stamp;
    bool loaded = false;
    Bitmap picture;
};

Decoded Decode(const QString& fileName) {
    Decoded d;
    // Taken before the file is read: a change while it is read shows at the next load.
    d.stamp = StampOf(fileName);
    d.loaded = DecodePictureFile(d.picture, fileName);
    return d;
}

// One file's decode, made by whichever comes first: a worker, or the load that needs it.
class Entry {
public:
    explicit Entry(QString fileName) : fileName_(std::move(fileName)) {}

    void Run() {
        if (claimed_.exchange(true)) return;
        try {
            promise_.set_value(Decode(fileName_));
        } catch (...) {
            promise_.set_exception(std::current_exception());
        }
    }
    // Settles a decode nobody started, without reading the file.
    void Cancel() {
        if (!claimed_.exchange(true)) promise_.set_value({});
    }
    const Decoded& Result() const { return result_.get(); }
    void Wait() const { result_.wait(); }

private:
    const QString fileName_;
    std::atomic<bool> claimed_{false};
    std::promise<Decoded> promise_;
    const std::shared_future<Decoded> result_ = promise_.get_future().share();
};

std::mutex& ActiveMutex() {
    static std::mutex mutex;
    return mutex;
}

std::shared_ptr<PicturePreload::Store>& Active() {
    static std::shared_ptr<PicturePreload::Store> active;
    return active;
}

} // namespace

struct PicturePreload::Store {
    std::mutex mutex;
    std::unordered_map<QString, std::shared_ptr<Entry>> entries;
    // The files named ahead in their order, fixed before the workers start; the workers take
    // them by turns.
    std::vector<std::shared_ptr<Entry>> ahead;
    std::atomic<size_t> next{0};
    std::vector<std::unique_ptr<Worker>> workers;

    void Work() {
        for (size_t i = next++; i < ahead.size(); i = next++)
            ahead[i]->Run();
    }

    // The entry of the file, made when there is none yet or when `stale` is the one held.
    std::shared_ptr<Entry> EntryOf(const QString& fileName, const Entry* stale = nullptr) {
        const std::lock_guard lock(mutex);
        std::shared_ptr<Entry>& entry = entries[fileName];
        if (!entry || entry.get() == stale) entry = std::make_shared<Entry>(fileName);
        return entry;
    }
};

PicturePreload::PicturePreload(const QStringList& files) {
    const std::lock_guard lock(ActiveMutex());
    if (Active()) return;
    store_ = std::make_shared<Store>();
    for (const QString& file : files) {
        if (store_->entries.contains(file)) continue;
        auto entry = std::make_shared<Entry>(file);
        store_->entries.emplace(file, entry);
        store_->ahead.push_back(std::move(entry));
    }
    // Skin pictures are small: two workers keep ahead of the widgets being made.
    const size_t workers = std::min<size_t>(
        {2, store_->ahead.size(), std::max(1u, std::thread::hardware_concurrency())});
    for (size_t n = 0; n < workers; ++n) {
        try {
            auto worker = std::make_unique<Worker>();
            worker->Start([store = store_.get()] { store->Work(); });
            store_->workers.push_back(std::move(worker));
        } catch (const std::system_error&) {
            break; // no thread to be had: the loads decode what no worker takes
        }
    }
    Active() = store_;
}

PicturePreload::~PicturePreload() {
    if (!store_) return;
    {
        const std::lock_guard lock(ActiveMutex());
        Active().reset();
    }
    // What no worker has started is not read at all.
    for (const std::shared_ptr<Entry>& entry : store_->ahead)
        entry->Cancel();
    for (const std::unique_ptr<Worker>& worker : store_->workers)
        worker->Stop();
    const std::lock_guard lock(store_->mutex);
    for (auto& [file, entry] : store_->entries)
        entry->Wait();
}

std::optional<bool> LoadPreloadedPicture(Bitmap& target, const QString& fileName) {
    std::shared_ptr<PicturePreload::Store> store;
    {
        const std::lock_guard lock(ActiveMutex());
        store = Active();
    }
    if (!store) return std::nullopt;
    std::shared_ptr<Entry> entry = store->EntryOf(fileName);
    entry->Run();
    if (entry->Result().stamp != StampOf(fileName)) {
        // Changed since it was decoded: read again, and kept so for the next load.
        entry = store->EntryOf(fileName, entry.get());
        entry->Run();
    }
    const Decoded& decoded = entry->Result();
    if (!decoded.loaded) return false;
    target = decoded.picture;
    return true;
}
