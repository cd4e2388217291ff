// Session counting on the device's local clock.
#include "profile/SessionManager.h"

#include "platform/Application.h"
#include "platform/DateTime.h"
#include "platform/Device.h"
#include "platform/KeyValueStore.h"
#include "platform/Log.h"

#include <fmt/format.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>

namespace Orvane {

using engine::PlayerPrefs;

namespace {
// Counts play sessions in total and per day, and measures the time since the first start and the
// last visit. Start and a long enough return from the background both schedule
// CheckForSessionStatus, which raises the counters, stores them and publishes the result. Pausing
// stamps the times that the next return and the next check read. The cap keeps a counter plus one
// far from integer overflow.
constexpr int kMaxSessionCount = 100'000'000;

std::int64_t SessionNow() { return engine::Device::Current().NowTicks(); }

void StoreSessionTime(const char* key, std::int64_t ticks) {
    PlayerPrefs::SetString(key, std::to_string(ticks));
}

// A stored date, or nothing when absent. Text that is no date is kept aside and dropped.
bool ReadSessionTime(const char* key, std::int64_t& out) {
    if (!PlayerPrefs::HasKey(key)) return false;
    const std::string text = PlayerPrefs::GetString(key);
    char* end = nullptr;
    errno = 0;
    const long long v = std::strtoll(text.c_str(), &end, 10);
    // The empty test is needed because strtoll reads empty text as 0 with nothing left over, which
    // would pass as a date. Text such as "12abc" stops at the "a", and a number too large sets
    // errno.
    if (text.empty() || errno != 0 || *end != '\0' || v < 0 || v > engine::kMaxTicks) {
        engine::Log::Warn("stored \"{}\" holds \"{}\", which is not a date: dropped (the text is "
                          "kept under \"{}_corrupt\")",
                          key, text.substr(0, 200), key);
        PlayerPrefs::SetString(std::string(key) + "_corrupt", text);
        PlayerPrefs::DeleteKey(key);
        return false;
    }
    out = v;
    return true;
}

// A value out of range is copied to the "_corrupt" key and counted as 0; the caller stores the new
// count.
int ReadSessionCounter(const std::string& key) {
    int v = PlayerPrefs::GetInt(key, 0);
    if (v < 0 || v > kMaxSessionCount) {
        engine::Log::Warn("stored \"{}\" holds {}, out of range: reset to 0", key, v);
        PlayerPrefs::SetString(key + "_corrupt", std::to_string(v));
        v = 0;
    }
    return v;
}
}  // namespace

// Day 60 of 2024 gives "currentSessionOfDay_2024_60". A new day means a new key, so its count
// starts from 0 without a reset.
std::string SessionManager::SessionOfDayKey(std::int64_t ticks) {
    const engine::DateTime d = engine::DateTime::FromTicks(ticks);
    return fmt::format("{}{}_{}", kSessionOfDayPrefix, d.year, d.dayOfYear);
}

// Invoke finds the check by this name, so it must be registered before Start or a resume schedules
// it.
void SessionManager::Awake() {
    RegisterMethod("CheckForSessionStatus", [this] { CheckForSessionStatus(); });
}

void SessionManager::OnEnable() {
    engine::Application::OnApplicationPause().Add(this,
                                                  [this](bool paused) { OnApplicationPause(paused); });
}

void SessionManager::OnDisable() { engine::Application::OnApplicationPause().Remove(this); }

void SessionManager::Start() {
    std::int64_t first = 0;
    // Written only when no readable date is stored, so later starts keep the first one.
    if (!ReadSessionTime(kFirstOpenDateKey, first)) StoreSessionTime(kFirstOpenDateKey, SessionNow());
    Invoke("CheckForSessionStatus", kSessionCheckDelay);
}

void SessionManager::OnDestroy() {
    // Leaving the program: the last visit ends now.
    StoreSessionTime(kLastAccessedDateKey, SessionNow());
}

void SessionManager::OnApplicationPause(bool paused) {
    const std::int64_t now = SessionNow();
    if (paused) {
        isFreshLauched = false;
        PlayerPrefs::Batch([&] {
            StoreSessionTime(kLastPauseTimeKey, now);
            StoreSessionTime(kLastAccessedDateKey, now);
        });
        return;
    }
    // Until the first pause, a resume signal belongs to the launch, whose session Start has
    // already scheduled.
    if (isFreshLauched) return;
    std::int64_t pausedAt = 0;
    const bool known = ReadSessionTime(kLastPauseTimeKey, pausedAt);
    // A pause time in the future (the clock went back) counts as a long absence.
    const double away = static_cast<double>(now - pausedAt) / engine::kTicksPerSecond;
    // With the default threshold, 119 seconds away continues the session and 120 starts a new one.
    // With no known pause time, away means nothing and the first test decides.
    if (!known || away >= backgroundThreshHoldTimeSpan || away < 0)
        Invoke("CheckForSessionStatus", kSessionCheckDelay);
}

void SessionManager::CheckForSessionStatus() {
    const std::int64_t now = SessionNow();
    const int count = std::min(ReadSessionCounter(kSessionCountKey) + 1, kMaxSessionCount);
    const std::string dayKey = SessionOfDayKey(now);
    const int dayCount = std::min(ReadSessionCounter(dayKey) + 1, kMaxSessionCount);
    std::int64_t last = 0, first = 0;
    // The last visit ended at the latest pause or shutdown, so after ten minutes in the background
    // this is about 600 seconds plus the check delay, in ticks. With no stored date it is 0.
    const std::int64_t sinceLast = ReadSessionTime(kLastAccessedDateKey, last) ? now - last : 0;
    const std::int64_t sinceFirst = ReadSessionTime(kFirstOpenDateKey, first) ? now - first : 0;
    PlayerPrefs::Batch([&] {
        PlayerPrefs::SetInt(kSessionCountKey, count);
        // This pause has now been counted, so its time is removed.
        PlayerPrefs::DeleteKey(kLastPauseTimeKey);
        PlayerPrefs::SetInt(dayKey, dayCount);
    });
    // Stored before the event, so a listener that asks getCurrentSessionInfo gets the same values.
    currentSessionInfo = SessionInfo{count, dayCount, sinceLast, sinceFirst};
    OnSessionUpdatedEvent.Raise(currentSessionInfo);
}

}  // namespace Orvane
