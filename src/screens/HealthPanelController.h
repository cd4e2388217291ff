// The lives panel ("MoreLivesScreen"): the lives left, the time to the next one, and five lives
// for coins.
#pragma once

#include "platform/Component.h"
#include "platform/Object.h"

namespace engine {
class Button;
class Text;
}  // namespace engine

namespace Orvane {

class HealthPanelController : public engine::Behaviour {
public:
    engine::Ref<engine::Button> btnAd;
    engine::Ref<engine::Text> txtRemainLife;
    engine::Ref<engine::Text> txtPurchaseWithCoinAmount;
    engine::Ref<engine::Text> txtNextLife;  // "Next life in 09:59", or "Lives full"

    void OnEarnOneLifeBywatchingAdButtonPressed();
    void OnEarnFiveLifeBySpendCoinsButtonPressed();
    void OnQuitButtonClick();

protected:
    void OnEnable() override;
    void Update() override;
};

}  // namespace Orvane
