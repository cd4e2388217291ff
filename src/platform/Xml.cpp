// XML reading through pugixml, converted into XmlElement trees.
#include "platform/Xml.h"

#include "platform/Resources.h"

#include <pugixml.hpp>

#include <algorithm>

namespace engine {

namespace {
// Byte offsets where each line starts, to turn pugixml's offsets into line numbers.
std::vector<std::size_t> XmlLineStarts(std::string_view text) {
    std::vector<std::size_t> starts{0};
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\n') starts.push_back(i + 1);
    }
    return starts;
}

int XmlLineOfOffset(const std::vector<std::size_t>& starts, std::ptrdiff_t offset) {
    if (offset < 0) offset = 0;
    auto it = std::upper_bound(starts.begin(), starts.end(), static_cast<std::size_t>(offset));
    return static_cast<int>(it - starts.begin());
}

// The converted tree (and its destructor) is walked recursively; a language file is three levels
// deep, so anything near this is an attack on the stack, not a document.
constexpr int kMaxXmlDepth = 64;

// Converts a node and its elements; a malformed detail pugixml lets through (an attribute given
// twice, nesting deeper than kMaxXmlDepth) sets `error` to "LINE: what" for the first one found.
XmlElement ConvertXmlNode(const pugi::xml_node& node, const std::vector<std::size_t>& starts,
                          std::string& error, int depth = 1) {
    XmlElement element;
    element.name = node.name();
    element.line = XmlLineOfOffset(starts, node.offset_debug());
    for (const pugi::xml_attribute& a : node.attributes()) {
        if (error.empty() && element.Attribute(a.name())) {
            error = std::to_string(element.line) + ": attribute \"" + a.name() +
                    "\" given twice in <" + element.name + ">";
        }
        element.attributes.emplace_back(a.name(), a.value());
    }
    for (const pugi::xml_node& child : node.children()) {
        switch (child.type()) {
            case pugi::node_element:
                if (depth >= kMaxXmlDepth) {
                    if (error.empty())
                        error = std::to_string(XmlLineOfOffset(starts, child.offset_debug())) +
                                ": elements nested deeper than " + std::to_string(kMaxXmlDepth) +
                                " levels";
                    break;
                }
                element.children.push_back(ConvertXmlNode(child, starts, error, depth + 1));
                break;
            case pugi::node_pcdata:
            case pugi::node_cdata:
                element.text += child.value();
                break;
            default:
                break;
        }
    }
    return element;
}
}  // namespace

const std::string* XmlElement::Attribute(std::string_view attributeName) const {
    for (const auto& [key, value] : attributes) {
        if (key == attributeName) return &value;
    }
    return nullptr;
}

XmlResult ParseXml(std::string_view text, std::string_view sourceName) {
    XmlResult result;
    pugi::xml_document doc;
    // parse_default keeps escapes and CDATA; the document is copied, so `text` need not outlive us.
    const pugi::xml_parse_result parsed =
        doc.load_buffer(text.data(), text.size(), pugi::parse_default, pugi::encoding_utf8);
    const auto starts = XmlLineStarts(text);
    if (!parsed) {
        result.error = std::string(sourceName) + ":" +
                       std::to_string(XmlLineOfOffset(starts, parsed.offset)) + ": " +
                       parsed.description();
        return result;
    }
    const pugi::xml_node root = doc.document_element();
    if (!root) {
        result.error = std::string(sourceName) + ":1: no root element";
        return result;
    }
    // pugixml accepts several top-level elements; a document has one, and anything after it
    // would be silently lost.
    if (const pugi::xml_node extra = root.next_sibling();
        extra && extra.type() == pugi::node_element) {
        result.error = std::string(sourceName) + ":" +
                       std::to_string(XmlLineOfOffset(starts, extra.offset_debug())) +
                       ": a second root element <" + extra.name() + "> after <" + root.name() + ">";
        return result;
    }
    std::string detail;
    XmlElement converted = ConvertXmlNode(root, starts, detail);
    if (!detail.empty()) {
        result.error = std::string(sourceName) + ":" + detail;
        return result;
    }
    result.root = std::move(converted);
    return result;
}

XmlResult LoadXml(std::string_view relativePath) {
    const auto path = Resources::PathOf(relativePath);
    if (!path) {
        return XmlResult{std::nullopt,
                         std::string(relativePath) +
                             ": not a content path (absolute or outside the content folder)"};
    }
    const auto text = Resources::ReadText(relativePath);
    if (!text) return XmlResult{std::nullopt, *path + ": missing or unreadable"};
    return ParseXml(*text, *path);
}

}  // namespace engine
