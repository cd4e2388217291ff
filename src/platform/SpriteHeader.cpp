// Sprite sizes from PNG and SVG headers, checked against the decoding limits.
#include "platform/SpriteHeader.h"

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

// A width or height attribute as pixels: a plain decimal number, optionally with a unit (taken as
// px). Anything else (a percentage, a sign, spaces, hex, "inf") is no size, since the decoder's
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
    static const std::string_view kUnits[] = {"", "px", "pt", "pc", "mm", "cm", "in", "em", "ex"};
    bool known = false;
    for (std::string_view u : kUnits) known = known || unit == u;
    if (!known) return std::nullopt;
    const std::string number(value.substr(0, i));
    const float v = std::strtof(number.c_str(), nullptr);
    if (!(v > 0)) return std::nullopt;
    return v;
}

bool IsXmlSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

struct SvgTagView {
    int count = 0;  // <svg> start tags seen
    std::string width, height, viewBox;
    bool hasWidth = false, hasHeight = false, hasViewBox = false;
};

// The <svg> tags as SDL_image's SVG parser (nanosvg) finds them: a tag runs from '<' to the next
// '>' whatever the quotes say, tags starting with '?', '!' or '/' are skipped, and an attribute
// value runs between a pair of quotes. The last <svg> tag's attributes win.
SvgTagView DecoderSvgTags(std::string_view text) {
    SvgTagView view;
    std::size_t at = 0;
    while ((at = text.find('<', at)) != std::string_view::npos) {
        const std::size_t close = text.find('>', at + 1);
        const std::string_view tag =
            text.substr(at + 1, close == std::string_view::npos ? std::string_view::npos : close - at - 1);
        at = close == std::string_view::npos ? text.size() : close + 1;
        std::size_t p = 0;
        while (p < tag.size() && IsXmlSpace(tag[p])) ++p;
        if (p >= tag.size() || tag[p] == '/' || tag[p] == '?' || tag[p] == '!') continue;
        const std::size_t nameStart = p;
        while (p < tag.size() && !IsXmlSpace(tag[p])) ++p;
        if (tag.substr(nameStart, p - nameStart) != "svg") continue;
        ++view.count;
        int pairs = 0;
        while (p < tag.size() && pairs < 126) {
            while (p < tag.size() && IsXmlSpace(tag[p])) ++p;
            if (p >= tag.size() || tag[p] == '/') break;
            const std::size_t n0 = p;
            while (p < tag.size() && !IsXmlSpace(tag[p]) && tag[p] != '=') ++p;
            const std::string_view name = tag.substr(n0, p - n0);
            if (p < tag.size()) ++p;
            while (p < tag.size() && tag[p] != '"' && tag[p] != '\'') ++p;
            if (p >= tag.size()) break;
            const char quote = tag[p++];
            const std::size_t v0 = p;
            while (p < tag.size() && tag[p] != quote) ++p;
            const std::string value(tag.substr(v0, p - v0));
            if (p < tag.size()) ++p;
            ++pairs;
            if (name == "width") view.width = value, view.hasWidth = true;
            if (name == "height") view.height = value, view.hasHeight = true;
            if (name == "viewBox") view.viewBox = value, view.hasViewBox = true;
        }
    }
    return view;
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

// The size comes from a real XML parse of the root <svg> element, so it is the size SDL_image's
// SVG parser (nanosvg) sees too: a scan of the raw text can be fooled by a "width" inside a
// quoted value, a NUL byte or a nested <svg>, and when the decoder then finds no size it
// returns nothing and leaks the image it parsed.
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
    // The decoder must see this same single tag with these same values, or it may find no size.
    const SvgTagView decoder = DecoderSvgTags(text);
    auto same = [&root](bool has, const std::string& value, const char* name) {
        const std::string* attribute = root.Attribute(name);
        return has == (attribute != nullptr) && (!has || value == *attribute);
    };
    if (decoder.count != 1 || !same(decoder.hasWidth, decoder.width, "width") ||
        !same(decoder.hasHeight, decoder.height, "height") ||
        !same(decoder.hasViewBox, decoder.viewBox, "viewBox"))
        return false;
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

}  // namespace engine
