// The coin fly-in: ten icons fly one after another to a point (the coin counter, or the place
// coins were paid to), with a light haptic pulse as each arrives; the whole object then goes.
#pragma once

#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/Object.h"
#include "platform/Routine.h"
#include "platform/Sprite.h"

#include <vector>

namespace engine {
class Image;
class RectTransform;
class Scene;
class Transform;
}  // namespace engine

namespace Orvane {

class RewardAddAnimation : public engine::Behaviour {
public:
    static constexpr const char* kTemplateName = "RewardAnimation";
    static constexpr int kAnimatedElements = 10;

    std::vector<engine::RectTransform*> allElements;
    std::vector<engine::Image*> allSprites;
    engine::SpriteHandle coinSpriteTemplate;
    engine::Vector2 elementMovePosition{0, 0};

    // Registers the "RewardAnimation" template: ten coin icons in a small cluster.
    static void RegisterTemplate(engine::Scene& scene);
    // Pictures: none (or all null) every icon a coin; one: all that; two: icons 0-4 and 5-9;
    // three: 0-2, 3-5, 6-9; four or more: left as they are.
    void PlayCoinsBalanceUpdateAnimation(engine::Vector2 toPosition, float delay,
                                         const std::vector<engine::SpriteHandle>& sprites = {});
    void DestroyAnim();
    // The pictures the icons get for `sprites` (the rule above), for the first ten icons.
    static std::vector<int> PictureIndexFor(const std::vector<engine::SpriteHandle>& sprites);

private:
    engine::Routine FlyIn(float delay);
};

}  // namespace Orvane
