// WebDevice: the browser calls behind the device services.
#include "platform/web/WebDevice.h"

#include "platform/Log.h"

#include <emscripten/emscripten.h>

#include <algorithm>
#include <cstdlib>

// Small JavaScript functions make the browser calls, and the WebDevice methods below prepare their
// arguments and read their results. Arrays cross as pointers into the program's memory, which the
// script indexes as four-byte ints, hence the shift by two. Strings go out as UTF-8 pointers and
// come back as malloc'd buffers that TakeString copies and frees.
EM_JS(void, orvane_web_vibrate, (const int* pattern, int count), {
    if (!navigator.vibrate) return;
    const p = Array.from(HEAP32.subarray(pattern >> 2, (pattern >> 2) + count));
    try { navigator.vibrate(p.length === 1 ? p[0] : p); } catch (e) {}
});
EM_JS(int, orvane_web_has_vibrator, (), { return navigator.vibrate ? 1 : 0; });
EM_JS(void, orvane_web_share, (const char* subject, const char* text, const char* mailto), {
    const s = UTF8ToString(subject), t = UTF8ToString(text), m = UTF8ToString(mailto);
    if (navigator.share) {
        // Closing the share sheet rejects the promise; the empty catch keeps that from surfacing
        // as an unhandled rejection.
        navigator.share({title: s, text: t}).catch(function () {});
    } else {
        window.open(m, "_blank", "noopener");
    }
});
EM_JS(void, orvane_web_leave, (), { OrvaneWeb.leave(); });
EM_JS(void, orvane_web_open, (const char* url),
      { window.open(UTF8ToString(url), "_blank", "noopener,noreferrer"); });
// Allocates the UTF-8 length plus a terminator on the program's heap, and the caller must free it.
// Zero selects the language, any other value the user agent.
EM_JS(char*, orvane_web_string, (int which), {
    const text = which === 0 ? (navigator.language || "en-US") : (navigator.userAgent || "Browser");
    const size = lengthBytesUTF8(text) + 1;
    const ptr = _malloc(size);
    stringToUTF8(text, ptr, size);
    return ptr;
});
// Writes seven ints, so out must have room for them. getMonth counts from zero, hence the added
// one: January is 1.
EM_JS(void, orvane_web_now, (int* out), {
    const d = new Date();
    const o = out >> 2;
    HEAP32[o] = d.getFullYear();
    HEAP32[o + 1] = d.getMonth() + 1;
    HEAP32[o + 2] = d.getDate();
    HEAP32[o + 3] = d.getHours();
    HEAP32[o + 4] = d.getMinutes();
    HEAP32[o + 5] = d.getSeconds();
    HEAP32[o + 6] = d.getMilliseconds();
});

namespace engine::web {

namespace {
std::string TakeString(char* p) {
    std::string s = p ? p : "";
    std::free(p);
    return s;
}
}  // namespace

std::vector<int> WebDevice::VibrationPattern(const std::vector<std::int64_t>& timings,
                                             const std::vector<int>& amplitudes) {
    std::vector<int> pattern;
    bool on = true;  // the pattern starts with a vibration
    for (std::size_t i = 0; i < timings.size(); ++i) {
        // A timing without an amplitude follows Android's alternation: even entries are pauses,
        // odd ones vibrate.
        const bool segmentOn = i < amplitudes.size() ? amplitudes[i] > 0 : (i % 2 == 1);
        // Clamped before the cast, so a large 64-bit value can't wrap; a negative time counts as 0
        // ms.
        const int ms = static_cast<int>(std::clamp<std::int64_t>(timings[i], 0, 10000));
        if (pattern.empty() && !segmentOn) {
            pattern.push_back(0);  // a leading pause: vibrate for nothing first
            on = false;
        }
        // The browser alternates on and off by position, so neighbours of the same state are
        // summed: timings 100, 50, 30 with amplitudes 255, 128, 0 give 150, 30.
        if (!pattern.empty() && segmentOn == on) {
            pattern.back() += ms;
        } else {
            pattern.push_back(ms);
            on = segmentOn;
        }
    }
    return pattern;
}

void WebDevice::Vibrate(std::int64_t milliseconds, int amplitude) {
    // A negative amplitude still vibrates; only 0 means off.
    if (amplitude == 0 || milliseconds <= 0) return;
    const int ms = static_cast<int>(std::min<std::int64_t>(milliseconds, 10000));
    orvane_web_vibrate(&ms, 1);
}

void WebDevice::VibrateWaveform(const std::vector<std::int64_t>& timings,
                                const std::vector<int>& amplitudes, int) {
    const std::vector<int> pattern = VibrationPattern(timings, amplitudes);
    if (!pattern.empty()) orvane_web_vibrate(pattern.data(), static_cast<int>(pattern.size()));
}

void WebDevice::CancelVibration() {
    // A vibration of 0 ms stops the running pattern.
    const int zero = 0;
    orvane_web_vibrate(&zero, 1);
}

bool WebDevice::HasVibrator() const { return orvane_web_has_vibrator() != 0; }

bool WebDevice::IsOpenableUrl(const std::string& url) {
    // The cast matters where char is signed: UTF-8 bytes from 0x80 up would be negative and count
    // as control characters.
    if (std::any_of(url.begin(), url.end(),
                    [](char c) { return static_cast<unsigned char>(c) < 0x20 || c == 0x7f; }))
        return false;
    auto startsWith = [&](const char* p) { return url.rfind(p, 0) == 0; };
    return startsWith("https://") || startsWith("http://") || startsWith("mailto:");
}

void WebDevice::ShareText(const std::string& subject, const std::string& text,
                          const std::string&) {
    orvane_web_share(subject.c_str(), text.c_str(), MailtoUrl("", subject, text).c_str());
}

void WebDevice::OpenUrl(const std::string& url) {
    if (!IsOpenableUrl(url)) {
        Log::Warn("not opening \"{}\": only http, https and mailto links are opened", url);
        return;
    }
    orvane_web_open(url.c_str());
}

void WebDevice::MoveToBackground() { orvane_web_leave(); }

std::string WebDevice::Locale() const { return TakeString(orvane_web_string(0)); }
std::string WebDevice::OperatingSystem() const { return TakeString(orvane_web_string(1)); }

DateTime WebDevice::Now() const {
    // Same order as orvane_web_now writes: year first, milliseconds last.
    int parts[7] = {};
    orvane_web_now(parts);
    DateTime d;
    d.year = parts[0];
    d.month = parts[1];
    d.day = parts[2];
    d.hour = parts[3];
    d.minute = parts[4];
    d.second = parts[5];
    d.millisecond = parts[6];
    return DateTime::FromTicks(d.Ticks());  // fills the weekday and the day of the year
}

}  // namespace engine::web
