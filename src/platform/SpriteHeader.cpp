// Sprite sizes from PNG and SVG headers, checked against the decoding limits.
#include "platform/SpriteHeader.h"

#include "platform/Fnv1a.h"
#include "platform/Xml.h"

#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>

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

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// A width or height attribute as pixels: a plain decimal number, optionally with an absolute unit
// (taken as px). Anything else (a percentage, a sign, spaces, hex, "inf") is no size, since the decoder's
// own number reader might read it as 0.
std::optional<float> SvgLength(std::string_view value) {
    std::size_t i = 0;
    while (i < value.size() && IsDigit(value[i])) ++i;
    if (i < value.size() && value[i] == '.') ++i;
    while (i < value.size() && IsDigit(value[i])) ++i;
    if (i == 0 || (i == 1 && value[0] == '.')) return std::nullopt;
    if (i < value.size() && (value[i] == 'e' || value[i] == 'E')) {
        ++i;
        if (i < value.size() && (value[i] == '+' || value[i] == '-')) ++i;
        if (i >= value.size() || !IsDigit(value[i])) return std::nullopt;
        while (i < value.size() && IsDigit(value[i])) ++i;
    }
    const std::string_view unit = value.substr(i);
    // Not em or ex: those scale by a font size the file may set to 0.
    static const std::string_view kUnits[] = {"", "px", "pt", "pc", "mm", "cm", "in"};
    bool known = false;
    for (std::string_view u : kUnits) known = known || unit == u;
    if (!known) return std::nullopt;
    const std::string number(value.substr(0, i));
    const float v = std::strtof(number.c_str(), nullptr);
    if (!(v > 0)) return std::nullopt;
    return v;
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

// Walks the chunk list: each chunk is 4 bytes of length, 4 of type, the data and a 4-byte CRC.
bool PngChunksWithinFile(std::string_view bytes) {
    if (bytes.size() < 8) return false;
    auto be32 = [&](std::size_t at) {
        std::uint32_t v = 0;
        for (std::size_t i = 0; i < 4; ++i)
            v = (v << 8) | static_cast<unsigned char>(bytes[at + i]);
        return v;
    };
    std::size_t at = 8;
    for (bool first = true;; first = false) {
        if (bytes.size() - at < 12) return false;
        const std::uint32_t length = be32(at);
        if (length > 0x7fffffffu || length > bytes.size() - at - 12) return false;
        const std::string_view type = bytes.substr(at + 4, 4);
        if (first && (type != "IHDR" || length != 13)) return false;
        if (type == "IEND") return true;
        at += 12 + static_cast<std::size_t>(length);
    }
}

// The size comes from a real XML parse of the root <svg> element; the rasteriser is given that
// same tree written back plainly (CanonicalSvg), so it finds this size too.
namespace {
bool HasSvgElement(const XmlElement& e) {
    for (const XmlElement& child : e.children)
        if (child.name == "svg" || HasSvgElement(child)) return true;
    return false;
}
}  // namespace

bool ReadSvgSize(std::string_view text, int& width, int& height) {
    // Decoders read a C string: whatever follows a NUL byte does not exist for them.
    text = text.substr(0, text.find('\0'));
    // The engine's XML reader (pugixml on the desktop, the subset reader in the browser build).
    const XmlResult doc = ParseXml(text, "svg");
    if (!doc) return false;
    const XmlElement& root = *doc.root;
    if (root.name != "svg") return false;
    // A nested <svg> sets the decoder's size again.
    if (HasSvgElement(root)) return false;
    std::optional<float> w, h;
    const char* box = nullptr;
    for (const auto& [name, value] : root.attributes) {
        std::optional<float>* slot = name == "width" ? &w : name == "height" ? &h : nullptr;
        if (slot) {
            if (slot->has_value()) return false;  // given twice: the decoder takes another one
            *slot = SvgLength(value.c_str());
            if (!slot->has_value()) return false;
        } else if (name == "viewBox") {
            if (box) return false;
            box = value.c_str();
        }
    }
    if (!w || !h) {
        // The viewBox "minx miny width height" gives the size of a file without one.
        if (!box) return false;
        float vals[4] = {};
        const char* p = box;
        for (float& v : vals) {
            while (*p == ',' || *p == ' ') ++p;
            char* endp = nullptr;
            v = std::strtof(p, &endp);
            if (endp == p) return false;
            p = endp;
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

std::uint64_t SpriteSourceHash(std::string_view bytes) { return Fnv1a64(bytes); }

}  // namespace engine
