// Sprite sizes from PNG and SVG headers, checked against the decoding limits.
#include "platform/SpriteHeader.h"

#include <cstdint>
#include <cstdlib>
#include <optional>

namespace engine {
namespace {

bool EndsWithNoCase(std::string_view s, std::string_view suffix) {
    if (s.size() < suffix.size()) return false;
    for (std::size_t i = 0; i < suffix.size(); ++i) {
        char c = s[s.size() - suffix.size() + i];
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        if (c != suffix[i]) return false;
    }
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

// Rounds a measured size to pixels; sizes beyond the limits (infinity included) become -1 so
// the float never reaches an int conversion it does not fit.
long long SvgPixels(float v) {
    if (!(v > 0) || v > static_cast<float>(kMaxSpriteSide) + 1) return -1;
    return static_cast<long long>(v + 0.5f);
}

}  // namespace

SpriteFormat SpriteFormatOfPath(std::string_view path) {
    if (EndsWithNoCase(path, ".png")) return SpriteFormat::Png;
    if (EndsWithNoCase(path, ".svg")) return SpriteFormat::Svg;
    return SpriteFormat::Unknown;
}

bool SpriteSizeAllowed(long long width, long long height) {
    return width > 0 && height > 0 && width <= kMaxSpriteSide && height <= kMaxSpriteSide &&
           width * height <= kMaxSpritePixels;
}

// The IHDR chunk right after the 8-byte signature holds big-endian width and height.
bool ReadPngSize(std::string_view bytes, int& width, int& height) {
    static const unsigned char sig[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    if (bytes.size() < 24) return false;
    for (std::size_t i = 0; i < 8; ++i)
        if (static_cast<unsigned char>(bytes[i]) != sig[i]) return false;
    if (bytes.substr(12, 4) != "IHDR") return false;
    auto be32 = [&](std::size_t at) {
        std::uint32_t v = 0;
        for (std::size_t i = 0; i < 4; ++i)
            v = (v << 8) | static_cast<unsigned char>(bytes[at + i]);
        return v;
    };
    const long long w = be32(16), h = be32(20);
    if (!SpriteSizeAllowed(w, h)) return false;
    width = static_cast<int>(w);
    height = static_cast<int>(h);
    return true;
}

bool ReadSvgSize(std::string_view text, int& width, int& height) {
    // SVG decoders read a C string: whatever follows a NUL byte does not exist for them, so it
    // must not give the file a size either.
    text = text.substr(0, text.find('\0'));
    const std::size_t open = text.find("<svg");
    if (open == std::string_view::npos) return false;
    const std::size_t close = text.find('>', open);
    if (close == std::string_view::npos) return false;
    const std::string_view tag = text.substr(open, close - open);
    auto w = SvgAttribute(tag, "width");
    auto h = SvgAttribute(tag, "height");
    if (!w || !h) {
        // Fall back on the viewBox "minx miny width height".
        const std::size_t vb = tag.find("viewBox");
        if (vb == std::string_view::npos) return false;
        const std::size_t q = tag.find_first_of("\"'", vb);
        if (q == std::string_view::npos) return false;
        const std::size_t qEnd = tag.find(tag[q], q + 1);
        if (qEnd == std::string_view::npos) return false;
        const std::string box(tag.substr(q + 1, qEnd - q - 1));
        float vals[4] = {};
        const char* p = box.c_str();
        for (float& v : vals) {
            char* endp = nullptr;
            v = std::strtof(p, &endp);
            if (endp == p) return false;
            p = endp;
            while (*p == ',' || *p == ' ') ++p;
        }
        w = vals[2];
        h = vals[3];
    }
    const long long pw = SvgPixels(*w), ph = SvgPixels(*h);
    if (!SpriteSizeAllowed(pw, ph)) return false;
    width = static_cast<int>(pw);
    height = static_cast<int>(ph);
    return true;
}

}  // namespace engine
