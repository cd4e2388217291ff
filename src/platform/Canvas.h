// The root of a UI tree and the scaler that maps the reference layout onto the screen.
#pragma once

#include "platform/Component.h"
#include "platform/Math.h"

namespace engine {

class Canvas : public Behaviour {
public:
    int sortingOrder = 0;  // canvases draw in this order, above world sprites
};

class CanvasScaler : public Behaviour {
public:
    Vector2 referenceResolution{1080, 1920};
    float matchWidthOrHeight = 0;  // 0 matches width, 1 matches height, blends between

    // Resizes the canvas root to the screen in reference units and records the scale factor.
    void Apply();
    static float ScaleFor(Vector2 reference, float match, float screenWidth, float screenHeight);

protected:
    void Awake() override { Apply(); }
    void LateUpdate() override;

private:
    int m_lastWidth = -1, m_lastHeight = -1;
};

}  // namespace engine
