// The browser build's content: every file of the content folder in one downloaded pack, read
// straight from memory instead of through the browser's emulated file system.
//
// Layout: "OVP1", the index length (4 bytes, little-endian), the index (one line per file:
// "path<TAB>offset<TAB>size", the offset counted from the end of the index), then the bytes.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

namespace engine::web {

class ContentPack {
public:
    // Reads the index of `bytes` (kept, not copied: they must outlive the pack). False, with
    // the reason in `error`, for a pack that is cut short or whose index points outside it.
    bool Open(std::string_view bytes, std::string& error);

    // The bytes of `path` ("lang/English.xml" under the root folder), or nullopt.
    std::optional<std::string_view> Find(std::string_view path) const;
    std::size_t size() const { return m_files.size(); }

private:
    std::unordered_map<std::string, std::string_view> m_files;
};

}  // namespace engine::web
