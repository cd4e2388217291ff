// The win screen of a level: coins for a first win of the highest unlocked level, the next
// level, or back to the level map.
#pragma once

#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/Object.h"

namespace engine {
class Button;
class GameObject;
class RectTransform;
class Text;
}  // namespace engine

namespace Orvane {

class GameWin : public engine::Behaviour {
public:
    engine::Ref<engine::Text> levelText;
    engine::Ref<engine::Button> adButton;
    engine::Ref<engine::Button> continueButton;
    engine::Ref<engine::Button> levelsButton;
    engine::Vector2 levelsButtonPlace;  // below Next level; alone it takes Next level's place
    engine::Ref<engine::RectTransform> coinAnimationOrigin;

    static constexpr int kWinRewardCoins = 5;
    static constexpr int kLastLevel = 300;

    void AddRewardCoins();
    void OnLevelsButtonPressed();
    void OnContinueButtonPressed();
    void GetFiveCoinsByWatchingAdBtnPressed() {}

protected:
    void OnEnable() override;
};

}  // namespace Orvane
