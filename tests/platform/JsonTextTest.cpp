// Bounded JSON parsing: nesting, number ranges, and printing text that is not UTF-8.
#include "platform/JsonText.h"
#include "platform/Resources.h"
#include "platform/SettingsRecord.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>

namespace {

using engine::JsonToInteger;
using engine::ParseJsonText;

TEST(JsonText, RefusesNestingBeyondTheLimitWithItsPosition) {
    // Nesting of exactly kMaxJsonDepth is still accepted; the refusal starts one level further.
    const std::string ok = std::string(engine::kMaxJsonDepth, '[') + std::string(engine::kMaxJsonDepth, ']');
    EXPECT_TRUE(ParseJsonText(ok));
    const std::string deep = R"({"a": )" + std::string(200000, '[') + std::string(200000, ']') + "}";
    const auto r = ParseJsonText(deep);
    ASSERT_FALSE(r);
    EXPECT_NE(r.reason.find("nested deeper"), std::string::npos);
    // The text before the first bracket is 6 bytes long and its object already takes one level. So
    // kMaxJsonDepth - 1 brackets still fit, and the reported byte is the zero-based offset of the
    // next one.
    EXPECT_EQ(r.byte, 6u + engine::kMaxJsonDepth - 1);
    // Brackets inside strings (escaped quotes included) are text, not nesting.
    EXPECT_TRUE(ParseJsonText(R"(["\"[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[["])"));
}

TEST(JsonText, NumbersBeyondADoubleAreAnErrorNotAnAbort) {
    // A double ends near 1.8e308. The bad number stands alone, in an array and in an object, so
    // the error must also come back out of nested values.
    for (const char* text : {"1e400", "[-1e400]", R"({"x": 1E+999})"}) {
        SCOPED_TRACE(text);
        const auto r = ParseJsonText(text);
        EXPECT_FALSE(r);
        EXPECT_NE(r.reason.find("overflow"), std::string::npos) << r.reason;
    }
    // The settings path names the file instead of stopping the program.
    const auto settings = engine::Resources::ParseJson(R"({"blockScore": 1e400})", "GamePlaySettings.json");
    EXPECT_FALSE(settings);
    EXPECT_NE(settings.error.find("GamePlaySettings.json:1:"), std::string::npos) << settings.error;
}

TEST(JsonText, IntegersConvertOnlyWithinTheTargetRange) {
    struct Case {
        const char* text;
        std::optional<int> asInt;
        std::optional<std::int64_t> asInt64;
    } cases[] = {
        {"0", 0, 0},
        {"-2147483648", std::numeric_limits<int>::min(), -2147483648LL},
        {"2147483648", std::nullopt, 2147483648LL},
        {"9223372036854775807", std::nullopt, std::numeric_limits<std::int64_t>::max()},
        {"18446744073709551615", std::nullopt, std::nullopt},  // not -1
        {"2.5", std::nullopt, std::nullopt},
        {"\"7\"", std::nullopt, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        // Parsed by the library directly, so the test covers the conversion alone. 2147483648 is
        // one above the largest int: the int result is empty while the 64-bit one holds the value.
        const auto v = nlohmann::json::parse(c.text);
        EXPECT_EQ(JsonToInteger<int>(v), c.asInt);
        EXPECT_EQ(JsonToInteger<std::int64_t>(v), c.asInt64);
    }
}

TEST(JsonText, PrintsInvalidUtf8WithReplacementCharacters) {
    // The literal is split before "b" because b is a hex digit and would otherwise be read as part
    // of the \xfe escape. Each of the two bad bytes becomes its own U+FFFD, which is EF BF BD in
    // UTF-8.
    const nlohmann::json v = std::string("a\xff\xfe" "b");
    EXPECT_EQ(engine::DumpJson(v), "\"a\xEF\xBF\xBD\xEF\xBF\xBD" "b\"");
}

TEST(JsonText, ReadFieldRefusesNumbersOutsideTheFieldType) {
    // Both numbers parse: n is the largest unsigned 64-bit value and 1e300 fits a double. The
    // refusal therefore comes from ReadField, which throws instead of falling back to the default
    // it was given.
    const auto record = nlohmann::json::parse(R"({"n": 18446744073709551615, "f": 1e300, "ok": 3})");
    EXPECT_THROW(engine::ReadField<int>(record, "n", 0, "r.json"), engine::ContentError);
    EXPECT_THROW(engine::ReadField<float>(record, "f", 0.0f, "r.json"), engine::ContentError);
    EXPECT_EQ(engine::ReadField<int>(record, "ok", 0, "r.json"), 3);
}

}  // namespace
