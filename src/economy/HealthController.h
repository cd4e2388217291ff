// Lives for the campaign: spent on a lost, quit or restarted level, one back every
// `restoreDuration` minutes of wall-clock time, also while the program is closed. While lives are
// missing the controller sleeps on the scene's clock until the next one is due, woken early when
// the clock is moved or the program comes back from the background.
#pragma once

#include "platform/Object.h"
#include "platform/Routine.h"
#include "platform/Singleton.h"

#include <cstdint>
#include <string>

namespace engine {
class Button;
class Text;
}  // namespace engine

namespace Orvane {

class HealthController : public engine::Singleton<HealthController> {
public:
    engine::Ref<engine::Text> energyText;
    engine::Ref<engine::Text> timerText;
    int maxEnergy = 5;
    int restoreDuration = 10;  // minutes per life
    engine::Ref<engine::Button> btnLives;
    int currentEnergy = 0;  // may exceed maxEnergy after buying lives
    std::int64_t nextEnergyTime = 0;  // ticks of the local clock
    std::int64_t lastEnergyTime = 0;
    bool isRestoring = false;
    // The longest sleep while restoring: a wall clock moved unseen (the date set by hand, a
    // machine woken from sleep) is noticed at the latest this many seconds later.
    static constexpr float kLongestSleep = 10;

    static constexpr const char* kEnergyKey = "currentEnergy";
    static constexpr const char* kNextEnergyTimeKey = "nextEnergyTime";
    static constexpr const char* kLastEnergyTimeKey = "lastEnergyTime";
    static constexpr int kMaxStoredEnergy = 999;  // more is damage, not a purchase
    static constexpr int kLivesPerPurchase = 5;

    void UseEnergy();
    int GetCurrentHealth() const { return currentEnergy; }
    // The timer text: "MM:SS" to the next life, or "full".
    std::string GetCurrentTime() const;
    void UpdateEnergy();
    // Lives changed from outside (bought, rewarded, read again): the timer text and the wait for
    // the next life follow.
    void UpdateEnergyTimer();
    static std::int64_t AddDuration(std::int64_t dateTime, int minutes);
    void Load();
    void Save();
    // Five lives for `AppSettings.lifeCost` coins, paid and granted in one store transaction.
    // False (nothing bought) with too few coins.
    bool BuyLivesWithCoins();
    // Seconds to the next life, 0 when none is due (full); never above one interval (a clock
    // set back is clamped at the next wake).
    int SecondsToNextLife() const;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;

private:
    engine::Routine RestoreRoutine();
    void ShowTimer();
    // (Re)starts the wait for the next life, or ends it when the lives are full; shows the timer.
    void StartRestoring();
    // Whole lives that fell due, granted interval after interval up to the cap.
    void GrantDueLives(std::int64_t now);
    // A clock set back leaves the next life at most one interval away.
    void ClampToClock(std::int64_t now);
    std::int64_t Interval() const;

    engine::RoutineId m_restoring = 0;
    bool m_started = false;
    int m_savedEnergy = -1;
    std::int64_t m_savedNext = -1, m_savedLast = -1;
};

}  // namespace Orvane
