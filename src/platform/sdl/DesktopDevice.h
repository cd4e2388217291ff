// Device services of a desktop: logged vibration, the system URL handler, locale, host facts,
// clock.
#pragma once

#include "platform/Device.h"

#include <string>
#include <vector>

struct SDL_Window;

namespace engine::sdl {

// Share, mail and browser requests start the system handler (xdg-open, or the program named by
// ORVANE_OPEN_COMMAND) with the URL as its single argument, without a shell. Only http, https and
// mailto URLs are passed on. Vibrations are written to the log (debug level).
class DesktopDevice : public Device {
public:
    DesktopDevice();
    ~DesktopDevice() override;

    void Vibrate(std::int64_t milliseconds, int amplitude) override;
    void VibrateWaveform(const std::vector<std::int64_t>& timings,
                         const std::vector<int>& amplitudes, int repeat) override;
    void CancelVibration() override;
    bool HasVibrator() const override { return true; }  // logged, so haptic paths run on desktop
    int ApiLevel() const override { return 0; }

    // No share sheet on a desktop: the text goes to the mail client.
    void ShareText(const std::string& subject, const std::string& text,
                   const std::string& chooserTitle) override;
    void OpenUrl(const std::string& url) override;
    void MoveToBackground() override;

    std::string Language() const override { return LanguageNameFromLocale(Locale()); }
    std::string Locale() const override;
    std::string DeviceName() const override;
    std::string OperatingSystem() const override;
    std::string AppVersion() const override { return m_appVersion; }
    std::string PackageId() const override { return "com.orvane.blocks"; }
    Vector2 DisplaySize() const override { return m_display; }
    Rect SafeArea() const override { return m_safeArea; }
    DateTime Now() const override;

    // Backend side: the window to minimise and the viewport the scene sees.
    void SetWindow(SDL_Window* window) { m_window = window; }
    void SetDisplay(Vector2 size, Rect safeAreaLowerLeft);
    void SetAppVersion(std::string version) { m_appVersion = std::move(version); }

    // True for the URLs OpenUrl hands to the system (http, https, mailto; no control characters).
    static bool IsOpenableUrl(const std::string& url);
    // The locale from LANGUAGE, LC_ALL, LC_MESSAGES and LANG, in that order ("en_US" for C/POSIX).
    static std::string LocaleFromEnvironment();

    // Processes started by OpenUrl that are still being waited for (tests).
    std::size_t pendingChildren() const { return m_children.size(); }
    // Waits for the started handlers to finish (tests); normally they are reaped without waiting.
    void WaitForChildren();

private:
    void ReapChildren();

    SDL_Window* m_window = nullptr;
    Vector2 m_display{540, 960};
    Rect m_safeArea{0, 0, 540, 960};
    std::string m_appVersion = "0.1.0";
    std::vector<int> m_children;
};

}  // namespace engine::sdl
