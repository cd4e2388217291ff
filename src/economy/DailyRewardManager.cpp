// When a daily reward is due, and its collection.
#include "economy/DailyRewardManager.h"

#include "economy/CurrencyManager.h"
#include "economy/HealthController.h"
#include "economy/StoredValue.h"
#include "platform/Application.h"
#include "platform/DateTime.h"
#include "platform/Device.h"
#include "platform/KeyValueStore.h"
#include "profile/ProfileManager.h"
#include "profile/SessionManager.h"

#include <algorithm>

namespace Orvane {

using engine::PlayerPrefs;

namespace {
// Decides from the session count and the calendar whether a reward is due, offers it once, and
// credits it when collected. Session updates and returns from the background lead to the date
// check, which sets currentRewardDay and raises the offer. Collection needs a standing offer; it
// records the day and date, then passes coins and power-ups to CurrencyManager and playable lives
// to HealthController. The stored date holds back the next offer until a later calendar day.
std::int64_t DailyNow() { return engine::Device::Current().NowTicks(); }
}  // namespace

void DailyRewardManager::OnEnable() {
    SessionManager::OnSessionUpdatedEvent.Add(this,
                                              [this](const SessionInfo& i) { OnSessionUpdated(i); });
    engine::Application::OnApplicationPause().Add(this, [this](bool paused) {
        // A return from the background that comes before Start is ignored.
        if (!paused && m_started) CheckForDailyReward();
    });
}

void DailyRewardManager::OnDisable() {
    SessionManager::OnSessionUpdatedEvent.Remove(this);
    engine::Application::OnApplicationPause().Remove(this);
}

void DailyRewardManager::Start() {
    if (!hasInitialised) Initialise();
    m_started = true;
}

void DailyRewardManager::Initialise() { hasInitialised = true; }

bool DailyRewardManager::UseDailyRewards() const {
    ProfileManager* profile = ProfileManager::Instance();
    // Rewards stay on when there is no profile to ask.
    return !profile || profile->GetAppSettings().useDailyRewards;
}

int DailyRewardManager::LastRewardDay() {
    return StoredValue::ReadInt(kLastRewardDayKey, 0, 0, kMaxRewardDay);
}

void DailyRewardManager::OnSessionUpdated(const SessionInfo& info) {
    if (!UseDailyRewards()) return;
    // The second session offers day 1 directly, without looking at the stored date; other sessions
    // go through the date check.
    if (info.currentSessionCount == 2) {
        currentRewardDay = 1;
        MakeRewardAvailable();
    } else {
        CheckForDailyReward();
    }
}

void DailyRewardManager::CheckForDailyReward() {
    if (!UseDailyRewards()) return;
    const std::int64_t now = DailyNow();
    const std::int64_t last = StoredValue::ReadTicks(kLastCollectionDateKey, now);
    // Calendar days between the two dates, not 24-hour spans: 23:59 to 00:01 is one day.
    const std::int64_t days = now / engine::kTicksPerDay - last / engine::kTicksPerDay;
    // Zero days matches neither branch, so an offer still waiting from earlier the same day keeps
    // its state.
    if (days < 0) {
        // The clock went back: the series starts again, and nothing is given for a day that
        // may already have been collected.
        PlayerPrefs::DeleteKey(kLastRewardDayKey);
        // Withdraws a waiting offer too, so CollectCurrentReward does nothing. The stored date
        // stays, and the date check finds nothing due until the clock passes that day; it then
        // offers day 1.
        isDailyRewardAvailable = false;
        currentRewardDay = 0;
    } else if (days > 0) {
        // Counts from the last collected day, not from the days elapsed: after collecting day 8, a
        // gap of one day or of five both offer day 9. An offer left uncollected overnight keeps
        // its number.
        currentRewardDay = std::min(LastRewardDay() + 1, kMaxRewardDay);
        MakeRewardAvailable();
    }
}

void DailyRewardManager::MakeRewardAvailable() {
    // One offer at a time: a session and a return from the background may both find it due.
    if (isDailyRewardAvailable) return;
    // Set before the event, so a listener can collect at once and a repeated check during the
    // event raises no second offer.
    isDailyRewardAvailable = true;
    OnDailyRewardAvailableEvent.Raise();
}

void DailyRewardManager::SaveCollectRewardInfo() {
    PlayerPrefs::Batch([this] {
        PlayerPrefs::SetInt(kLastRewardDayKey, currentRewardDay);
        PlayerPrefs::SetString(kLastCollectionDateKey, std::to_string(DailyNow()));
    });
    isDailyRewardAvailable = false;
}

void DailyRewardManager::CollectCurrentReward() {
    if (!isDailyRewardAvailable) return;
    ProfileManager* profile = ProfileManager::Instance();
    const AllDayRewards reward =
        profile ? GetRewardForDay(profile->GetAppSettings().dailyRewardsSettings,
                                  WeekDayOf(currentRewardDay))
                : AllDayRewards{};
    CurrencyManager* currency = CurrencyManager::Instance();
    HealthController* health = HealthController::Instance();
    PlayerPrefs::Batch([&] {
        // Recording comes first because it clears the offer: if a listener of the coin or stock
        // events calls back into this method, it returns early instead of paying twice.
        SaveCollectRewardInfo();
        if (currency) {
            // AddCoins must precede SavePackValues, since it loads the stored stock on first use.
            currency->AddCoins(reward.allCoinRewards);
            currency->SavePackValues(reward.allLifeRewards, reward.allRotateRewards,
                                     reward.allBombRewards, reward.allSingleBlockRewards);
        }
        // Lives shown on a day panel are lives the player can play with.
        if (health && reward.allLifeRewards > 0) {
            // The cap is the storage limit, not maxEnergy, so the sum is not cut to a full set of
            // lives.
            health->currentEnergy = std::min(health->currentEnergy + reward.allLifeRewards,
                                             HealthController::kMaxStoredEnergy);
            health->Save();
            health->UpdateEnergy();
            // Restarts the wait for the next life with the new count, or ends it when the lives
            // are now full.
            health->UpdateEnergyTimer();
        }
    });
}

int DailyRewardManager::WeekDayOf(int seriesDay) {
    const int d = seriesDay % kDaysPerWeek;
    // A remainder of 0 is the last day of a week: day 7 and day 14 give 7, while day 8 gives 1.
    return d == 0 ? kDaysPerWeek : d;
}

AllDayRewards DailyRewardManager::GetRewardForDay(const DailyRewardSettings& settings, int day) {
    const auto& table = settings.allDayRewards;
    // The early return also keeps the clamp below valid, as its upper bound must not be less than
    // 1.
    if (table.empty()) return {};
    const std::size_t n = table.size();
    // Clamps before subtracting, so day 0 or below gives index 0 and not a wrapped unsigned value.
    // With five entries, day 7 becomes 5 and reads index 4.
    const std::size_t index = static_cast<std::size_t>(std::clamp<long long>(day, 1, n)) - 1;
    return table[index];
}

}  // namespace Orvane
