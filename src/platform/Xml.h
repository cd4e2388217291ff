// A small XML document model and reader (the language files); the parser stays out of this header.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

struct XmlElement {
    std::string name;
    std::vector<std::pair<std::string, std::string>> attributes;  // in document order
    std::vector<XmlElement> children;                             // elements only
    std::string text;  // the element's own character data (text and CDATA), concatenated
    int line = 0;      // 1-based line of the element's start tag

    // The attribute's value, or null when the element has no such attribute.
    const std::string* Attribute(std::string_view attributeName) const;
};

// The root element, or an error "SOURCE:LINE: what" (SOURCE is the sourceName or, for LoadXml,
// the file path; a missing file has no line: "SOURCE: missing or unreadable").
struct XmlResult {
    std::optional<XmlElement> root;
    std::string error;
    explicit operator bool() const { return root.has_value(); }
};

XmlResult ParseXml(std::string_view text, std::string_view sourceName);
// Reads a file under the content root (see Resources) and parses it.
XmlResult LoadXml(std::string_view relativePath);

}  // namespace engine
