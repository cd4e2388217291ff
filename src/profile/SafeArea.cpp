// Anchors from the safe area divided by the display size.
#include "profile/SafeArea.h"

#include "platform/Device.h"
#include "platform/RectTransform.h"

namespace Orvane {

// Turns the safe area into anchor fractions of the display, once on waking and again whenever
// ApplySafeArea is called.
void SafeArea::Awake() { ApplySafeArea(); }

void SafeArea::ApplySafeArea() {
    engine::RectTransform* rect = rectTransform();
    const engine::Device& device = engine::Device::Current();
    const engine::Vector2 screen = device.DisplaySize();
    if (!rect || screen.x <= 0 || screen.y <= 0) return;
    const engine::Rect area = device.SafeArea();
    // On a 1000 by 2000 display, an area from y 100 with height 1800 gives 0.05 and 0.95.
    rect->anchorMin = {area.x / screen.x, area.y / screen.y};
    rect->anchorMax = {(area.x + area.width) / screen.x, (area.y + area.height) / screen.y};
}

}  // namespace Orvane
