// Device services in the browser: navigator.vibrate, navigator.share, window.open, the browser's
// language, the page's safe area and the local clock.
#pragma once

#include "platform/Device.h"

#include <string>

namespace engine::web {

class WebDevice : public Device {
public:
    void Vibrate(std::int64_t milliseconds, int amplitude) override;
    // Android waveforms (timings with amplitudes, 0 = off) become the browser's on/off pattern;
    // the browser has no amplitudes and no repeat.
    void VibrateWaveform(const std::vector<std::int64_t>& timings,
                         const std::vector<int>& amplitudes, int repeat) override;
    void CancelVibration() override;
    bool HasVibrator() const override;
    int ApiLevel() const override { return 0; }

    // The browser's share sheet where it has one, else the mail client.
    void ShareText(const std::string& subject, const std::string& text,
                   const std::string& chooserTitle) override;
    // http, https and mailto only, in a new tab without access to this page.
    void OpenUrl(const std::string& url) override;
    // Back to the page the game was opened from (or the installed app's window closes).
    void MoveToBackground() override;

    std::string Language() const override { return LanguageNameFromLocale(Locale()); }
    std::string Locale() const override;  // navigator.language, e.g. "fr-FR"
    std::string DeviceName() const override { return "Browser"; }
    std::string OperatingSystem() const override;  // the user agent
    std::string AppVersion() const override { return m_appVersion; }
    std::string PackageId() const override { return "com.orvane.blocks"; }
    Vector2 DisplaySize() const override { return m_display; }
    Rect SafeArea() const override { return m_safeArea; }
    DateTime Now() const override;

    void SetDisplay(Vector2 size, Rect safeAreaLowerLeft) {
        m_display = size;
        m_safeArea = safeAreaLowerLeft;
    }
    void SetAppVersion(std::string version) { m_appVersion = std::move(version); }

    static bool IsOpenableUrl(const std::string& url);
    // The browser pattern of a waveform: alternating on and off milliseconds, starting with on.
    static std::vector<int> VibrationPattern(const std::vector<std::int64_t>& timings,
                                             const std::vector<int>& amplitudes);

private:
    Vector2 m_display{1080, 1920};
    Rect m_safeArea{0, 0, 1080, 1920};
    std::string m_appVersion = "0.1.0";
};

}  // namespace engine::web
