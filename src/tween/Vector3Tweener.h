// Vector3Tweener: tweens a whole node property (3D anchored position, world or local position,
// local Euler angles, local scale).
#pragma once

#include "platform/Math.h"
#include "tween/OVTweenBehaviour.h"
#include "tween/OVTweener.h"

namespace Orvane::UITween {

class Vector3Tweener final
    : public OVValueTweener<Vector3Tweener, engine::Vector3, OVTweenBehaviour> {
public:
    void SetValue(engine::Vector3 value) override;

    // For this kind a ping-pong count means there-and-back trips: 2 or more is stored doubled.
    Vector3Tweener* SetLoop(int count, LoopType type) {
        loopCount = count >= 2 && type == LoopType::PingPong ? count * 2 : count;
        loopType = type;
        return this;
    }
};

}  // namespace Orvane::UITween
