// Parsing and printing JSON that comes from outside the program (settings records, saved games,
// script values) with bounds on nesting and numbers, and printing that never throws.
#pragma once

#include <nlohmann/json.hpp>

#include <cstddef>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>

namespace engine {

// Deeper documents are refused before parsing: copying, comparing, printing and freeing a JSON
// value all walk it recursively, so one nested text could overflow the stack. Every record the
// game reads is far shallower than this.
inline constexpr int kMaxJsonDepth = 64;

struct JsonParseResult {
    std::optional<nlohmann::json> value;
    std::string reason;     // why the text was refused, without position
    std::size_t byte = 0;   // 0-based offset of the offending byte (0 when not known)
    explicit operator bool() const { return value.has_value(); }
};

// Parses `text` strictly (one JSON value, no trailing text). Never throws: malformed text, a
// nesting deeper than kMaxJsonDepth and numbers beyond the range of a double are all refused
// with a reason.
JsonParseResult ParseJsonText(std::string_view text);

// The nesting depth of a JSON text (brackets outside strings), counted without parsing; stops
// counting once it passes `limit` and reports the offset where it did.
int JsonTextDepth(std::string_view text, int limit, std::size_t* exceededAt = nullptr);

// Compact JSON text; invalid UTF-8 in strings is replaced by U+FFFD instead of throwing.
std::string DumpJson(const nlohmann::json& value);

// A JSON number as an integer of type I, or nullopt when it is not a whole number within I's
// range (unsigned values above INT64_MAX included, which a plain get<int64_t>() would wrap).
template <class I>
std::optional<I> JsonToInteger(const nlohmann::json& v) {
    static_assert(std::is_integral_v<I>);
    if (v.is_number_unsigned()) {
        const auto u = v.get<std::uint64_t>();
        if (u > static_cast<std::uint64_t>(std::numeric_limits<I>::max())) return std::nullopt;
        return static_cast<I>(u);
    }
    if (v.is_number_integer()) {
        const auto i = v.get<std::int64_t>();
        if constexpr (std::is_signed_v<I>) {
            if (i < static_cast<std::int64_t>(std::numeric_limits<I>::min()) ||
                i > static_cast<std::int64_t>(std::numeric_limits<I>::max()))
                return std::nullopt;
        } else {
            if (i < 0 || static_cast<std::uint64_t>(i) > std::numeric_limits<I>::max())
                return std::nullopt;
        }
        return static_cast<I>(i);
    }
    return std::nullopt;
}

}  // namespace engine
