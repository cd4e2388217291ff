// FileLock on flock(2): released by the kernel when the process dies, so a crash never leaves a
// stale lock behind.
#include "platform/FileLock.h"

#include <cerrno>
#include <cstring>
#include <string>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace engine {

FileLock::~FileLock() {
    ::flock(m_fd, LOCK_UN);
    ::close(m_fd);
}

std::unique_ptr<FileLock> FileLock::TryAcquire(const std::string& path, bool& heldByOther,
                                               std::string& error) {
    heldByOther = false;
    const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0) {
        error = std::strerror(errno);
        return nullptr;
    }
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        const int err = errno;
        ::close(fd);
        if (err == EWOULDBLOCK) {
            heldByOther = true;
        } else {
            error = std::strerror(err);
        }
        return nullptr;
    }
    // The holder's process id, for whoever looks at the folder.
    const std::string pid = std::to_string(::getpid()) + "\n";
    if (::ftruncate(fd, 0) == 0) {
        [[maybe_unused]] const auto written = ::write(fd, pid.data(), pid.size());
    }
    return std::unique_ptr<FileLock>(new FileLock(fd, path));
}

}  // namespace engine
