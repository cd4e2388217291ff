// Reading the content pack's index.
#include "platform/web/ContentPack.h"

#include <charconv>
#include <cstdint>

namespace engine::web {

namespace {

// Turns one block of bytes into a map from path to a view of that file's bytes. Open checks the
// header, then walks the index line by line and bounds-checks an entry before storing it, so Find
// needs nothing more than a map lookup.
constexpr std::string_view kMagic = "OVP1";

// Accepts a decimal number only if it fills the whole text: "12x" stops early, "-1" does not
// parse, and a value past 64 bits sets ec.
bool ParseSize(std::string_view text, std::uint64_t& out) {
    if (text.empty()) return false;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && end == text.data() + text.size();
}

}  // namespace

bool ContentPack::Open(std::string_view bytes, std::string& error) {
    m_files.clear();
    if (bytes.size() < kMagic.size() + 4 || bytes.substr(0, kMagic.size()) != kMagic) {
        error = "not a content pack";
        return false;
    }
    // Unsigned bytes keep values from 0x80 up from turning negative. Bytes 10 01 00 00 (hex) give
    // 16 + 256 = 272.
    const auto* b = reinterpret_cast<const unsigned char*>(bytes.data()) + kMagic.size();
    const std::uint64_t indexSize = std::uint64_t(b[0]) | std::uint64_t(b[1]) << 8 |
                                    std::uint64_t(b[2]) << 16 | std::uint64_t(b[3]) << 24;
    const std::size_t head = kMagic.size() + 4;
    if (indexSize > bytes.size() - head) {
        error = "the content pack is cut short in its index";
        return false;
    }
    const std::string_view index = bytes.substr(head, static_cast<std::size_t>(indexSize));
    const std::string_view data = bytes.substr(head + static_cast<std::size_t>(indexSize));
    std::size_t line = 0;
    for (std::size_t start = 0; start < index.size();) {
        ++line;
        std::size_t end = index.find('\n', start);
        if (end == std::string_view::npos) end = index.size();
        const std::string_view entry = index.substr(start, end - start);
        // A last line without a newline puts start past the index, which ends the loop.
        start = end + 1;
        const std::size_t tab1 = entry.find('\t');
        const std::size_t tab2 = tab1 == std::string_view::npos ? tab1 : entry.find('\t', tab1 + 1);
        std::uint64_t offset = 0, size = 0;
        // The offset is checked first so that the subtraction cannot wrap. With 100 data bytes,
        // offset 90 and size 20 fail because 20 > 10.
        if (tab2 == std::string_view::npos || tab1 == 0 ||
            !ParseSize(entry.substr(tab1 + 1, tab2 - tab1 - 1), offset) ||
            !ParseSize(entry.substr(tab2 + 1), size) || offset > data.size() ||
            size > data.size() - offset) {
            error = "content pack index line " + std::to_string(line) + " is broken";
            m_files.clear();
            return false;
        }
        // For a repeated path emplace keeps the first entry.
        m_files.emplace(std::string(entry.substr(0, tab1)),
                        data.substr(static_cast<std::size_t>(offset), static_cast<std::size_t>(size)));
    }
    return true;
}

std::optional<std::string_view> ContentPack::Find(std::string_view path) const {
    const auto it = m_files.find(std::string(path));
    if (it == m_files.end()) return std::nullopt;
    return it->second;
}

}  // namespace engine::web
