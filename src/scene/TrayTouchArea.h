// Lets a finger pick a tray piece anywhere in its slot: at rest a piece is drawn at half size, and
// its own outline would be a small target for a single block.
#pragma once

#include "platform/Component.h"
#include "platform/Math.h"

namespace Orvane {
class BlockShapesController;
}

namespace Orvane::Scene {

class TrayTouchArea : public engine::Behaviour {
public:
    BlockShapesController* tray = nullptr;
    engine::Vector2 slotSize{340, 320};  // in tray units, around the slot centre

protected:
    void LateUpdate() override;
};

}  // namespace Orvane::Scene
