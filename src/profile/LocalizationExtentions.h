// Putting tagged texts of the current language into text elements, with {0} / {1} placeholders.
#pragma once

#include <fmt/format.h>

#include <string>
#include <string_view>
#include <vector>

namespace engine {
class Text;
}

namespace Orvane::Localization {

class LocalizationExtentions {
public:
    // text = the tagged text (empty when the tag is missing).
    static void SetTextWithTag(engine::Text* text, std::string_view tag);
    // Both values: {0} = value1, {1} = value2; one value: {0} = that value; none: the tagged text
    // as it stands.
    static void SetFormattedTextWithTag(engine::Text* text, std::string_view tag,
                                        const std::string& value1, const std::string& value2);
    // {0} = the value in its text form.
    template <class T>
    static void SetFormattedTextWithTag(engine::Text* text, std::string_view tag, const T& value1) {
        SetFormattedText(text, tag, {fmt::format("{}", value1)});
    }

    // The tagged text, empty when missing.
    static std::string TextWithTag(std::string_view tag);
    // Composite formatting: "{N}" is replaced by args[N], "{{" and "}}" are literal braces;
    // anything else (an index without an argument, a format spec) is kept as written.
    static std::string FormatText(std::string_view format, const std::vector<std::string>& args);

private:
    static void SetFormattedText(engine::Text* text, std::string_view tag,
                                 const std::vector<std::string>& args);
};

}  // namespace Orvane::Localization
