// Device helpers shared by every backend (mail URL, locale names), the current-device accessor
// and the recording device.
#include "platform/Device.h"

#include "platform/CallLog.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstddef>
#include <cstdlib>
#include <utility>

namespace engine {

namespace {
// Not owned: a device must stay alive while it is set here. Setting null brings back the fallback
// device.
Device* g_currentDevice = nullptr;

// Built on first use and shared from then on, so calls recorded while no device is set pile up in
// this one object.
RecordingDevice& FallbackDevice() {
    static RecordingDevice device;
    return device;
}

// Takes an unsigned char because std::isalnum is undefined for negative values, which a plain char
// holding a UTF-8 byte can have.
bool IsUnreservedUrlByte(unsigned char c) {
    return std::isalnum(c) || c == '-' || c == '.' || c == '_' || c == '~';
}

RecordingDevice::Call RecordedDeviceCall(std::string op, std::vector<std::string> args = {}) {
    RecordingDevice::Call call;
    call.op = std::move(op);
    call.args = std::move(args);
    return call;
}

std::string LowerAscii(std::string s) {
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}
}  // namespace

Device& Device::Current() { return g_currentDevice ? *g_currentDevice : FallbackDevice(); }
void Device::SetCurrent(Device* device) { g_currentDevice = device; }

// One event serves all devices, so listeners stay subscribed when the current device changes.
Event<>& Device::OnClockMoved() {
    static Event<> moved;
    return moved;
}

std::string Device::LocaleFromEnvironment() {
    // The first variable with a usable value decides: LC_ALL=C with LANG=de_DE still gives
    // "en_US".
    for (const char* name : {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* v = std::getenv(name);
        if (!v || !*v) continue;
        std::string value = v;
        // LANGUAGE may hold a priority list; "de:en" is cut to "de". A list that starts with ':'
        // leaves nothing, and the next variable is tried.
        if (std::string(name) == "LANGUAGE") value = value.substr(0, value.find(':'));
        if (value.empty()) continue;
        if (value == "C" || value == "POSIX" || value.rfind("C.", 0) == 0) return "en_US";
        return value;
    }
    return "en_US";
}

// Goes through the virtual OpenUrl, so a backend that can open links gets mail without overriding
// this.
void Device::OpenMail(const std::string& to, const std::string& subject, const std::string& body) {
    OpenUrl(MailtoUrl(to, subject, body));
}

std::string Device::PercentEscape(const std::string& text) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(text.size());
    for (char ch : text) {
        // Unsigned, so that c >> 4 stays within 0..15 and indexes kHex properly: byte 0xC3 becomes
        // "%C3".
        const auto c = static_cast<unsigned char>(ch);
        if (IsUnreservedUrlByte(c)) {
            out += ch;
        } else {
            out += '%';
            out += kHex[c >> 4];
            out += kHex[c & 15];
        }
    }
    return out;
}

std::string Device::MailtoUrl(const std::string& to, const std::string& subject,
                              const std::string& body) {
    // The address keeps its '@' (and commas between several addresses); everything else in it is
    // escaped like the other parts, so '?', '&' or '#' in any part cannot end it early.
    std::string address;
    std::size_t start = 0;
    while (true) {
        const std::size_t at = to.find_first_of("@,", start);
        // For the last piece `at` is npos, and the huge count makes substr take all that is left.
        address += PercentEscape(to.substr(start, at - start));
        if (at == std::string::npos) break;
        address += to[at];
        start = at + 1;
    }
    return "mailto:" + address + "?subject=" + PercentEscape(subject) +
           "&body=" + PercentEscape(body);
}

std::string Device::LanguageNameFromLocale(const std::string& locale) {
    // "pt-BR", "pt_BR.UTF-8", "zh_Hant_TW" -> language "pt"/"zh", region/script in `rest`.
    const std::string lower = LowerAscii(locale.substr(0, locale.find_first_of(".@")));
    // Without a separator this is npos, and the whole string is the language.
    const std::size_t sep = lower.find_first_of("-_");
    const std::string lang = lower.substr(0, sep);
    const std::string rest = sep == std::string::npos ? "" : lower.substr(sep + 1);
    // Chinese is split by script or region: "zh_TW" and "zh-Hant" are traditional, while "zh"
    // alone or "zh-CN" falls to simplified.
    if (lang == "zh") {
        const bool traditional =
            rest.find("hant") != std::string::npos || rest.find("tw") != std::string::npos ||
            rest.find("hk") != std::string::npos || rest.find("mo") != std::string::npos;
        return traditional ? "ChineseTraditional" : "ChineseSimplified";
    }
    // Several codes may share a name: the older "iw" and "in" stand beside "he" and "id", and hr,
    // sr, bs and sh all give one language.
    static const std::pair<const char*, const char*> kLanguages[] = {
        {"af", "Afrikaans"},     {"ar", "Arabic"},        {"eu", "Basque"},
        {"be", "Belarusian"},    {"bg", "Bulgarian"},     {"ca", "Catalan"},
        {"cs", "Czech"},         {"da", "Danish"},        {"nl", "Dutch"},
        {"en", "English"},       {"et", "Estonian"},      {"fo", "Faroese"},
        {"fi", "Finnish"},       {"fr", "French"},        {"de", "German"},
        {"el", "Greek"},         {"he", "Hebrew"},        {"iw", "Hebrew"},
        {"hu", "Hungarian"},     {"is", "Icelandic"},     {"id", "Indonesian"},
        {"in", "Indonesian"},    {"it", "Italian"},       {"ja", "Japanese"},
        {"ko", "Korean"},        {"lv", "Latvian"},       {"lt", "Lithuanian"},
        {"nb", "Norwegian"},     {"nn", "Norwegian"},     {"no", "Norwegian"},
        {"pl", "Polish"},        {"pt", "Portuguese"},    {"ro", "Romanian"},
        {"ru", "Russian"},       {"sh", "SerboCroatian"}, {"hr", "SerboCroatian"},
        {"sr", "SerboCroatian"}, {"bs", "SerboCroatian"}, {"sk", "Slovak"},
        {"sl", "Slovenian"},     {"es", "Spanish"},       {"sv", "Swedish"},
        {"th", "Thai"},          {"tr", "Turkish"},       {"uk", "Ukrainian"},
        {"vi", "Vietnamese"},    {"hi", "Hindi"},
    };
    for (const auto& [code, name] : kLanguages) {
        if (lang == code) return name;
    }
    // "C" and "POSIX" are the default locale, which speaks English.
    if (lang == "c" || lang == "posix") return "English";
    return "Unknown";
}

// The amplitude is stored already clamped, so 0 is recorded as 1 and 300 as 255. VibrateWaveform
// stores its values untouched, because 0 means off there.
void RecordingDevice::Vibrate(std::int64_t milliseconds, int amplitude) {
    auto call = RecordedDeviceCall("vibrate");
    call.timings = {milliseconds};
    call.amplitudes = {std::clamp(amplitude, 1, 255)};
    Record(std::move(call));
}

void RecordingDevice::VibrateWaveform(const std::vector<std::int64_t>& timings,
                                      const std::vector<int>& amplitudes, int repeat) {
    auto call = RecordedDeviceCall("waveform");
    call.timings = timings;
    call.amplitudes = amplitudes;
    call.repeat = repeat;
    Record(std::move(call));
}

void RecordingDevice::CancelVibration() { Record(RecordedDeviceCall("cancelVibration")); }

void RecordingDevice::ShareText(const std::string& subject, const std::string& text,
                                const std::string& chooserTitle) {
    Record(RecordedDeviceCall("share", {subject, text, chooserTitle}));
}

// Overrides the base version so that a mail is logged once as "mail", with the URL as its last
// argument, and not as a "url" call.
void RecordingDevice::OpenMail(const std::string& to, const std::string& subject,
                               const std::string& body) {
    Record(RecordedDeviceCall("mail", {to, subject, body, MailtoUrl(to, subject, body)}));
}

void RecordingDevice::OpenUrl(const std::string& url) {
    Record(RecordedDeviceCall("url", {url}));
}
void RecordingDevice::MoveToBackground() { Record(RecordedDeviceCall("background")); }

// The recording methods all end here, so callLimit and droppedCalls cover each kind of call alike.
void RecordingDevice::Record(Call call) {
    AppendBounded(calls, std::move(call), callLimit, droppedCalls);
}

// Works in ticks: 1.5 seconds adds 15,000,000. Negative values move the clock back, and the result
// is held within the range a DateTime can express.
void RecordingDevice::AdvanceSeconds(double seconds) {
    nowTicks = std::clamp<std::int64_t>(
        nowTicks + static_cast<std::int64_t>(std::llround(seconds * kTicksPerSecond)), 0,
        kMaxTicks);
    // Raised after nowTicks has changed, so a listener that reads Now() sees the new time. It is
    // raised even when the clamp left the clock where it was.
    OnClockMoved().Raise();
}

// Returns copies, which stay valid when later calls change the log.
std::vector<RecordingDevice::Call> RecordingDevice::CallsOf(const std::string& op) const {
    std::vector<Call> out;
    for (const auto& call : calls) {
        if (call.op == op) out.push_back(call);
    }
    return out;
}

}  // namespace engine
