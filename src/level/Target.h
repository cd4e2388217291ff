// One goal item of the goal panel: the picture of what to collect and how many are left.
#pragma once

#include "data/Enums.h"
#include "platform/Component.h"

namespace engine {
class GameObject;
class Image;
class Text;
}  // namespace engine

class Target : public engine::Behaviour {
public:
    Orvane::SpriteType spriteType = Orvane::SpriteType::Empty;  // what the goal counts
    Orvane::SpriteType goalType = Orvane::SpriteType::Empty;    // as the level names it (Bird)
    int target = 0;  // still to collect, never below 0
    engine::Text* targetText = nullptr;
    engine::Image* image = nullptr;
    engine::GameObject* tickMark = nullptr;

    void Initialize(int targetCount, Orvane::SpriteType type);
    // A Bird goal counts the hats its birds fly out of.
    void SetSpriteType(Orvane::SpriteType type);
    void UpdateSprite();
    void UpdateTargetText();
    // One item counted: met goals move to the controller's completed list.
    void UpdateTargetCount();
    void PlayTargetShakeEffect();
    void PlayShakeAnimation();
    int GetRemainingTarget() const { return target; }
};
