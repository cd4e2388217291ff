#include "platform/TextBreaks.h"

#include "platform/Utf8.h"

#include <algorithm>

namespace engine {

namespace {

// Ideographs and kana may break anywhere; Hangul breaks at spaces like Latin.
bool BreaksAnywhere(char32_t c) {
    const std::string_view s = ScriptTagOf(c);
    return s == "Hani" || s == "Hira" || s == "Kana" || (c >= 0x3000 && c <= 0x303F) ||
           (c >= 0xFF00 && c <= 0xFFEF);
}

// Line-breaking rules of Japanese and Chinese: closing marks, small kana and the prolonged-sound
// mark never begin a line, opening brackets never end one.
bool NeverStartsLine(char32_t c) {
    static constexpr std::u32string_view kClosing =
        U"、。，．・：；？！ー」』）】〕〉》〙〗〟｝］｠ヽヾゝゞ々…‥"
        U"ぁぃぅぇぉっゃゅょゎゕゖァィゥェォッャュョヮヵヶ"
        U",.:;!?)]}%";
    return kClosing.find(c) != std::u32string_view::npos;
}

bool NeverEndsLine(char32_t c) {
    static constexpr std::u32string_view kOpening = U"「『（【〔〈《〘〖〝｛［｟([{";
    return kOpening.find(c) != std::u32string_view::npos;
}

}  // namespace

// The no-break spaces (U+00A0, U+202F) are not among them: they hold digit groups and French
// punctuation to their neighbours, so a line never breaks there.
bool IsTextSpace(char32_t c) { return c == ' ' || c == '\t' || c == 0x3000; }

// Marks and joiners stay in the face of the character they attach to.
bool IsAttachingMark(char32_t c) {
    return (c >= 0x0300 && c <= 0x036F) || (c >= 0x0610 && c <= 0x061A) ||
           (c >= 0x064B && c <= 0x065F) || c == 0x0670 || (c >= 0x06D6 && c <= 0x06ED) ||
           (c >= 0x0900 && c <= 0x0903) || (c >= 0x093A && c <= 0x094F) ||
           (c >= 0x0951 && c <= 0x0957) || (c >= 0x0962 && c <= 0x0963) || c == 0x200C ||
           c == 0x200D || (c >= 0xFE00 && c <= 0xFE0F);
}

// ISO 15924 tag of a character's script; "Zyyy" for characters shared by all scripts.
const char* ScriptTagOf(char32_t c) {
    if (c < 0x80) return ((c | 0x20) >= 'a' && (c | 0x20) <= 'z') ? "Latn" : "Zyyy";
    if (c >= 0x00C0 && c <= 0x024F) return c == 0xD7 || c == 0xF7 ? "Zyyy" : "Latn";
    if (c >= 0x1E00 && c <= 0x1EFF) return "Latn";
    if (c >= 0x0370 && c <= 0x03FF) return "Grek";
    if (c >= 0x1F00 && c <= 0x1FFF) return "Grek";
    if (c >= 0x0400 && c <= 0x052F) return "Cyrl";
    if ((c >= 0x0600 && c <= 0x06FF) || (c >= 0x0750 && c <= 0x077F) ||
        (c >= 0x08A0 && c <= 0x08FF) || (c >= 0xFB50 && c <= 0xFDFF) ||
        (c >= 0xFE70 && c <= 0xFEFF))
        return "Arab";
    if ((c >= 0x0900 && c <= 0x097F) || (c >= 0xA8E0 && c <= 0xA8FF)) return "Deva";
    if (c >= 0x3040 && c <= 0x309F) return "Hira";
    if ((c >= 0x30A0 && c <= 0x30FF) || (c >= 0x31F0 && c <= 0x31FF)) return "Kana";
    if ((c >= 0xAC00 && c <= 0xD7AF) || (c >= 0x1100 && c <= 0x11FF) ||
        (c >= 0x3130 && c <= 0x318F))
        return "Hang";
    if ((c >= 0x4E00 && c <= 0x9FFF) || (c >= 0x3400 && c <= 0x4DBF) ||
        (c >= 0xF900 && c <= 0xFAFF) || (c >= 0x20000 && c <= 0x2FFFF))
        return "Hani";
    return "Zyyy";
}

std::vector<int> LineStarts(std::u32string_view text) {
    std::vector<int> starts;
    const int n = static_cast<int>(text.size());
    for (int i = 1; i < n; ++i) {
        if (IsTextSpace(text[i - 1]) && !IsTextSpace(text[i]))
            starts.push_back(i);
        else if (!IsTextSpace(text[i]) && !IsAttachingMark(text[i]) &&
                 (BreaksAnywhere(text[i]) || BreaksAnywhere(text[i - 1])) &&
                 !NeverStartsLine(text[i]) && !NeverEndsLine(text[i - 1]))
            starts.push_back(i);
    }
    return starts;
}

std::string MarkLineStarts(std::string_view utf8, char mark) {
    std::string out;
    out.reserve(utf8.size() + utf8.size() / 2);
    std::size_t from = 0;
    while (from <= utf8.size()) {
        const std::size_t end = std::min(utf8.find('\n', from), utf8.size());
        const std::u32string paragraph = DecodeUtf8(utf8.substr(from, end - from));
        std::size_t at = 0;
        for (const int start : LineStarts(paragraph)) {
            out += EncodeUtf8(std::u32string_view(paragraph).substr(at, start - at));
            out += mark;
            at = start;
        }
        out += EncodeUtf8(std::u32string_view(paragraph).substr(at));
        if (end == utf8.size()) break;
        out += '\n';
        from = end + 1;
    }
    return out;
}

}  // namespace engine
