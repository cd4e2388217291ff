// The daily-reward screen ("DailyRewardScreen"): a week of day panels, the current one collects
// by itself; the continue button wakes after three seconds.
#pragma once

#include "platform/Component.h"
#include "platform/Object.h"
#include "profile/AppSettings.h"

#include <vector>

namespace engine {
class Button;
}

namespace Orvane {

class DailyRewardPanel;

class DailyRewards : public engine::Behaviour {
public:
    std::vector<DailyRewardPanel*> allDayRewards;
    engine::Ref<engine::Button> btnContinue;

    static constexpr float kContinueDelay = 3;

    void PrepareDailyRewardScreen(int currentRewardDay);
    AllDayRewards GetRewardForDay(int day) const;
    void EnableContinueButton();
    void OnContinueButtonPressed();
    void OnCloseButtonPressed();

protected:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace Orvane
