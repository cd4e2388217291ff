// Lives for the campaign: spent on a lost, quit or restarted level, one back every
// `restoreDuration` minutes of wall-clock time, also while the program is closed.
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

    static constexpr const char* kEnergyKey = "currentEnergy";
    static constexpr const char* kNextEnergyTimeKey = "nextEnergyTime";
    static constexpr const char* kLastEnergyTimeKey = "lastEnergyTime";
    static constexpr int kMaxStoredEnergy = 999;  // more is damage, not a purchase
    static constexpr int kLivesPerPurchase = 5;

    void UseEnergy();
    int GetCurrentHealth() const { return currentEnergy; }
    // The timer text: "MM:SS" to the next life, or "full".
    std::string GetCurrentTime() const { return m_timerString; }
    void UpdateEnergy();
    void UpdateEnergyTimer();
    static std::int64_t AddDuration(std::int64_t dateTime, int minutes);
    void Load();
    void Save();
    // Five lives for `AppSettings.lifeCost` coins, paid and granted in one store transaction.
    // False (nothing bought) with too few coins.
    bool BuyLivesWithCoins();
    // Seconds to the next life, 0 when none is due (full).
    int SecondsToNextLife() const;

protected:
    void Start() override;

private:
    engine::Routine RestoreRoutine();
    void StartRestoring();
    // Whole lives that fell due, granted interval after interval up to the cap.
    void GrantDueLives(std::int64_t now);
    // A clock set back leaves the next life at most one interval away.
    void ClampToClock(std::int64_t now);
    std::int64_t Interval() const;

    std::string m_timerString = "full";
    int m_savedEnergy = -1;
    std::int64_t m_savedNext = -1, m_savedLast = -1;
};

}  // namespace Orvane
