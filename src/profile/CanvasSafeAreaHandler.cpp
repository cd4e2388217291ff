// Offsets applied only when the safe area leaves a strip at the top.
#include "profile/CanvasSafeAreaHandler.h"

#include "platform/Device.h"
#include "platform/RectTransform.h"

namespace Orvane {

// Shifts a rectangle once, on Awake, if the safe area ends below the display's top edge.
void CanvasSafeAreaHandler::Awake() { Apply(); }

void CanvasSafeAreaHandler::Apply() {
    engine::RectTransform* rect = rectTransform();
    if (!rect) return;
    const engine::Device& device = engine::Device::Current();
    const engine::Rect area = device.SafeArea();
    // A display 2400 high with a safe area at y 0 and height 2300 leaves 100, so the offsets
    // apply.
    if (device.DisplaySize().y - (area.y + area.height) > 0) SetOffsets(*rect, offsetMin, offsetMax);
}

void CanvasSafeAreaHandler::SetOffsets(engine::RectTransform& rect, engine::Vector2 min,
                                       engine::Vector2 max) {
    // With min.y 0, max.y -80 and pivot 0.5, sizeDelta.y is -80 and anchoredPosition.y is -40.
    rect.sizeDelta = {max.x - min.x, max.y - min.y};
    rect.anchoredPosition = {min.x + rect.sizeDelta.x * rect.pivot.x,
                             min.y + rect.sizeDelta.y * rect.pivot.y};
}

}  // namespace Orvane
