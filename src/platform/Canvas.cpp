// Canvas scaling: one scale factor blended between width and height matching (in log space).
#include "platform/Canvas.h"

#include "platform/GameObject.h"
#include "platform/RectTransform.h"
#include "platform/Scene.h"

#include <cmath>

namespace engine {

// Fits the UI root to the screen. Each axis gives a ratio to the reference, and match blends their
// logarithms, so halfway is the geometric mean: a 1080x2400 screen against 1080x1920 has ratios 1
// and 1.25, and match 0.5 gives about 1.118. Apply stores that scale and sizes the root by it;
// LateUpdate repeats this when the screen size changes. A non-positive size gives 1.
float CanvasScaler::ScaleFor(Vector2 reference, float match, float w, float h) {
    if (reference.x <= 0 || reference.y <= 0 || w <= 0 || h <= 0) return 1;
    const float logW = std::log2(w / reference.x);
    const float logH = std::log2(h / reference.y);
    return std::pow(2.0f, logW + (logH - logW) * Mathf::Clamp01(match));
}

void CanvasScaler::Apply() {
    ScreenInfo& screen = scene().screen();
    const float scale = ScaleFor(referenceResolution, matchWidthOrHeight,
                                 static_cast<float>(screen.width), static_cast<float>(screen.height));
    screen.scaleFactor = scale;
    if (RectTransform* rt = rectTransform()) {
        rt->anchorMin = rt->anchorMax = rt->pivot = {0.5f, 0.5f};
        rt->anchoredPosition = {0, 0};
        // Dividing by the scale gives reference units: 2400 pixels at scale 1.25 become 1920.
        rt->sizeDelta = {screen.width / scale, screen.height / scale};
    }
    m_lastWidth = screen.width;
    m_lastHeight = screen.height;
}

void CanvasScaler::LateUpdate() {
    const ScreenInfo& screen = scene().screen();
    if (screen.width != m_lastWidth || screen.height != m_lastHeight) Apply();
}

}  // namespace engine
