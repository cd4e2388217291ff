// Device helpers and the recording device: mail URLs, locale names, ticks and recorded calls.
#include "platform/DateTime.h"
#include "platform/Device.h"

#include <gtest/gtest.h>

namespace {

// Checks the platform helpers against exact values: dates to and from ticks, mail links, language
// names for locales, and the recording device. The conversions are driven by tables or literal
// strings and share no state. The recording device tests make calls, either through
// Device::Current or on the object itself, and then read its log, its clock and its dropped-call
// counter.
TEST(DateTimeTest, TicksMatchTheStoredConvention) {
    struct Case {
        engine::DateTime t;
        // A tick is 100 nanoseconds counted from the start of year 1, so a second is 10,000,000
        // ticks and the 30.25 seconds of the leap-day case contribute 302,500,000.
        std::int64_t ticks;
        // Days of the week run from 0 for Sunday to 6, while days of the year start at 1, so the
        // last day of the leap year 2000 is 366.
        int dayOfWeek, dayOfYear;
    };
    const Case cases[] = {
        {{1, 1, 1}, 0, 1, 1},                                                // a Monday
        {{1970, 1, 1}, 621'355'968'000'000'000LL, 4, 1},                     // Thursday
        {{2024, 1, 1}, 638'396'640'000'000'000LL, 1, 1},                     // Monday
        {{2024, 2, 29, 13, 45, 30, 250}, 638'448'111'302'500'000LL, 4, 60},  // leap day
        {{2000, 12, 31, 23, 59, 59, 999}, 631'139'039'999'990'000LL, 0, 366},
        {{9999, 12, 31, 23, 59, 59, 999}, engine::kMaxTicks - 9'999, 5, 365},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.t.year) + "-" + std::to_string(c.t.month) + "-" +
                     std::to_string(c.t.day));
        EXPECT_EQ(c.t.Ticks(), c.ticks);
        // The way back also fills in both day numbers, which the input leaves unset. The last case
        // is 9,999 ticks short of kMaxTicks because a millisecond spans 10,000 ticks and the
        // fields go no finer.
        const engine::DateTime back = engine::DateTime::FromTicks(c.ticks);
        EXPECT_EQ(back.year, c.t.year);
        EXPECT_EQ(back.month, c.t.month);
        EXPECT_EQ(back.day, c.t.day);
        EXPECT_EQ(back.hour, c.t.hour);
        EXPECT_EQ(back.minute, c.t.minute);
        EXPECT_EQ(back.second, c.t.second);
        EXPECT_EQ(back.millisecond, c.t.millisecond);
        EXPECT_EQ(back.dayOfWeek, c.dayOfWeek);
        EXPECT_EQ(back.dayOfYear, c.dayOfYear);
    }
}

TEST(DateTimeTest, OutOfRangeInputIsClampedNotUndefined) {
    // The inner parentheses keep the commas in the braces from splitting the macro's arguments. A
    // day past the end of its month becomes the last day, so 31 April is the 30th and not 1 May.
    EXPECT_EQ((engine::DateTime{2023, 4, 31}.Ticks()), (engine::DateTime{2023, 4, 30}.Ticks()));
    EXPECT_EQ((engine::DateTime{2023, 2, 29}.Ticks()), (engine::DateTime{2023, 2, 28}.Ticks()));
    EXPECT_EQ((engine::DateTime{2023, 13, 1}.Ticks()), (engine::DateTime{2023, 12, 1}.Ticks()));
    EXPECT_EQ(engine::DateTime::FromTicks(-5).year, 1);
    EXPECT_EQ(engine::DateTime::FromTicks(INT64_MAX).year, 9999);
}

TEST(DeviceTest, MailtoEscapesEveryPart) {
    // The at sign of the address is kept, a space becomes %20 rather than a plus, and ü is escaped
    // byte by byte in UTF-8 as %C3%BC.
    const std::string url =
        engine::Device::MailtoUrl("support+games@orvane.example", "Hello Orvane 1.2 & more?",
                                  "\r\nDevice:Pixel 7\r\nSystem:1.2\r\n#50% ü");
    EXPECT_EQ(url,
              "mailto:support%2Bgames@orvane.example"
              "?subject=Hello%20Orvane%201.2%20%26%20more%3F"
              "&body=%0D%0ADevice%3APixel%207%0D%0ASystem%3A1.2%0D%0A%2350%25%20%C3%BC");
    // Nothing in a part can start another parameter or a fragment.
    const std::string tricky = engine::Device::MailtoUrl("a@b.c?cc=x@y.z", "s&body=evil", "b#f");
    EXPECT_EQ(tricky, "mailto:a@b.c%3Fcc%3Dx@y.z?subject=s%26body%3Devil&body=b%23f");
}

TEST(DeviceTest, LocaleNamesTheGameLanguage) {
    // Underscore and hyphen both separate the parts, letter case does not matter, and an encoding
    // or modifier suffix is ignored. Chinese needs more than the language code: CN gives the
    // simplified name, Hant or HK the traditional one.
    const std::pair<const char*, const char*> cases[] = {
        {"en_US.UTF-8", "English"},
        {"fr_FR", "French"},
        {"de-DE", "German"},
        {"pt_BR.utf8", "Portuguese"},
        {"zh_CN", "ChineseSimplified"},
        {"zh-Hant-TW", "ChineseTraditional"},
        {"zh_HK", "ChineseTraditional"},
        {"nb_NO", "Norwegian"},
        {"C", "English"},
        {"POSIX", "English"},
        {"", "Unknown"},
        {"xx_YY", "Unknown"},
        {"ES", "Spanish"},
        {"sr_RS@latin", "SerboCroatian"},
    };
    for (const auto& [locale, name] : cases) {
        SCOPED_TRACE(locale);
        EXPECT_EQ(engine::Device::LanguageNameFromLocale(locale), name);
    }
}

TEST(DeviceTest, RecordingDeviceRecordsCallsAndSettableState) {
    engine::RecordingDevice device;
    engine::Device::SetCurrent(&device);
    engine::Device& current = engine::Device::Current();
    current.Vibrate(20, 400);
    current.VibrateWaveform({0, 10, 20}, {0, 80, 0}, -1);
    current.OpenMail("a@b.c", "Hi", "x y");
    current.ShareText("subject", "text", "Share your high score");
    current.MoveToBackground();

    ASSERT_EQ(device.calls.size(), 5u);
    EXPECT_EQ(device.calls[0].amplitudes, std::vector<int>{255}) << "amplitude clamped";
    EXPECT_EQ(device.calls[1].repeat, -1);
    const auto mails = device.CallsOf("mail");
    ASSERT_EQ(mails.size(), 1u);
    EXPECT_EQ(mails[0].args.back(), "mailto:a@b.c?subject=Hi&body=x%20y");
    EXPECT_EQ(device.CallsOf("share")[0].args[2], "Share your high score");

    device.language = "French";
    device.nowTicks = engine::DateTime{2024, 3, 10, 23, 59, 30}.Ticks();
    // 23:59:30 plus 45 seconds is 00:00:15 on the next day, so the carry has to reach the date.
    device.AdvanceSeconds(45);
    const engine::DateTime now = current.Now();
    EXPECT_EQ(current.Language(), "French");
    EXPECT_EQ(now.day, 11);
    EXPECT_EQ(now.minute, 0);
    EXPECT_EQ(now.second, 15);
    EXPECT_EQ(current.NowTicks(), device.nowTicks);

    // The device is a local variable, so it must be unset before the test returns; Current then
    // falls back to another device.
    engine::Device::SetCurrent(nullptr);
    EXPECT_NE(&engine::Device::Current(), &device);
}

// A run without a device of its own records into the fallback device for as long as it plays:
// the log must keep only the latest calls.
TEST(DeviceTest, RecordingDeviceKeepsOnlyTheLatestCalls) {
    engine::RecordingDevice device;
    device.callLimit = 4;
    for (int i = 1; i <= 100; ++i) device.Vibrate(i, 10);
    // The log may run over its limit of 4 but not past 8, which leaves room for dropping old calls
    // in batches.
    EXPECT_LE(device.calls.size(), 8u);
    EXPECT_GE(device.calls.size(), 4u);
    EXPECT_EQ(device.droppedCalls + device.calls.size(), 100u);
    EXPECT_EQ(device.calls.back().timings, std::vector<std::int64_t>{100});
    // Call i vibrates for i, so the oldest call kept shows how many went before it: with 94
    // dropped, the front would be 95.
    EXPECT_EQ(device.calls.front().timings,
              std::vector<std::int64_t>{static_cast<std::int64_t>(device.droppedCalls + 1)});
}

}  // namespace
