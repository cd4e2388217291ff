// The rescue offer after a loss: continue once, paid with coins (or by a rewarded ad).
#pragma once

#include "data/Enums.h"
#include "platform/Component.h"
#include "platform/Object.h"

#include <string>

namespace engine {
class Button;
class GameObject;
class RectTransform;
class Text;
}  // namespace engine

namespace Orvane {

class RescueGame : public engine::Behaviour {
public:
    engine::Ref<engine::Text> txtTitle;
    engine::Ref<engine::RectTransform> coinsIcon;
    engine::Ref<engine::Text> txtRescueCoinAmount;
    engine::Ref<engine::Button> BtnRescueWithAds;
    engine::GameObject* levelModesSpecificPanel = nullptr;
    engine::GameObject* otherModesSpecificPanel = nullptr;
    engine::Ref<engine::Text> otherModesScoreTxt;
    engine::Ref<engine::Text> otherModesBestScoreTxt;
    bool attemptedRescueWithCoins = false;
    std::string rescueVideoTag = "RescueGame";
    bool isRescueDone = false;

    static constexpr float kRescueDelay = 1.5f;  // the coin fly-in plays before the board returns

    void SetRescueReason(GameOverReason reason);
    void ContinueWithAdsButtonPressed();
    void ContinueWithCoinsButtonPressed();
    void ResumeGameWithRescue();
    void OnCloseButtonPressed();
    void OnRewardedAdRewarded(const std::string& watchVidoTag);
    void ReattemptRescueWithCoins();
    // The coin price from "AppSettings".
    static int RescueCost();

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    // Checks the balance now; the coins are taken together with the rescue, 1.5 s later.
    bool StartCoinRescue();
    void PayAndRescue();
    bool m_paying = false;
};

}  // namespace Orvane
