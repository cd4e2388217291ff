// Chooses how the UI scales on long and wide screens.
#pragma once

#include "platform/Component.h"

namespace Orvane {

class CanvasScaleHandler : public engine::Behaviour {
public:
    static constexpr float kLongScreenRatio = 1.75f;

    void Apply();
    // Match height (1) below the long-screen ratio, halfway (0.5) from it on.
    static float MatchFor(float width, float height);

protected:
    void Awake() override;
};

}  // namespace Orvane
