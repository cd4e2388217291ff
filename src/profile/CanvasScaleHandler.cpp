// Width-or-height match of the canvas scaler by the display's aspect ratio.
#include "profile/CanvasScaleHandler.h"

#include "platform/Canvas.h"
#include "platform/Device.h"
#include "platform/GameObject.h"

#include <algorithm>

namespace Orvane {

// Sets the canvas scaler's match value once, on Awake, from the display's proportions, whichever
// way it is turned.
void CanvasScaleHandler::Awake() { Apply(); }

float CanvasScaleHandler::MatchFor(float width, float height) {
    const float shortSide = std::min(width, height);
    // Avoids dividing by zero when a side is empty.
    if (shortSide <= 0) return 0.5f;
    // 1536 x 2048 gives 1.33 and so 1; 1080 x 1920 gives 1.78 and so 0.5.
    return std::max(width, height) / shortSide < kLongScreenRatio ? 1.0f : 0.5f;
}

void CanvasScaleHandler::Apply() {
    auto* scaler = GetComponent<engine::CanvasScaler>();
    if (!scaler) return;
    const engine::Vector2 size = engine::Device::Current().DisplaySize();
    scaler->matchWidthOrHeight = MatchFor(size.x, size.y);
}

}  // namespace Orvane
