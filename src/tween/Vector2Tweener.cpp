// Writing a 2-vector tween's value: only the anchored position takes one.
#include "tween/Vector2Tweener.h"

#include "platform/RectTransform.h"

namespace Orvane::UITween {

void Vector2Tweener::SetValue(engine::Vector2 value) {
    engine::Transform* t = thisTransform.get();
    if (!t || animationType != AnimationType::AnchoredPosition || !t->isRect()) return;
    static_cast<engine::RectTransform*>(t)->anchoredPosition = value;
}

}  // namespace Orvane::UITween
