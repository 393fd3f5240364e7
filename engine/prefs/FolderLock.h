#pragma once
// FolderLock: one program at a time on a data folder. An advisory lock (flock) on a small file
// beside the store, held while the store is open and dropped by the system when the process
// ends, however it ends, so a crash never leaves the folder locked.
#include <filesystem>
#include <string>

namespace engine {

class FolderLock {
public:
    enum class Result {
        Held,    // ours until release()
        InUse,   // another process holds it
        NoLock,  // the lock file cannot be made or opened (a read-only folder): nothing is held
    };

    FolderLock() = default;
    ~FolderLock() { release(); }
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;

    // Takes the lock on `file` (made if missing) without waiting. `why` tells a NoLock.
    Result acquire(const std::filesystem::path& file, std::string& why);
    void release();
    bool held() const { return fd_ >= 0; }

private:
    int fd_ = -1;
};

}  // namespace engine
