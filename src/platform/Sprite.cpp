// Sprite cache and the header readers that find a sprite's pixel size without decoding it.
#include "platform/Sprite.h"

#include "platform/Log.h"
#include "platform/Resources.h"

#include <cstdlib>
#include <optional>
#include <string>
#include <unordered_map>

namespace engine {
namespace {

std::unordered_map<std::string, SpriteHandle>& SpriteCacheMap() {
    static std::unordered_map<std::string, SpriteHandle> cache;
    return cache;
}

bool EndsWithNoCase(std::string_view s, std::string_view suffix) {
    if (s.size() < suffix.size()) return false;
    for (std::size_t i = 0; i < suffix.size(); ++i) {
        char c = s[s.size() - suffix.size() + i];
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        if (c != suffix[i]) return false;
    }
    return true;
}

// PNG: the IHDR chunk right after the 8-byte signature holds big-endian width and height.
bool ReadPngSize(const std::string& bytes, int& w, int& h) {
    static const unsigned char sig[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    if (bytes.size() < 24) return false;
    for (int i = 0; i < 8; ++i)
        if (static_cast<unsigned char>(bytes[static_cast<std::size_t>(i)]) != sig[i]) return false;
    if (bytes.compare(12, 4, "IHDR") != 0) return false;
    auto be32 = [&](std::size_t at) {
        std::uint32_t v = 0;
        for (std::size_t i = 0; i < 4; ++i)
            v = (v << 8) | static_cast<unsigned char>(bytes[at + i]);
        return v;
    };
    const std::uint32_t pw = be32(16), ph = be32(20);
    if (pw == 0 || ph == 0 || pw > 1u << 20 || ph > 1u << 20) return false;
    w = static_cast<int>(pw);
    h = static_cast<int>(ph);
    return true;
}

// The value of attribute `name` in the first <svg ...> tag, as a number (units other than px
// are taken as px; percentages are not a size).
std::optional<float> SvgAttribute(std::string_view tag, std::string_view name) {
    std::size_t at = 0;
    while ((at = tag.find(name, at)) != std::string_view::npos) {
        const bool boundary = at == 0 || tag[at - 1] == ' ' || tag[at - 1] == '\n' ||
                              tag[at - 1] == '\t' || tag[at - 1] == '\r';
        std::size_t p = at + name.size();
        while (p < tag.size() && tag[p] == ' ') ++p;
        if (!boundary || p >= tag.size() || tag[p] != '=') {
            at += name.size();
            continue;
        }
        ++p;
        while (p < tag.size() && tag[p] == ' ') ++p;
        if (p >= tag.size() || (tag[p] != '"' && tag[p] != '\'')) return std::nullopt;
        const char quote = tag[p++];
        const std::size_t close = tag.find(quote, p);
        if (close == std::string_view::npos) return std::nullopt;
        const std::string value(tag.substr(p, close - p));
        if (value.find('%') != std::string::npos) return std::nullopt;
        char* endp = nullptr;
        const float v = std::strtof(value.c_str(), &endp);
        if (endp == value.c_str() || !(v > 0)) return std::nullopt;
        return v;
    }
    return std::nullopt;
}

bool ReadSvgSize(const std::string& text, int& w, int& h) {
    const std::size_t open = text.find("<svg");
    if (open == std::string::npos) return false;
    const std::size_t close = text.find('>', open);
    if (close == std::string::npos) return false;
    const std::string_view tag(text.data() + open, close - open);
    auto width = SvgAttribute(tag, "width");
    auto height = SvgAttribute(tag, "height");
    if (!width || !height) {
        // Fall back on the viewBox "minx miny width height".
        const std::size_t vb = tag.find("viewBox");
        if (vb == std::string_view::npos) return false;
        const std::size_t q = tag.find_first_of("\"'", vb);
        if (q == std::string_view::npos) return false;
        const std::string box(tag.substr(q + 1, tag.find(tag[q], q + 1) - q - 1));
        float vals[4] = {};
        const char* p = box.c_str();
        for (float& v : vals) {
            char* endp = nullptr;
            v = std::strtof(p, &endp);
            if (endp == p) return false;
            p = endp;
            while (*p == ',' || *p == ' ') ++p;
        }
        if (!(vals[2] > 0) || !(vals[3] > 0)) return false;
        width = vals[2];
        height = vals[3];
    }
    w = static_cast<int>(*width + 0.5f);
    h = static_cast<int>(*height + 0.5f);
    return w > 0 && h > 0;
}

}  // namespace

SpriteHandle Sprite::Load(std::string_view path) {
    auto& cache = SpriteCacheMap();
    const std::string key(path);
    if (auto it = cache.find(key); it != cache.end()) return it->second;

    Sprite s;
    s.path = key;
    if (auto bytes = Resources::ReadText(path)) {
        s.exists = true;
        if (EndsWithNoCase(path, ".png"))
            ReadPngSize(*bytes, s.width, s.height);
        else if (EndsWithNoCase(path, ".svg"))
            ReadSvgSize(*bytes, s.width, s.height);
    } else {
        Log::WarnOnce("sprite:" + key,
                      fmt::format("Sprite \"{}\" not found under \"{}\"; drawing a placeholder",
                                  key, Resources::ContentRoot()));
    }
    auto handle = std::make_shared<const Sprite>(std::move(s));
    cache.emplace(key, handle);
    return handle;
}

SpriteHandle Sprite::Register(Sprite sprite) {
    auto handle = std::make_shared<const Sprite>(std::move(sprite));
    SpriteCacheMap()[handle->path] = handle;
    return handle;
}

SpriteHandle Sprite::Create(Sprite sprite) {
    return std::make_shared<const Sprite>(std::move(sprite));
}

void Sprite::ClearCache() { SpriteCacheMap().clear(); }

std::size_t Sprite::cacheSize() { return SpriteCacheMap().size(); }

}  // namespace engine
