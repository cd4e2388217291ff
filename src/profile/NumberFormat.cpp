// Digit grouping by interface language, after the usual conventions of each (the Unicode common
// locale data): Latin digits throughout, as everywhere else in the game's texts.
#include "profile/NumberFormat.h"

#include "profile/LocalizationManager.h"

#include <cstdint>

namespace Orvane::Localization {

namespace {

constexpr DigitGrouping kComma{",", 1};
constexpr std::string_view kNarrowNoBreakSpace = "\u202F";
constexpr std::string_view kNoBreakSpace = "\u00A0";

struct LanguageGrouping {
    std::string_view code;
    DigitGrouping grouping;
};

constexpr LanguageGrouping kGroupings[] = {
    {"EN", kComma},
    {"FR", {kNarrowNoBreakSpace, 1}},
    {"DE", {".", 1}},
    {"ES", {".", 2}},
    {"PT", {".", 1}},
    {"RU", {kNoBreakSpace, 1}},
    {"AR", kComma},  // Arabic written with Latin digits groups them with a comma
    {"JA", kComma},
    {"ZH", kComma},
};

}  // namespace

DigitGrouping GroupingFor(std::string_view languageCode) {
    for (const LanguageGrouping& entry : kGroupings)
        if (entry.code == languageCode) return entry.grouping;
    return kComma;
}

std::string FormatWholeNumber(long long value, const DigitGrouping& grouping) {
    // The magnitude in unsigned arithmetic: the lowest value has no positive counterpart.
    std::uint64_t magnitude = value < 0 ? 0 - static_cast<std::uint64_t>(value)
                                        : static_cast<std::uint64_t>(value);
    const std::string digits = std::to_string(magnitude);
    const std::size_t n = digits.size();
    const bool grouped = n >= static_cast<std::size_t>(3 + grouping.minimumGroupingDigits);
    std::string out = value < 0 ? "-" : "";
    for (std::size_t i = 0; i < n; ++i) {
        out.push_back(digits[i]);
        const std::size_t left = n - 1 - i;
        if (grouped && left > 0 && left % 3 == 0) out.append(grouping.separator);
    }
    return out;
}

std::string FormatWholeNumber(long long value) {
    const LocalizationManager* manager = LocalizationManager::InstanceIfExists();
    const bool chosen = manager && manager->currentLanaguage;
    return FormatWholeNumber(
        value, chosen ? GroupingFor(manager->currentLanaguage->languageCode) : kComma);
}

}  // namespace Orvane::Localization
