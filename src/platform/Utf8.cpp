/*
 * Converts between UTF-8 bytes and code points. Decoding reads a lead byte for the sequence
 * length, gathers the continuation bytes, then rejects what UTF-8 forbids; it never fails, but
 * puts a replacement character in place of bad input. Encoding appends one code point at a time
 * and checks nothing, so malformed bytes do not survive a round trip.
 */
#include "platform/Utf8.h"

namespace engine {

namespace {
constexpr char32_t kReplacement = 0xFFFD;
}  // namespace

std::u32string DecodeUtf8(std::string_view in) {
    std::u32string out;
    // Enough for any input, as each code point added uses up at least one byte.
    out.reserve(in.size());
    std::size_t i = 0;
    while (i < in.size()) {
        const auto b0 = static_cast<unsigned char>(in[i]);
        int len = b0 < 0x80         ? 1
                  : (b0 >> 5) == 6  ? 2
                  : (b0 >> 4) == 14 ? 3
                  : (b0 >> 3) == 30 ? 4
                                    : 0;
        // Covers a stray continuation byte, an invalid lead byte and a sequence cut off by the end
        // of the input.
        if (len == 0 || i + len > in.size()) {
            out.push_back(kReplacement);
            ++i;
            continue;
        }
        char32_t c = len == 1 ? b0 : len == 2 ? (b0 & 0x1F) : len == 3 ? (b0 & 0x0F) : (b0 & 0x07);
        bool ok = true;
        for (int k = 1; k < len; ++k) {
            const auto b = static_cast<unsigned char>(in[i + k]);
            if ((b >> 6) != 2) {
                ok = false;
                break;
            }
            // Each continuation byte adds six bits: E2 82 AC goes 0x2, 0x82, 0x20AC.
            c = (c << 6) | (b & 0x3F);
        }
        // A value that fits a shorter form is refused: C0 80 would decode to 0.
        const bool overlong =
            (len == 2 && c < 0x80) || (len == 3 && c < 0x800) || (len == 4 && c < 0x10000);
        if (!ok || overlong || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) {
            out.push_back(kReplacement);
            // Skips one byte only, so a valid character right after a broken lead byte is still
            // read. C0 80 therefore gives two replacement characters.
            ++i;
            continue;
        }
        out.push_back(c);
        i += len;
    }
    return out;
}

// Picks the shortest form: U+00E9 becomes C3 A9. The caller must pass at most 0x10FFFF; surrogates
// are encoded as they come.
void AppendUtf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out.push_back(static_cast<char>(c));
    } else if (c < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (c >> 6)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else if (c < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (c >> 12)));
        out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (c >> 18)));
        out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    }
}

std::string EncodeUtf8(std::u32string_view text) {
    std::string out;
    out.reserve(text.size());
    for (char32_t c : text) AppendUtf8(out, c);
    return out;
}

}  // namespace engine
