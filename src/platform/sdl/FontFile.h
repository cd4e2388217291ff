// A font file mapped read-only into memory, so the font renderer reads its tables without a
// seek and a read per table (a face opened at each text size read the same file again).
#pragma once

#include <cstddef>
#include <memory>
#include <string>

namespace engine::sdl {

class FontFile {
public:
    // Null when the file cannot be opened or mapped (the caller opens the font by path then).
    static std::unique_ptr<FontFile> Open(const std::string& path);
    ~FontFile();
    FontFile(const FontFile&) = delete;
    FontFile& operator=(const FontFile&) = delete;

    const void* data() const { return m_data; }
    std::size_t size() const { return m_size; }

private:
    FontFile() = default;
    void* m_data = nullptr;
    std::size_t m_size = 0;
};

}  // namespace engine::sdl
