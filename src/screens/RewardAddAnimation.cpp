// The coin fly-in.
#include "screens/RewardAddAnimation.h"

#include "platform/GameObject.h"
#include "platform/Image.h"
#include "platform/RectTransform.h"
#include "platform/Scene.h"
#include "profile/ProfileManager.h"
#include "profile/ThemeManager.h"
#include "profile/UIFeedback.h"
#include "tween/OVTweenExtentions.h"
#include "tween/Vector3Tweener.h"

namespace Orvane {

namespace {
// Builds a cluster of coin icons from a scene template, gives them their pictures, flies them one
// by one to a point and then destroys the whole object. RegisterTemplate has to run before the
// template can be used by name. The template fills allElements and allSprites in the same order,
// so one index means the same icon in both. The play call stores the target and starts FlyIn,
// which reads it after the delay.
constexpr float kRewardFlight = 0.5f;
// Counted from the end of the delay, the tenth icon leaves at 0.45 s and lands at 0.95 s, and the
// object goes at about 1 s.
constexpr float kRewardStagger = 0.05f;
constexpr float kRewardIconSide = 72;
}  // namespace

void RewardAddAnimation::RegisterTemplate(engine::Scene& scene) {
    scene.RegisterTemplate(kTemplateName, [](engine::Scene& s, engine::Transform* parent) {
        engine::GameObject* root = s.CreateUIObject(kTemplateName, parent);
        auto* self = root->AddComponent<RewardAddAnimation>();
        ThemeManager* theme = ThemeManager::InstanceIfExists();
        self->coinSpriteTemplate = theme ? theme->GetBlockSpriteWithTag("Coin") : nullptr;
        // The offsets below are computed, not random, so the cluster looks the same each time.
        // They stay within -45 to 44 on both axes: icon 3 gets 111 % 90 - 45 = -24 and 159 % 90 -
        // 45 = 24.
        for (int i = 0; i < kAnimatedElements; ++i) {
            engine::GameObject* icon = s.CreateUIObject("Coin" + std::to_string(i), root->transform());
            auto* rt = icon->rectTransform();
            rt->sizeDelta = {kRewardIconSide, kRewardIconSide};
            // A loose cluster, so the icons leave one by one from slightly different places.
            rt->anchoredPosition = {static_cast<float>((i * 37) % 90 - 45),
                                 static_cast<float>((i * 53) % 90 - 45)};
            auto* image = icon->AddComponent<engine::Image>();
            // The icons fly over other controls and must not catch touches meant for them.
            image->raycastTarget = false;
            image->preserveAspect = true;
            image->sprite = self->coinSpriteTemplate;
            self->allElements.push_back(rt);
            self->allSprites.push_back(image);
        }
        return root;
    });
}

// Null sprites are left out of the count that picks the rule. With three pictures, icon 5 gets
// picture 1 and icon 6 gets picture 2, so the last picture has four icons and the others three.
std::vector<int> RewardAddAnimation::PictureIndexFor(const std::vector<engine::SpriteHandle>& sprites) {
    int n = 0;
    for (const auto& s : sprites) n += s ? 1 : 0;
    std::vector<int> index(kAnimatedElements, -1);  // -1: the default coin
    for (int i = 0; i < kAnimatedElements; ++i) {
        if (n == 1) index[i] = 0;
        else if (n == 2) index[i] = i < 5 ? 0 : 1;
        else if (n == 3) index[i] = i < 3 ? 0 : (i < 6 ? 1 : 2);
        else if (n >= 4) index[i] = -2;  // left as it is
    }
    return index;
}

void RewardAddAnimation::PlayCoinsBalanceUpdateAnimation(engine::Vector2 toPosition, float delay,
                                                         const std::vector<engine::SpriteHandle>& sprites) {
    elementMovePosition = toPosition;
    const std::vector<int> index = PictureIndexFor(sprites);
    for (std::size_t i = 0; i < allSprites.size() && i < index.size(); ++i) {
        // This has to come before the sign test below: -2 is negative as well and would turn the
        // icon into the default coin.
        if (index[i] == -2) continue;
        allSprites[i]->sprite = index[i] < 0 ? coinSpriteTemplate : sprites[static_cast<std::size_t>(index[i])];
    }
    StartCoroutine(FlyIn(delay));
}

engine::Routine RewardAddAnimation::FlyIn(float delay) {
    co_await engine::WaitForSeconds{delay};
    const engine::Vector3 target{elementMovePosition.x, elementMovePosition.y, 0};
    for (std::size_t i = 0; i < allElements.size() && i < static_cast<std::size_t>(kAnimatedElements); ++i) {
        // The lambda captures nothing and looks up the profile on arrival, so a vibration setting
        // changed during the flight already counts.
        UITween::OVTweenExtentions::Position(allElements[i], target, kRewardFlight)->OnComplete([] {
            ProfileManager* profile = ProfileManager::InstanceIfExists();
            if (profile && profile->IsVibrationEnabled())
                if (UIFeedback* feedback = UIFeedback::InstanceIfExists()) feedback->PlayHapticLight();
        });
        co_await engine::WaitForSeconds{kRewardStagger};
    }
    // The last icon left one stagger ago, so a full flight time lets it land before its object is
    // destroyed.
    co_await engine::WaitForSeconds{kRewardFlight};
    DestroyAnim();
}

void RewardAddAnimation::DestroyAnim() { scene().Destroy(gameObject()); }

}  // namespace Orvane
