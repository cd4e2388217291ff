// SVG sprites written back in a plain form before rasterising.
#include "platform/SvgCanonical.h"

#include "platform/SpriteHeader.h"
#include "platform/Xml.h"

#include <fmt/format.h>

#include <cmath>
#include <cstdlib>
#include <vector>

namespace engine {
namespace {

// The rasteriser keeps the first 127 name-value pairs of a tag and drops the rest silently.
constexpr std::size_t kMaxAttributes = 120;

bool IsGradient(const std::string& name) {
    return name == "linearGradient" || name == "radialGradient";
}

// A value the rasteriser's tag scanner reads exactly as the XML reader did: inside double
// quotes, with nothing that ends the quote or the tag.
bool PlainValue(const std::string& v) {
    return v.find_first_of("\"<>") == std::string::npos;
}

// The viewBox as four finite numbers, or nothing (the decoder reads hex or "inf" its own way,
// so only what strtof reads as plain decimals is kept).
bool ReadViewBox(const std::string& box, float (&vals)[4]) {
    const char* p = box.c_str();
    for (float& v : vals) {
        while (*p == ',' || *p == ' ' || *p == '\t' || *p == '\n' || *p == '\r') ++p;
        const char* start = p;
        if (*p == '-' || *p == '+') ++p;
        if (!((*p >= '0' && *p <= '9') || *p == '.')) return false;
        char* end = nullptr;
        v = std::strtof(start, &end);
        if (end == start || !std::isfinite(v)) return false;
        for (const char* c = start; c < end; ++c)
            if (*c == 'x' || *c == 'X' || *c == 'n' || *c == 'N' || *c == 'i' || *c == 'I') return false;
        p = end;
    }
    return true;
}

class Writer {
public:
    bool ok = true;
    std::string out;

    void Element(const XmlElement& e, bool root) {
        if (!ok) return;
        if (e.attributes.size() > kMaxAttributes) {
            ok = false;
            return;
        }
        out += '<';
        out += e.name;
        for (const auto& [name, value] : e.attributes) {
            if (root && name == "viewBox") continue;  // written from its numbers below
            if (!PlainValue(value)) {
                ok = false;
                return;
            }
            out += fmt::format(" {}=\"{}\"", name, value);
        }
        if (const std::string* box = root ? e.Attribute("viewBox") : nullptr) {
            float v[4];
            if (!ReadViewBox(*box, v)) {
                ok = false;
                return;
            }
            out += fmt::format(" viewBox=\"{} {} {} {}\"", v[0], v[1], v[2], v[3]);
        }
        // The rasteriser adds each stop to the gradient it started last, so a gradient holds
        // only its stops (one stop twice), a stop holds nothing and no stop stands elsewhere.
        std::vector<const XmlElement*> children;
        const bool gradient = IsGradient(e.name);
        if (e.name != "stop") {
            for (const XmlElement& child : e.children)
                if ((child.name == "stop") == gradient) children.push_back(&child);
        }
        if (gradient && children.size() == 1) children.push_back(children.front());
        // Character data only in <style>, the one element whose text the rasteriser reads.
        const bool text = e.name == "style" && !e.text.empty();
        if (text && e.text.find('<') != std::string::npos) {
            ok = false;
            return;
        }
        if (children.empty() && !text) {
            out += "/>";
            return;
        }
        out += '>';
        if (text) out += e.text;
        for (const XmlElement* child : children) Element(*child, false);
        out += fmt::format("</{}>", e.name);
    }
};

}  // namespace

std::optional<std::string> CanonicalSvg(std::string_view text) {
    int w = 0, h = 0;
    if (!ReadSvgSize(text, w, h)) return std::nullopt;
    const XmlResult doc = ParseXml(text.substr(0, text.find('\0')), "svg");
    if (!doc) return std::nullopt;
    Writer writer;
    writer.Element(*doc.root, true);
    if (!writer.ok) return std::nullopt;
    return std::move(writer.out);
}

}  // namespace engine
