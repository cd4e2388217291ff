// OVTweenBehaviour: the tween record for node properties (positions, rotations, scales).
#pragma once

#include "platform/Object.h"
#include "platform/Transform.h"
#include "tween/OVTweenComponent.h"

namespace Orvane::UITween {

// Abstract; FloatTweener, Vector2Tweener and Vector3Tweener supply the value kind.
class OVTweenBehaviour : public OVTweenComponent {
public:
    // The node whose property is written: always the node this tween is attached to.
    engine::Ref<engine::Transform> thisTransform;

protected:
    void BindTarget() override { thisTransform = transform(); }
    bool HasTarget() const override { return static_cast<bool>(thisTransform); }
};

}  // namespace Orvane::UITween
