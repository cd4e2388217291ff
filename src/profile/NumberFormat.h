// Whole numbers as each interface language writes them: digits in groups of three with the
// language's own separator ("63,600", "63 600" with a narrow no-break space, "63.600").
#pragma once

#include <string>
#include <string_view>

namespace Orvane::Localization {

struct DigitGrouping {
    std::string_view separator;  // UTF-8
    int minimumGroupingDigits;   // 2: a four-digit number stays whole ("6300", "63.600")
};

// The grouping of a language by its code ("EN", "FR" ...); English's for an unknown code.
DigitGrouping GroupingFor(std::string_view languageCode);
std::string FormatWholeNumber(long long value, const DigitGrouping& grouping);
// In the current interface language (English before one is chosen).
std::string FormatWholeNumber(long long value);

}  // namespace Orvane::Localization
