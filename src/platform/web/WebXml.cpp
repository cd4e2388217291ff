// The XML reader of the browser build: emscripten has no pugixml, so the subset the language
// files use (declaration, comments, elements, attributes, text, CDATA, the five named escapes and
// character references) is parsed here into the same XmlElement trees and error texts.
#include "platform/Resources.h"
#include "platform/Utf8.h"
#include "platform/Xml.h"

#include <cctype>
#include <algorithm>
#include <cstdint>
#include <string>

namespace engine {

namespace {

// XML text becomes a tree of XmlElement by recursive descent, in one forward pass with a single
// read position. LoadXml resolves and reads a content file and hands its text to ParseXml, which
// runs a parser made for that one call. Inside the parser a failing step records a message and
// returns false, the callers pass the false upwards, and Parse turns it into a result with source
// name and line but no root.
constexpr int kMaxDepth = 64;  // as the desktop reader: deeper nesting is an error

// Holds views of the text and the source name, so both must outlive the parser. The position may
// reach the end of the text but must not pass it, since StartsWith takes a substring there and
// substr throws beyond the end.
class SubsetParser {
public:
    SubsetParser(std::string_view text, std::string_view source) : m_s(text), m_source(source) {}

    XmlResult Parse() {
        XmlResult result;
        SkipMisc();
        // Anything but '<' here, plain text or an empty file, means there is no element to start
        // from.
        if (m_pos >= m_s.size() || m_s[m_pos] != '<') return Fail(result, "no root element");
        XmlElement root;
        if (!Element(root, 0)) return Fail(result, m_error);
        SkipMisc();
        if (m_pos < m_s.size()) {
            // A '<' followed by a name start is another element, as in "<a/><b/>"; other leftovers
            // are reported as text.
            if (m_s[m_pos] == '<' && m_pos + 1 < m_s.size() && IsNameStart(m_s[m_pos + 1]))
                return Fail(result, "a second root element after <" + root.name + ">");
            return Fail(result, "text after the root element");
        }
        // The root is set only once the whole text has passed, so a failed result never carries a
        // partial tree.
        result.root = std::move(root);
        return result;
    }

private:
    static bool IsNameStart(char c) {
        // Every byte from 0x80 up counts as a letter, which lets UTF-8 names through without
        // decoding them. The cast keeps isalpha defined for such bytes.
        return std::isalpha(static_cast<unsigned char>(c)) || c == '_' || c == ':' ||
               static_cast<unsigned char>(c) >= 0x80;
    }
    static bool IsNameChar(char c) {
        return IsNameStart(c) || std::isdigit(static_cast<unsigned char>(c)) || c == '-' ||
               c == '.';
    }
    // Lines counted onwards from the last question (positions mostly grow).
    int Line() {
        const std::size_t to = std::min(m_pos, m_s.size());
        if (to < m_linePos) {
            m_linePos = 0;
            m_line = 1;
        }
        // Adds one for each newline before the position, so each stretch of text is counted once
        // however many elements ask for their line.
        for (; m_linePos < to; ++m_linePos) m_line += m_s[m_linePos] == '\n';
        return m_line;
    }
    // The line is where reading stopped, not where the fault began: an element left open is
    // reported at the end of the text.
    XmlResult& Fail(XmlResult& r, const std::string& what) {
        r.error = std::string(m_source) + ":" + std::to_string(Line()) + ": " + what;
        return r;
    }
    bool Error(std::string what) {
        // The first message wins. Returning false lets a caller write "return Error(...)" and fail
        // in one step.
        if (m_error.empty()) m_error = std::move(what);
        return false;
    }
    bool StartsWith(std::string_view p) const { return m_s.substr(m_pos, p.size()) == p; }
    void SkipSpace() {
        while (m_pos < m_s.size() && std::isspace(static_cast<unsigned char>(m_s[m_pos]))) ++m_pos;
    }
    // Leaves the position alone when the end mark is not found, so the caller decides what that
    // means.
    bool SkipPast(std::string_view end) {
        const std::size_t at = m_s.find(end, m_pos);
        if (at == std::string_view::npos) return false;
        m_pos = at + end.size();
        return true;
    }
    // Whitespace, comments, the declaration, processing instructions and a doctype.
    void SkipMisc() {
        for (;;) {
            SkipSpace();
            if (StartsWith("<!--")) {
                // Going to the end makes the next round match nothing and return, so an unclosed
                // comment can't loop forever.
                if (!SkipPast("-->")) m_pos = m_s.size();
            } else if (StartsWith("<?") || StartsWith("<!DOCTYPE")) {
                if (!SkipPast(">")) m_pos = m_s.size();
            } else {
                return;
            }
        }
    }
    bool Name(std::string& out) {
        const std::size_t start = m_pos;
        if (m_pos >= m_s.size() || !IsNameStart(m_s[m_pos])) return Error("a name was expected");
        while (m_pos < m_s.size() && IsNameChar(m_s[m_pos])) ++m_pos;
        out.assign(m_s.substr(start, m_pos - start));
        return true;
    }
    // Character data up to `stop`, with escapes decoded.
    bool Chars(std::string& out, char stop) {
        while (m_pos < m_s.size() && m_s[m_pos] != stop) {
            const char c = m_s[m_pos];
            // Only attribute values stop at a quote; element text stops at '<' itself and never
            // gets here.
            if (stop != '<' && c == '<') return Error("'<' inside an attribute value");
            if (c != '&') {
                out += c;
                ++m_pos;
                continue;
            }
            const std::size_t semi = m_s.find(';', m_pos);
            // The limit keeps a stray '&' from pairing with a semicolon far away. The longest
            // character reference in plain form, &#x10FFFF;, has its semicolon 9 places after the
            // '&'.
            if (semi == std::string_view::npos || semi - m_pos > 12)
                return Error("an unterminated escape ('&' without ';')");
            const std::string_view ref = m_s.substr(m_pos + 1, semi - m_pos - 1);
            if (ref == "lt") out += '<';
            else if (ref == "gt") out += '>';
            else if (ref == "amp") out += '&';
            else if (ref == "quot") out += '"';
            else if (ref == "apos") out += '\'';
            else if (ref.size() > 1 && ref[0] == '#') {
                const bool hex = ref[1] == 'x';
                std::uint32_t cp = 0;
                const std::string_view digits = ref.substr(hex ? 2 : 1);
                if (digits.empty()) return Error("an empty character reference");
                for (char d : digits) {
                    // A letter is a digit only in hex: 'F' gives 'f' - 'a' + 10 = 15, while in a
                    // decimal reference it gives -1 and fails.
                    const int v = std::isdigit(static_cast<unsigned char>(d)) ? d - '0'
                                  : hex && std::isxdigit(static_cast<unsigned char>(d))
                                      ? (std::tolower(d) - 'a' + 10)
                                      : -1;
                    if (v < 0) return Error("a bad character reference");
                    cp = cp * (hex ? 16 : 10) + static_cast<std::uint32_t>(v);
                    // Checked after each digit, so the value can't overflow before it is refused.
                    // &#x41; goes 4, then 4 * 16 + 1 = 65, the letter A.
                    if (cp > 0x10FFFF) return Error("a character reference out of range");
                }
                AppendUtf8(out, cp);
            } else {
                return Error("an unknown escape &" + std::string(ref) + ";");
            }
            m_pos = semi + 1;
        }
        return true;
    }
    // Expects the position on the '<' and leaves it just after the element's end, the "/>" or the
    // closing tag's '>'.
    bool Element(XmlElement& e, int depth) {
        e.line = Line();
        ++m_pos;  // '<'
        if (!Name(e.name)) return false;
        for (;;) {
            SkipSpace();
            if (m_pos >= m_s.size()) return Error("<" + e.name + "> is not closed");
            if (StartsWith("/>")) {
                m_pos += 2;
                return true;
            }
            if (m_s[m_pos] == '>') {
                ++m_pos;
                break;
            }
            std::string key, value;
            if (!Name(key)) return false;
            SkipSpace();
            if (m_pos >= m_s.size() || m_s[m_pos] != '=')
                return Error("attribute \"" + key + "\" has no value");
            ++m_pos;
            SkipSpace();
            if (m_pos >= m_s.size() || (m_s[m_pos] != '"' && m_s[m_pos] != '\''))
                return Error("attribute \"" + key + "\" value is not quoted");
            // The opening quote is remembered, so a value in double quotes may hold single ones
            // and the other way round.
            const char quote = m_s[m_pos++];
            if (!Chars(value, quote)) return false;
            if (m_pos >= m_s.size()) return Error("attribute \"" + key + "\" value is not closed");
            ++m_pos;
            // Looked up before the pair is added; afterwards the key would always find itself.
            if (e.Attribute(key))
                return Error("attribute \"" + key + "\" given twice in <" + e.name + ">");
            e.attributes.emplace_back(std::move(key), std::move(value));
        }
        for (;;) {
            // Text pieces are joined across children and comments: "a<b/>c" gives this element the
            // text "ac". Whitespace is kept as written.
            if (!Chars(e.text, '<')) return false;
            if (m_pos >= m_s.size()) return Error("<" + e.name + "> is not closed");
            if (StartsWith("<!--")) {
                if (!SkipPast("-->")) return Error("a comment is not closed");
            } else if (StartsWith("<![CDATA[")) {
                // Skips the 9 characters of the opening mark. The content is appended raw, so '&'
                // and '<' in it are not decoded or parsed.
                const std::size_t start = m_pos + 9;
                const std::size_t end = m_s.find("]]>", start);
                if (end == std::string_view::npos) return Error("a CDATA section is not closed");
                e.text.append(m_s.substr(start, end - start));
                m_pos = end + 3;
            } else if (StartsWith("<?")) {
                if (!SkipPast("?>")) return Error("a processing instruction is not closed");
            } else if (StartsWith("</")) {
                m_pos += 2;
                std::string closing;
                if (!Name(closing)) return false;
                if (closing != e.name)
                    return Error("</" + closing + "> closes <" + e.name + ">");
                SkipSpace();
                if (m_pos >= m_s.size() || m_s[m_pos] != '>')
                    return Error("</" + closing + " is not closed");
                ++m_pos;
                return true;
            } else {
                // Each level is one more recursive call, so the limit bounds the stack use. The
                // root has depth 0, and an element at depth 64 may hold text but no child.
                if (depth >= kMaxDepth)
                    return Error("elements nested deeper than " + std::to_string(kMaxDepth) +
                                 " levels");
                XmlElement child;
                if (!Element(child, depth + 1)) return false;
                e.children.push_back(std::move(child));
            }
        }
    }

    std::string_view m_s;
    std::string_view m_source;
    std::size_t m_pos = 0;
    std::size_t m_linePos = 0;
    int m_line = 1;
    std::string m_error;
};

}  // namespace

const std::string* XmlElement::Attribute(std::string_view attributeName) const {
    for (const auto& [key, value] : attributes) {
        if (key == attributeName) return &value;
    }
    // Null means the attribute is absent; one given as "" returns a pointer to an empty string.
    // The pointer goes into this element's list and lasts only as long as that entry.
    return nullptr;
}

XmlResult ParseXml(std::string_view text, std::string_view sourceName) {
    // Names, values and text are copied out of the views, so the result does not depend on the
    // text afterwards.
    return SubsetParser(text, sourceName).Parse();
}

XmlResult LoadXml(std::string_view relativePath) {
    const auto path = Resources::PathOf(relativePath);
    // A refused path and an unreadable file get different messages, and only the second can name
    // the resolved path.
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
