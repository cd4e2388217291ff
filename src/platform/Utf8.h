// UTF-8 to code points and back, for text layout that works on whole characters.
#pragma once

#include <string>
#include <string_view>

namespace engine {

// UTF-8 to code points; malformed bytes become U+FFFD.
std::u32string DecodeUtf8(std::string_view utf8);
std::string EncodeUtf8(std::u32string_view text);
// One code point's UTF-8 bytes on the end of `out`.
void AppendUtf8(std::string& out, char32_t c);

}  // namespace engine
