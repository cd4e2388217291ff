// The touch area of every resting piece grows to its slot.
#include "scene/TrayTouchArea.h"

#include "game/BlockShape.h"
#include "game/BlockShapesController.h"
#include "platform/Image.h"
#include "platform/RectTransform.h"

#include <algorithm>

namespace Orvane::Scene {

void TrayTouchArea::LateUpdate() {
    if (!tray) return;
    for (int i = 0; i < BlockShapesController::kSlotCount; ++i) {
        BlockShape* s = tray->ShapeInSlot(i);
        if (!s || s->shouldDrag || !s->GetBlockShapeImage()) continue;
        engine::RectTransform* rt = s->GetBlockShapeImage()->rectTransform();
        const float scale = s->transform()->localScale().x;
        if (!rt || scale <= 0.01f) continue;
        // The piece's blocks stay where they are: only the invisible hit rectangle grows.
        const float w = slotSize.x / scale;
        const float h = slotSize.y / scale;
        rt->sizeDelta = {std::max(rt->sizeDelta.x, w), std::max(rt->sizeDelta.y, h)};
    }
}

}  // namespace Orvane::Scene
