// Fits a UI element to the display's safe area (the part not covered by notches and bars).
#pragma once

#include "platform/Component.h"

namespace Orvane {

class SafeArea : public engine::Behaviour {
public:
    void ApplySafeArea();

protected:
    void Awake() override;
};

}  // namespace Orvane
