// The floating points display.
#include "game/ScoreAnimator.h"

#include "platform/Scene.h"
#include "platform/Sprite.h"
#include "platform/Transform.h"

#include <string>

namespace Orvane {

void ScoreAnimator::Animate(int score) {
    const engine::Vector2 pointer = scene().ScreenToWorldPoint(scene().input().pointerPosition());
    // One design world unit is one sprite-unit of 100 canvas units.
    transform()->set_position({pointer.x, pointer.y + engine::Sprite::kReferencePixelsPerUnit, 0});
    if (txtAnimatingScore) txtAnimatingScore->set_text(std::to_string(score));
    if (scoereAnim) scoereAnim->SetTrigger("Animate");
}

}  // namespace Orvane
