// FloatTweener: tweens one component of a node property (anchored x, a position axis, an angle,
// a scale axis), reading the other components afresh in every step.
#pragma once

#include "tween/OVTweenBehaviour.h"
#include "tween/OVTweener.h"

namespace Orvane::UITween {

class FloatTweener final : public OVValueTweener<FloatTweener, float, OVTweenBehaviour> {
public:
    void SetValue(float value) override;
};

}  // namespace Orvane::UITween
