// Writing a 3-vector tween's value to the property its animation type names.
#include "tween/Vector3Tweener.h"

#include "platform/RectTransform.h"

namespace Orvane::UITween {

void Vector3Tweener::SetValue(engine::Vector3 value) {
    engine::Transform* t = thisTransform.get();
    if (!t) return;
    switch (animationType) {
        case AnimationType::AnchoredPosition3D:
            if (t->isRect()) static_cast<engine::RectTransform*>(t)->set_anchoredPosition3D(value);
            return;
        case AnimationType::Position:
            t->set_position(value);
            return;
        case AnimationType::LocalPosition:
            t->set_localPosition(value);
            return;
        case AnimationType::LocalRotationTo:
            t->set_localEulerAngles(value);
            return;
        case AnimationType::LocalScale:
            t->set_localScale(value);
            return;
        default:
            return;  // not a 3-vector property of a node
    }
}

}  // namespace Orvane::UITween
