// Logging through spdlog (to stderr, so headless state output on stdout stays clean).
#include "platform/Log.h"

#include <spdlog/sinks/stdout_color_sinks.h>
#include <spdlog/spdlog.h>

#include <mutex>
#include <unordered_set>

namespace engine::Log {
namespace {
// Sends all messages through one spdlog logger, created on first use. Write translates the level,
// logs, and then hands the line to the observer if the level lets it through. WarnOnce sits in
// front of Write and drops repeated keys.
std::shared_ptr<spdlog::logger>& Logger() {
    static std::shared_ptr<spdlog::logger> logger = [] {
        auto l = spdlog::stderr_color_st("orvane");
        l->set_pattern("[%l] %v");
        l->set_level(spdlog::level::info);
        return l;
    }();
    return logger;
}
LineObserver g_observer = nullptr;
}  // namespace

void SetLineObserver(LineObserver observer) { g_observer = observer; }

void Write(Level level, std::string_view message) {
    // Indexed by the numeric value of Level, so the order must match the enum: Warning is 2 and
    // picks warn.
    static constexpr spdlog::level::level_enum kLevels[] = {
        spdlog::level::debug, spdlog::level::info, spdlog::level::warn, spdlog::level::err,
        spdlog::level::off};
    const auto spdLevel = kLevels[static_cast<int>(level)];
    // Passed as an argument, so braces inside the message are not read as format fields.
    Logger()->log(spdLevel, "{}", message);
    if (g_observer && Logger()->should_log(spdLevel)) g_observer(message);
}

void SetLevel(Level level) {
    static constexpr spdlog::level::level_enum kLevels[] = {
        spdlog::level::debug, spdlog::level::info, spdlog::level::warn, spdlog::level::err,
        spdlog::level::off};
    Logger()->set_level(kLevels[static_cast<int>(level)]);
}

bool IsEnabled(Level level) {
    static constexpr spdlog::level::level_enum kLevels[] = {
        spdlog::level::debug, spdlog::level::info, spdlog::level::warn, spdlog::level::err,
        spdlog::level::off};
    return Logger()->should_log(kLevels[static_cast<int>(level)]);
}

void WarnOnce(const std::string& key, std::string_view message) {
    static std::unordered_set<std::string> seen;
    // The key decides, not the text: a second message under a seen key is dropped. A key counts as
    // seen even if the level hid its warning.
    if (seen.insert(key).second) Write(Level::Warning, message);
}

}  // namespace engine::Log
