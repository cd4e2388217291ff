// Desktop device services: posix_spawn of the URL handler, environment locale, uname, local time.
#include "platform/sdl/DesktopDevice.h"

#include "platform/Application.h"
#include "platform/Log.h"

#include <SDL.h>

#include <fmt/format.h>
#include <spawn.h>
#include <sys/utsname.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <ctime>
#include <fstream>

// Answers the platform's device requests with POSIX calls, SDL and the log. Sharing goes through
// OpenUrl as a mailto URL, so it passes the same scheme filter as a browser link. Each handler
// that starts leaves its pid in m_children, and the next OpenUrl or the destructor collects the
// finished ones without blocking. Window, display size and safe area are state set from outside.
extern char** environ;

namespace engine::sdl {

DesktopDevice::DesktopDevice() = default;

// Collects the handlers that have already ended; one still running is neither waited for nor
// stopped.
DesktopDevice::~DesktopDevice() { ReapChildren(); }

void DesktopDevice::Vibrate(std::int64_t milliseconds, int amplitude) {
    Log::Debug("vibrate: {} ms, amplitude {}", milliseconds, amplitude);
}

void DesktopDevice::VibrateWaveform(const std::vector<std::int64_t>& timings,
                                    const std::vector<int>& amplitudes, int repeat) {
    Log::Debug("vibrate waveform: timings [{}], amplitudes [{}], repeat {}",
               fmt::join(timings, ", "), fmt::join(amplitudes, ", "), repeat);
}

void DesktopDevice::CancelVibration() { Log::Debug("vibrate: cancel"); }

void DesktopDevice::ShareText(const std::string& subject, const std::string& text,
                              const std::string& chooserTitle) {
    Log::Debug("share \"{}\" ({})", subject, chooserTitle);
    OpenUrl(MailtoUrl("", subject, text));
}

bool DesktopDevice::IsOpenableUrl(const std::string& url) {
    for (unsigned char c : url)
        if (c < 0x20 || c == 0x7F) return false;
    auto starts = [&](const char* scheme) {
        const std::size_t n = std::char_traits<char>::length(scheme);
        if (url.size() <= n) return false;
        for (std::size_t i = 0; i < n; ++i)
            if (std::tolower(static_cast<unsigned char>(url[i])) != scheme[i]) return false;
        return true;
    };
    return starts("http://") || starts("https://") || starts("mailto:");
}

void DesktopDevice::OpenUrl(const std::string& url) {
    ReapChildren();
    if (!IsOpenableUrl(url)) {
        Log::Warn("refusing to open \"{}\": only http, https and mailto links are opened", url);
        return;
    }
    const char* custom = std::getenv("ORVANE_OPEN_COMMAND");
    // A variable that is set but empty counts as unset.
    const std::string program = custom && *custom ? custom : "xdg-open";
    // The URL is one argv element: no shell ever parses it.
    std::string arg0 = program, arg1 = url;
    // argv takes writable char pointers, hence the two string copies, and must end with a null.
    char* argv[] = {arg0.data(), arg1.data(), nullptr};
    pid_t pid = 0;
    // Looks the program up in PATH. The error number is the return value, not errno, so rc goes to
    // strerror.
    const int rc = posix_spawnp(&pid, program.c_str(), nullptr, nullptr, argv, environ);
    if (rc != 0) {
        Log::Warn("cannot start {} to open a link: {}", program, std::strerror(rc));
        return;
    }
    m_children.push_back(pid);
}

void DesktopDevice::ReapChildren() {
    // With WNOHANG waitpid gives 0 while the child runs, its pid once it has ended and -1 when
    // there is nothing to wait for; the last two drop the entry.
    std::erase_if(m_children, [](int pid) {
        int status = 0;
        return waitpid(pid, &status, WNOHANG) != 0;
    });
}

void DesktopDevice::WaitForChildren() {
    for (int pid : m_children) {
        int status = 0;
        waitpid(pid, &status, 0);
    }
    m_children.clear();
}

void DesktopDevice::MoveToBackground() {
    if (m_window)
        SDL_MinimizeWindow(m_window);
    else
        Application::Quit();
}

std::string DesktopDevice::LocaleFromEnvironment() { return Device::LocaleFromEnvironment(); }

std::string DesktopDevice::Locale() const { return LocaleFromEnvironment(); }

std::string DesktopDevice::DeviceName() const {
    char host[256] = {};
    // The last byte is kept out of the call and stays zero, so a name cut short is still
    // terminated.
    if (gethostname(host, sizeof host - 1) != 0 || !*host) return "Desktop";
    return host;
}

std::string DesktopDevice::OperatingSystem() const {
    std::string os;
    utsname u{};
    if (uname(&u) == 0) os = fmt::format("{} {} {}", u.sysname, u.release, u.machine);
    std::ifstream release("/etc/os-release");
    std::string line;
    while (std::getline(release, line)) {
        if (line.rfind("PRETTY_NAME=", 0) != 0) continue;
        // The key with its equals sign is 12 characters long; PRETTY_NAME="Foo 1" yields Foo 1
        // after the quotes are cut.
        std::string name = line.substr(12);
        if (name.size() >= 2 && name.front() == '"' && name.back() == '"')
            name = name.substr(1, name.size() - 2);
        os += (os.empty() ? "" : " / ") + name;
        break;
    }
    return os.empty() ? "Desktop" : os;
}

void DesktopDevice::SetDisplay(Vector2 size, Rect safeArea) {
    m_display = size;
    m_safeArea = safeArea;
}

DateTime DesktopDevice::Now() const {
    const auto now = std::chrono::system_clock::now();
    const std::time_t t = std::chrono::system_clock::to_time_t(now);
    std::tm local{};
    localtime_r(&t, &local);
    // Whole milliseconds since the epoch modulo 1000 leave the part below one second, which
    // std::tm lacks.
    const auto ms =
        std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() %
        1000;
    DateTime d;
    // std::tm counts years from 1900 and months from 0: 124 and 0 become 2024 and 1.
    d.year = local.tm_year + 1900;
    d.month = local.tm_mon + 1;
    d.day = local.tm_mday;
    d.hour = local.tm_hour;
    d.minute = local.tm_min;
    // tm_sec may be 60 in a leap second.
    d.second = std::min(local.tm_sec, 59);
    d.millisecond = static_cast<int>(ms);
    return DateTime::FromTicks(d.Ticks());  // fills the day of week and of year
}

}  // namespace engine::sdl
