// Image: fill amount clamping and native sizing.
#include "platform/Image.h"

#include "platform/RectTransform.h"

#include <cmath>

namespace engine {

void Image::set_fillAmount(float value) {
    m_fillAmount = std::isnan(value) ? 0 : Mathf::Clamp01(value);
}

void Image::SetNativeSize() {
    RectTransform* rt = rectTransform();
    if (!rt || !sprite) return;
    const Vector2 native = sprite->nativeSize();
    if (native.x <= 0 || native.y <= 0) return;
    // Keep the anchors: set the size the rectangle ends up with.
    rt->SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, native.x);
    rt->SetSizeWithCurrentAnchors(RectTransform::Axis::Vertical, native.y);
}

}  // namespace engine
