// Vector2Tweener: tweens a UI element's anchored position (x, y).
#pragma once

#include "platform/Math.h"
#include "tween/OVTweenBehaviour.h"
#include "tween/OVTweener.h"

namespace Orvane::UITween {

class Vector2Tweener final
    : public OVValueTweener<Vector2Tweener, engine::Vector2, OVTweenBehaviour> {
public:
    void SetValue(engine::Vector2 value) override;
};

}  // namespace Orvane::UITween
