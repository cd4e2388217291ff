// Font files mapped read-only: only the pages of the tables and glyphs in use are read, and
// they are shared with the page cache (a CJK collection of many megabytes costs what it draws).
#include "platform/sdl/FontFile.h"

#if !defined(_WIN32)
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace engine::sdl {

std::unique_ptr<FontFile> FontFile::Open(const std::string& path) {
#if !defined(_WIN32)
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return nullptr;
    struct stat st {};
    void* data = MAP_FAILED;
    if (::fstat(fd, &st) == 0 && st.st_size > 0)
        data = ::mmap(nullptr, static_cast<std::size_t>(st.st_size), PROT_READ, MAP_PRIVATE, fd, 0);
    ::close(fd);  // the mapping holds the file
    if (data == MAP_FAILED) return nullptr;
    std::unique_ptr<FontFile> file(new FontFile());
    file->m_data = data;
    file->m_size = static_cast<std::size_t>(st.st_size);
    return file;
#else
    (void)path;
    return nullptr;
#endif
}

FontFile::~FontFile() {
#if !defined(_WIN32)
    if (m_data) ::munmap(m_data, m_size);
#endif
}

}  // namespace engine::sdl
