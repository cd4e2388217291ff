// An exclusive advisory lock on a file, held for the lifetime of the object.
#pragma once

#include <memory>
#include <string>

namespace engine {

class FileLock {
public:
    ~FileLock();
    FileLock(const FileLock&) = delete;
    FileLock& operator=(const FileLock&) = delete;

    // Creates `path` if needed and locks it without waiting. On failure returns null and sets
    // `heldByOther` when another process (or another lock in this process) holds it, or `error`
    // to the system's reason otherwise.
    static std::unique_ptr<FileLock> TryAcquire(const std::string& path, bool& heldByOther,
                                                std::string& error);

    const std::string& path() const { return m_path; }

private:
    FileLock(int fd, std::string path) : m_fd(fd), m_path(std::move(path)) {}
    int m_fd;
    std::string m_path;
};

}  // namespace engine
