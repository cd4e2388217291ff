// Bounded JSON parsing and non-throwing printing.
#include "platform/JsonText.h"

namespace engine {

int JsonTextDepth(std::string_view text, int limit, std::size_t* exceededAt) {
    int depth = 0;
    int deepest = 0;
    bool inString = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inString) {
            if (c == '\\')
                ++i;  // the escaped character cannot end the string
            else if (c == '"')
                inString = false;
            continue;
        }
        if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            if (++depth > deepest) deepest = depth;
            if (depth > limit) {
                if (exceededAt) *exceededAt = i;
                return depth;
            }
        } else if (c == ']' || c == '}') {
            if (depth > 0) --depth;
        }
    }
    return deepest;
}

JsonParseResult ParseJsonText(std::string_view text) {
    JsonParseResult result;
    std::size_t at = 0;
    if (JsonTextDepth(text, kMaxJsonDepth, &at) > kMaxJsonDepth) {
        result.reason = "nested deeper than " + std::to_string(kMaxJsonDepth) + " levels";
        result.byte = at;
        return result;
    }
    try {
        result.value = nlohmann::json::parse(text.begin(), text.end());
    } catch (const nlohmann::json::parse_error& e) {
        // e.byte is 1-based and points at the byte that broke the parse.
        const std::string what = e.what();
        const std::size_t colon = what.find(": ");
        result.reason = colon == std::string::npos ? what : what.substr(colon + 2);
        result.byte = e.byte > 0 ? e.byte - 1 : 0;
    } catch (const nlohmann::json::exception& e) {
        // A number beyond the range of a double ("1e400") is reported as out_of_range.
        const std::string what = e.what();
        const std::size_t bracket = what.find("] ");
        result.reason = bracket == std::string::npos ? what : what.substr(bracket + 2);
    }
    return result;
}

std::string DumpJson(const nlohmann::json& value) {
    return value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

}  // namespace engine
