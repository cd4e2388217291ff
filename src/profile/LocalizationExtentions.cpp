// Tagged texts into text elements, and the placeholder formatting.
#include "profile/LocalizationExtentions.h"

#include "platform/Text.h"
#include "profile/LocalizationManager.h"

namespace Orvane::Localization {

// Looks up a tag in the current language's table, fills its placeholders and writes the result
// into a text element. The lookup goes through TextWithTag, which turns a missing manager, a
// missing tag and an unloaded table alike into an empty string, so the element is then blanked
// rather than left alone. FormatText does no lookup and can be used on its own.
std::string LocalizationExtentions::TextWithTag(std::string_view tag) {
    LocalizationManager* manager = LocalizationManager::Instance();
    if (!manager) return {};
    return manager->GetTextWithTag(tag).value_or(std::string());
}

void LocalizationExtentions::SetTextWithTag(engine::Text* text, std::string_view tag) {
    if (!text) return;
    text->set_text(TextWithTag(tag));
}

// Empty values are dropped before numbering, so with value1 empty and value2 "7", "Level {0}"
// becomes "Level 7". With both empty FormatText is bypassed, and doubled braces stay doubled.
void LocalizationExtentions::SetFormattedTextWithTag(engine::Text* text, std::string_view tag,
                                                     const std::string& value1,
                                                     const std::string& value2) {
    if (!text) return;
    if (!value1.empty() && !value2.empty())
        SetFormattedText(text, tag, {value1, value2});
    else if (!value1.empty())
        SetFormattedText(text, tag, {value1});
    else if (!value2.empty())
        SetFormattedText(text, tag, {value2});
    else
        text->set_text(TextWithTag(tag));
}

void LocalizationExtentions::SetFormattedText(engine::Text* text, std::string_view tag,
                                              const std::vector<std::string>& args) {
    if (!text) return;
    text->set_text(FormatText(TextWithTag(tag), args));
}

std::string LocalizationExtentions::FormatText(std::string_view format,
                                               const std::vector<std::string>& args) {
    std::string out;
    out.reserve(format.size() + 16);
    for (std::size_t i = 0; i < format.size(); ++i) {
        const char c = format[i];
        if ((c == '{' || c == '}') && i + 1 < format.size() && format[i + 1] == c) {
            out += c;
            ++i;
            continue;
        }
        if (c == '{') {
            std::size_t j = i + 1;
            std::size_t index = 0;
            // Reads at most five digits, which keeps the index at 99999 or below. A sixth digit
            // then stands where the closing brace is expected, and the text is kept as written.
            while (j < format.size() && format[j] >= '0' && format[j] <= '9' && j - i < 6)
                index = index * 10 + static_cast<std::size_t>(format[j++] - '0');
            if (j > i + 1 && j < format.size() && format[j] == '}' && index < args.size()) {
                out += args[index];
                // Lands on the closing brace, which the loop's own step passes. The inserted
                // argument is not scanned again, so braces inside it stay literal.
                i = j;
                continue;
            }
        }
        out += c;
    }
    return out;
}

}  // namespace Orvane::Localization
