// SpriteRenderer: the drawn size and local rectangle.
#include "platform/SpriteRenderer.h"

namespace engine {

Vector2 SpriteRenderer::drawSize() const {
    if (size.x != 0 || size.y != 0) return size;
    return sprite ? sprite->nativeSize() : Vector2{};
}

Rect SpriteRenderer::localBounds() const {
    const Vector2 s = drawSize();
    return {-s.x / 2, -s.y / 2, s.x, s.y};
}

}  // namespace engine
