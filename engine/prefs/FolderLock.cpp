#include "engine/prefs/FolderLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace engine {

FolderLock::Result FolderLock::acquire(const std::filesystem::path& file, std::string& why) {
    release();
    int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    // A lock file that exists in a folder we cannot write still locks: flock needs no write.
    if (fd < 0) fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        why = std::strerror(errno);
        return Result::NoLock;
    }
    int rc;
    do {
        rc = ::flock(fd, LOCK_EX | LOCK_NB);
    } while (rc != 0 && errno == EINTR);
    if (rc != 0) {
        const int error = errno;
        ::close(fd);
        if (error == EWOULDBLOCK) return Result::InUse;
        why = std::strerror(error);
        return Result::NoLock;
    }
    fd_ = fd;
    return Result::Held;
}

void FolderLock::release() {
    if (fd_ < 0) return;
    ::close(fd_);  // drops the lock; the file stays for the next start
    fd_ = -1;
}

}  // namespace engine
