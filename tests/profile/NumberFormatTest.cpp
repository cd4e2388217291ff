// Whole numbers in each interface language's digit grouping.
#include "profile/NumberFormat.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>

namespace {

using namespace Orvane::Localization;

// Named because on screen neither character can be told from an ordinary space. This narrow
// no-break space separates French groups, the full-width one below Russian groups.
const std::string kNarrow = "\u202F";
const std::string kNoBreak = "\u00A0";

TEST(NumberFormat, EachLanguageGroupsDigitsItsOwnWay) {
    struct Case {
        const char* code;
        long long value;
        std::string shown;
    };
    // Groups of three are counted from the right, and the sign stays outside them: -1250 gives
    // "-1,250", not "-,125,0". LLONG_MIN is included because its positive counterpart does not fit
    // in a long long, so simply negating the value would overflow.
    const Case cases[] = {
        {"EN", 63600, "63,600"},
        {"EN", 999, "999"},
        {"EN", 1000, "1,000"},
        {"EN", 1234567, "1,234,567"},
        {"EN", -1250, "-1,250"},
        {"EN", 0, "0"},
        {"FR", 63600, "63" + kNarrow + "600"},
        {"FR", 1250, "1" + kNarrow + "250"},
        {"DE", 63600, "63.600"},
        {"PT", 1250, "1.250"},
        // Spanish leaves a four-digit number whole.
        {"ES", 6300, "6300"},
        {"ES", 63600, "63.600"},
        {"ES", 1234567, "1.234.567"},
        {"RU", 63600, "63" + kNoBreak + "600"},
        {"AR", 63600, "63,600"},
        {"JA", 63600, "63,600"},
        {"ZH", 63600, "63,600"},
        {"XX", 63600, "63,600"},  // unknown code: English grouping
        {"EN", LLONG_MIN, "-9,223,372,036,854,775,808"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FormatWholeNumber(c.value, GroupingFor(c.code)), c.shown) << c.code << " " << c.value;
}

}  // namespace
