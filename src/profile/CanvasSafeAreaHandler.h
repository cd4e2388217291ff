// Moves a UI element's edges by authored offsets when the display has a top inset (a notch).
#pragma once

#include "platform/Component.h"
#include "platform/Math.h"

namespace Orvane {

class CanvasSafeAreaHandler : public engine::Behaviour {
public:
    engine::Vector2 offsetMin;
    engine::Vector2 offsetMax;

    void Apply();
    // The rectangle's edge offsets from its anchors, as layout tools name them.
    static void SetOffsets(engine::RectTransform& rect, engine::Vector2 min, engine::Vector2 max);

protected:
    void Awake() override;
};

}  // namespace Orvane
