// The downloaded content pack as the game's content.
#include "platform/web/WebContent.h"

#include "platform/Resources.h"
#include "platform/web/ContentPack.h"

#include <emscripten/emscripten.h>

#include <optional>
#include <string>
#include <string_view>

// Copies the pack into the program's memory (the page keeps reading sprites and sounds from
// there) and returns it, or null when the page has none.
EM_JS(char*, orvane_web_take_pack, (int* size), { return OrvaneWeb.takePack(size); });

namespace engine::web {

namespace {

constexpr std::string_view kRoot = "/content/";

ContentPack& Pack() {
    static ContentPack pack;
    return pack;
}

std::optional<std::string_view> FindInPack(const std::string& path) {
    if (path.compare(0, kRoot.size(), kRoot) != 0) return std::nullopt;
    return Pack().Find(std::string_view(path).substr(kRoot.size()));
}

}  // namespace

bool InstallContentPack(std::string& error) {
    int size = 0;
    const char* bytes = orvane_web_take_pack(&size);  // lives as long as the page
    if (!bytes || size <= 0) {
        error = "the game's content did not arrive";
        return false;
    }
    if (!Pack().Open(std::string_view(bytes, static_cast<std::size_t>(size)), error)) return false;
    Resources::SetContentRoot(std::string(kRoot.substr(0, kRoot.size() - 1)));
    Resources::SetContentLookup(FindInPack);
    return true;
}

}  // namespace engine::web
