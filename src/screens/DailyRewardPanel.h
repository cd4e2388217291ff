// One day of the daily-reward screen: its day number, what it gives (coins, or lives, or
// power-ups) and whether it was collected; the current day's panel collects after a second.
#pragma once

#include "platform/Component.h"
#include "platform/Object.h"
#include "profile/AppSettings.h"

#include <string>
#include <vector>

namespace engine {
class GameObject;
class Image;
class RectTransform;
class Text;
}  // namespace engine

namespace Orvane {

class DailyRewardPanel : public engine::Behaviour {
public:
    int coinAmount = 0, lifeAmount = 0, rotateAmount = 0, singleBlockAmount = 0, bombAmount = 0;
    engine::Ref<engine::Text> txtDay;
    engine::Ref<engine::Image> imgBackground;
    // Each picture object holds a count text child named "Count".
    engine::GameObject* coinSprite = nullptr;
    engine::GameObject* lifeSprite = nullptr;
    engine::GameObject* bombSprite = nullptr;
    engine::GameObject* singleBlockSprite = nullptr;
    engine::GameObject* rotateSprite = nullptr;
    engine::Ref<engine::RectTransform> CoinsRewardPlacement;
    std::vector<std::string> animationSprite;  // theme tags of the fly-in pictures (up to 3)
    bool isCurrentDay = false;

    static constexpr float kCollectDelay = 1;

    void SetReward(int day, int currentRewardDay, const AllDayRewards& reward);
    void AnimateAndProcessRewards();
};

}  // namespace Orvane
