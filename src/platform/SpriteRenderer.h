// SpriteRenderer: a sprite drawn in the world (under all canvases), centred on its transform.
#pragma once

#include "platform/Component.h"
#include "platform/Graphic.h"
#include "platform/Math.h"
#include "platform/Sprite.h"

namespace engine {

class SpriteRenderer : public Behaviour {
public:
    enum class DrawMode { Simple, Sliced, Tiled };

    SpriteHandle sprite;  // null: nothing is drawn
    Color color = Color::white();
    bool flipX = false;
    bool flipY = false;
    // Among world sprites, higher draws later (on top); equal orders draw in hierarchy order.
    int sortingOrder = 0;
    DrawMode drawMode = DrawMode::Simple;
    // Drawn size in world (= canvas) units before the transform's scale; {0,0}: the sprite's
    // native size (Sprite::nativeSize()).
    Vector2 size;
    MaterialProperties material;

    // The size actually drawn, before the transform's scale.
    Vector2 drawSize() const;
    // The drawn rectangle in the transform's local space (centred on the origin).
    Rect localBounds() const;
};

}  // namespace engine
