// Daily rewards: one reward per calendar day from the second session on; the series counts one
// day per collection and missed days do not break it.
#pragma once

#include "platform/Event.h"
#include "platform/Singleton.h"
#include "profile/AppSettings.h"

#include <cstdint>

namespace Orvane {

struct SessionInfo;

class DailyRewardManager : public engine::Singleton<DailyRewardManager> {
public:
    bool hasInitialised = false;
    bool isDailyRewardAvailable = false;
    int currentRewardDay = 1;  // the series day being offered

    static constexpr const char* kLastRewardDayKey = "lastRewardDay";
    static constexpr const char* kLastCollectionDateKey = "lastRewardCollectionDate";
    static constexpr int kMaxRewardDay = 1'000'000;
    static constexpr int kDaysPerWeek = 7;

    // A reward became due: the screens queue "DailyRewardScreen".
    static inline engine::Event<> OnDailyRewardAvailableEvent;

    void Initialise();
    void OnSessionUpdated(const SessionInfo& info);
    void CheckForDailyReward();
    // Records today's collection of `currentRewardDay`.
    void SaveCollectRewardInfo();
    // Credits the reward of the current series day and records the collection, in one store
    // transaction: the reward is never lost after being recorded, nor given twice.
    void CollectCurrentReward();

    // Panel day (1-based) shown as the current one for a series day: day 9 is panel 2.
    static int WeekDayOf(int seriesDay);
    // The table entry of panel day `day`: days beyond the table repeat its last entry.
    static AllDayRewards GetRewardForDay(const DailyRewardSettings& settings, int day);
    // The stored series day last collected (0 when none).
    static int LastRewardDay();

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;

private:
    void MakeRewardAvailable();
    bool UseDailyRewards() const;
    bool m_started = false;
};

}  // namespace Orvane
