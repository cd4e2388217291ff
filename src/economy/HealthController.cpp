// Lives and their regeneration on the device's local clock.
#include "economy/HealthController.h"

#include "economy/CurrencyManager.h"
#include "economy/StoredValue.h"
#include "platform/DateTime.h"
#include "platform/Device.h"
#include "platform/Application.h"
#include "platform/KeyValueStore.h"
#include "platform/Log.h"
#include "platform/Text.h"
#include "profile/ProfileManager.h"

#include <fmt/format.h>

#include <algorithm>
#include <utility>

namespace Orvane {

using engine::PlayerPrefs;

namespace {
std::int64_t HealthNow() { return engine::Device::Current().NowTicks(); }

// "nextEnergyTime" and "lastEnergyTime" hold readable date-times; empty or absent reads as now.
std::int64_t ReadHealthTime(const char* key, std::int64_t now) {
    if (!PlayerPrefs::HasKey(key)) return now;
    const std::string text = PlayerPrefs::GetString(key);
    if (text.empty()) return now;
    if (auto parsed = engine::DateTime::ParseIso(text)) return parsed->Ticks();
    StoredValue::KeepCorrupt(key, text, "reset to the current time");
    PlayerPrefs::SetString(key, engine::DateTime::FromTicks(now).ToIsoString());
    return now;
}
}  // namespace

std::int64_t HealthController::Interval() const {
    return static_cast<std::int64_t>(std::max(1, restoreDuration)) * engine::kTicksPerMinute;
}

std::int64_t HealthController::AddDuration(std::int64_t dateTime, int minutes) {
    return std::clamp<std::int64_t>(dateTime + minutes * engine::kTicksPerMinute, 0,
                                    engine::kMaxTicks);
}

void HealthController::OnEnable() {
    // A moved clock or a return from the background may have made lives due, or pushed the next
    // one away: the wait is worked out again.
    engine::Device::OnClockMoved().Add(this, [this] {
        if (m_started) StartRestoring();
    });
    engine::Application::OnApplicationPause().Add(this, [this](bool paused) {
        if (!paused && m_started) StartRestoring();
    });
}

void HealthController::OnDisable() {
    engine::Device::OnClockMoved().Remove(this);
    engine::Application::OnApplicationPause().Remove(this);
}

void HealthController::Start() {
    // A new player starts full.
    if (!PlayerPrefs::HasKey(kEnergyKey)) PlayerPrefs::SetInt(kEnergyKey, maxEnergy);
    Load();
    m_started = true;
    StartRestoring();
}

void HealthController::Load() {
    const std::int64_t now = HealthNow();
    currentEnergy = StoredValue::ReadInt(kEnergyKey, maxEnergy, 0, kMaxStoredEnergy);
    nextEnergyTime = ReadHealthTime(kNextEnergyTimeKey, now);
    lastEnergyTime = ReadHealthTime(kLastEnergyTimeKey, now);
    m_savedEnergy = currentEnergy;
    m_savedNext = nextEnergyTime;
    m_savedLast = lastEnergyTime;
}

void HealthController::Save() {
    // Date-times are stored at whole seconds, so compare what the text will hold.
    auto text = [](std::int64_t t) { return engine::DateTime::FromTicks(t).ToIsoString(); };
    PlayerPrefs::Batch([&] {
        PlayerPrefs::SetInt(kEnergyKey, currentEnergy);
        PlayerPrefs::SetString(kNextEnergyTimeKey, text(nextEnergyTime));
        PlayerPrefs::SetString(kLastEnergyTimeKey, text(lastEnergyTime));
    });
    m_savedEnergy = currentEnergy;
    m_savedNext = nextEnergyTime;
    m_savedLast = lastEnergyTime;
}

void HealthController::UpdateEnergy() {
    if (energyText) energyText->set_text(std::to_string(currentEnergy));
}

int HealthController::SecondsToNextLife() const {
    if (currentEnergy >= maxEnergy) return 0;
    const std::int64_t span = std::min(nextEnergyTime - HealthNow(), Interval());
    return span > 0 ? static_cast<int>(span / engine::kTicksPerSecond) : 0;
}

std::string HealthController::GetCurrentTime() const {
    if (currentEnergy >= maxEnergy) return "full";
    // Minutes and seconds of the span only, as the timer shows them (no hours).
    const int seconds = SecondsToNextLife();
    return fmt::format("{:02}:{:02}", (seconds / 60) % 60, seconds % 60);
}

void HealthController::ShowTimer() {
    if (timerText) timerText->set_text(GetCurrentTime());
}

void HealthController::UpdateEnergyTimer() {
    // Once restoring has begun, the restarted wait shows the timer.
    if (m_started)
        StartRestoring();
    else
        ShowTimer();
}

void HealthController::ClampToClock(std::int64_t now) {
    if (lastEnergyTime > now) lastEnergyTime = now;
    if (nextEnergyTime > now + Interval()) nextEnergyTime = now + Interval();
}

void HealthController::GrantDueLives(std::int64_t now) {
    ClampToClock(now);
    std::int64_t due = nextEnergyTime;
    bool restored = false;
    while (now > due && currentEnergy < maxEnergy) {
        ++currentEnergy;
        if (lastEnergyTime > due) due = lastEnergyTime;
        due += Interval();
        restored = true;
    }
    if (restored) {
        nextEnergyTime = due;
        lastEnergyTime = now;
    }
}

engine::Routine HealthController::RestoreRoutine() {
    isRestoring = true;
    for (;;) {
        const std::int64_t now = HealthNow();
        GrantDueLives(now);
        UpdateEnergy();
        ShowTimer();
        // Written when something changed: the same values again would only wear the disk.
        if (currentEnergy != m_savedEnergy || nextEnergyTime != m_savedNext ||
            lastEnergyTime != m_savedLast)
            Save();
        if (currentEnergy >= maxEnergy) break;
        // A life is granted once the clock is past its time: wake just after it.
        const double due = static_cast<double>(nextEnergyTime - now + 1) / engine::kTicksPerSecond;
        co_await engine::WaitForSecondsRealtime{static_cast<float>(std::min<double>(due, kLongestSleep))};
    }
    isRestoring = false;
}

void HealthController::StartRestoring() {
    if (m_restoring) StopCoroutine(std::exchange(m_restoring, 0));
    isRestoring = false;
    if (currentEnergy >= maxEnergy) {
        UpdateEnergy();
        ShowTimer();
        return;
    }
    // The routine shows the lives and the timer at once; an inactive object runs none.
    m_restoring = StartCoroutine(RestoreRoutine());
    if (!m_restoring) ShowTimer();
}

void HealthController::UseEnergy() {
    if (currentEnergy <= 0) {
        engine::Log::Info("No more life");
        return;
    }
    const bool wasFull = currentEnergy == maxEnergy;
    --currentEnergy;
    if (wasFull) nextEnergyTime = AddDuration(HealthNow(), restoreDuration);
    // Durable at once: a kill right after a lost level must not hand the life back.
    Save();
    UpdateEnergy();
    UpdateEnergyTimer();
}

bool HealthController::BuyLivesWithCoins() {
    CurrencyManager* currency = CurrencyManager::Instance();
    ProfileManager* profile = ProfileManager::Instance();
    if (!currency) return false;
    const int cost = profile ? profile->GetAppSettings().lifeCost : 50;
    const bool bought = currency->Purchase(cost, [this] {
        currentEnergy = std::min(currentEnergy + kLivesPerPurchase, kMaxStoredEnergy);
        Save();
    });
    if (bought) {
        UpdateEnergy();
        UpdateEnergyTimer();
    }
    return bought;
}

}  // namespace Orvane
