// Writing a float tween's value to the property its animation type names.
#include "tween/FloatTweener.h"

#include "platform/RectTransform.h"

namespace Orvane::UITween {

namespace {
// Replaces axis `index` (0 x, 1 y, 2 z) of `v`.
engine::Vector3 FloatTweenerWithAxis(engine::Vector3 v, int index, float value) {
    (index == 0 ? v.x : index == 1 ? v.y : v.z) = value;
    return v;
}
// Relies on the X, Y and Z members of a property standing next to each other in AnimationType, in
// that order: the X type gives 0, Y gives 1 and Z gives 2. Inserting a member between them would
// write the wrong axis.
int FloatTweenerAxisFrom(AnimationType type, AnimationType xType) {
    return static_cast<int>(type) - static_cast<int>(xType);
}
}  // namespace

// Reads the whole vector, replaces one axis and writes it back, so tweens on different axes of one
// node can run together without undoing each other.
void FloatTweener::SetValue(float value) {
    engine::Transform* t = thisTransform.get();
    if (!t) return;
    // The cast is valid only for a rect node. On a plain node rect stays null and the anchor types
    // below write nothing.
    auto* rect = t->isRect() ? static_cast<engine::RectTransform*>(t) : nullptr;
    switch (animationType) {
        case AnimationType::AnchorX:
        case AnimationType::AnchorY:
        case AnimationType::AnchorZ:
            if (rect) {
                const int axis = FloatTweenerAxisFrom(animationType, AnimationType::AnchorX);
                rect->set_anchoredPosition3D(
                    FloatTweenerWithAxis(rect->anchoredPosition3D(), axis, value));
            }
            return;
        case AnimationType::PositionX:
        case AnimationType::PositionY:
        case AnimationType::PositionZ: {
            const int axis = FloatTweenerAxisFrom(animationType, AnimationType::PositionX);
            t->set_position(FloatTweenerWithAxis(t->position(), axis, value));
            return;
        }
        case AnimationType::LocalPositionX:
        case AnimationType::LocalPositionY:
        case AnimationType::LocalPositionZ: {
            const int axis = FloatTweenerAxisFrom(animationType, AnimationType::LocalPositionX);
            t->set_localPosition(FloatTweenerWithAxis(t->localPosition(), axis, value));
            return;
        }
        case AnimationType::LocalRotationToX:
        case AnimationType::LocalRotationToY:
        case AnimationType::LocalRotationToZ: {
            const int axis = FloatTweenerAxisFrom(animationType, AnimationType::LocalRotationToX);
            t->set_localEulerAngles(FloatTweenerWithAxis(t->localEulerAngles(), axis, value));
            return;
        }
        case AnimationType::RotateByZ:  // the same effect as LocalRotationToZ
            // The axis is given directly because this type is not part of an X, Y, Z group. The
            // value is the resulting angle, not an increment: 30 sets z to 30 whatever it was
            // before.
            t->set_localEulerAngles(FloatTweenerWithAxis(t->localEulerAngles(), 2, value));
            return;
        case AnimationType::LocalScaleX:
        case AnimationType::LocalScaleY:
        case AnimationType::LocalScaleZ: {
            const int axis = FloatTweenerAxisFrom(animationType, AnimationType::LocalScaleX);
            t->set_localScale(FloatTweenerWithAxis(t->localScale(), axis, value));
            return;
        }
        // A tween with such a type still runs to its end and fires its callbacks, but its values
        // go nowhere.
        default:
            return;  // not a float property of a node
    }
}

}  // namespace Orvane::UITween
