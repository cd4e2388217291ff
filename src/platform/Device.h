// Device services (vibration, share, mail, browser, language, device facts, display, local clock):
// the interface, a recording implementation for tests, and the current-device accessor.
#pragma once

#include "platform/DateTime.h"
#include "platform/Event.h"
#include "platform/Math.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace engine {

class Device {
public:
    virtual ~Device() = default;

    // Vibration. Amplitudes are 1..255 (values outside are clamped); an API level below 26
    // (Android before amplitude control) or 0 (no such platform) means amplitudes are ignored.
    virtual void Vibrate(std::int64_t milliseconds, int amplitude) = 0;
    // Alternating off/on durations in ms with one amplitude each (0 = off); `repeat` is the index
    // to loop from, -1 plays once.
    virtual void VibrateWaveform(const std::vector<std::int64_t>& timings,
                                 const std::vector<int>& amplitudes, int repeat) = 0;
    virtual void CancelVibration() = 0;
    virtual bool HasVibrator() const = 0;
    virtual int ApiLevel() const = 0;

    // Opens the system share sheet with a text.
    virtual void ShareText(const std::string& subject, const std::string& text,
                           const std::string& chooserTitle) = 0;
    // Opens the mail client: builds MailtoUrl(to, subject, body) and opens it.
    virtual void OpenMail(const std::string& to, const std::string& subject,
                          const std::string& body);
    virtual void OpenUrl(const std::string& url) = 0;
    // Sends the app to the background (a desktop build may quit or minimise).
    virtual void MoveToBackground() = 0;

    // The device language as the game names languages ("English", "French", "ChineseSimplified",
    // ... "Unknown"), and the raw locale it came from ("fr_FR.UTF-8", "pt-BR").
    virtual std::string Language() const = 0;
    virtual std::string Locale() const = 0;
    virtual std::string DeviceName() const = 0;
    // The operating system description, e.g. "Android OS 13 / API-33 (...)" or "Linux 6.1 Debian".
    virtual std::string OperatingSystem() const = 0;
    virtual std::string AppVersion() const = 0;
    virtual std::string PackageId() const = 0;

    // Display size in pixels and the safe area inside it (lower-left origin, like Rect).
    virtual Vector2 DisplaySize() const = 0;
    virtual Rect SafeArea() const = 0;

    // Local wall-clock time, as parts and as ticks (see DateTime.h).
    virtual DateTime Now() const = 0;
    std::int64_t NowTicks() const { return Now().Ticks(); }

    // "mailto:TO?subject=S&body=B" with every part percent-escaped (RFC 3986 unreserved
    // characters kept, UTF-8 bytes escaped one by one; the address keeps its '@').
    static std::string MailtoUrl(const std::string& to, const std::string& subject,
                                 const std::string& body);
    static std::string PercentEscape(const std::string& text);
    // Maps a locale ("de_DE.UTF-8", "pt-BR", "zh_TW") to the game's language name; "Unknown" when
    // the language is not one the game names.
    static std::string LanguageNameFromLocale(const std::string& locale);
    // The locale from LANGUAGE, LC_ALL, LC_MESSAGES and LANG, in that order ("en_US" for C/POSIX
    // or when none is set).
    static std::string LocaleFromEnvironment();

    // The device in use. Never null: a RecordingDevice with defaults answers while none is set.
    // Observed, not owned.
    static Device& Current();
    static void SetCurrent(Device* device);

    // Raised after a device's local clock was set or moved by hand (tests, scripts): whoever
    // waits for a wall-clock time works its wait out again.
    static Event<>& OnClockMoved();
};

// Records the calls (the most recent ones: see callLimit); language, locale, facts, display and
// clock are plain fields for tests.
class RecordingDevice : public Device {
public:
    struct Call {
        std::string op;  // "vibrate", "waveform", "cancelVibration", "share", "mail", "url",
                         // "background"
        std::vector<std::string> args;      // texts of the call (share: subject, text, title;
                                            // mail: to, subject, body, url; url: url)
        std::vector<std::int64_t> timings;  // vibrate: {ms}; waveform: the timings
        std::vector<int> amplitudes;        // vibrate: {amplitude}; waveform: the amplitudes
        int repeat = -1;
    };

    void Vibrate(std::int64_t milliseconds, int amplitude) override;
    void VibrateWaveform(const std::vector<std::int64_t>& timings,
                         const std::vector<int>& amplitudes, int repeat) override;
    void CancelVibration() override;
    bool HasVibrator() const override { return hasVibrator; }
    int ApiLevel() const override { return apiLevel; }
    void ShareText(const std::string& subject, const std::string& text,
                   const std::string& chooserTitle) override;
    void OpenMail(const std::string& to, const std::string& subject,
                  const std::string& body) override;
    void OpenUrl(const std::string& url) override;
    void MoveToBackground() override;
    std::string Language() const override { return language; }
    std::string Locale() const override { return locale; }
    std::string DeviceName() const override { return deviceName; }
    std::string OperatingSystem() const override { return operatingSystem; }
    std::string AppVersion() const override { return appVersion; }
    std::string PackageId() const override { return packageId; }
    Vector2 DisplaySize() const override { return displaySize; }
    Rect SafeArea() const override { return safeArea; }
    DateTime Now() const override { return DateTime::FromTicks(nowTicks); }

    // Moves the clock (tests step wall-clock time by hand) and raises OnClockMoved.
    void AdvanceSeconds(double seconds);
    // The calls with this op, in order.
    std::vector<Call> CallsOf(const std::string& op) const;

    std::vector<Call> calls;
    // The log keeps between callLimit and 2 x callLimit of the latest calls (0: all of them);
    // droppedCalls counts the older ones let go.
    std::size_t callLimit = 1024;
    std::uint64_t droppedCalls = 0;
    bool hasVibrator = true;
    int apiLevel = 0;
    std::string language = "English";
    std::string locale = "en_US";
    std::string deviceName = "Test Device";
    std::string operatingSystem = "Test OS";
    std::string appVersion = "1.0";
    std::string packageId = "com.orvane.blocks";
    Vector2 displaySize{1080, 1920};
    Rect safeArea{0, 0, 1080, 1920};
    std::int64_t nowTicks = DateTime{2024, 1, 1}.Ticks();

private:
    void Record(Call call);
};

}  // namespace engine
