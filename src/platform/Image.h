// Image: a UI sprite drawn into its RectTransform: simple, nine-sliced, tiled or partially filled.
#pragma once

#include "platform/Graphic.h"
#include "platform/Sprite.h"

namespace engine {

class Image : public Graphic {
public:
    enum class Type { Simple, Sliced, Tiled, Filled };
    enum class FillMethod { Horizontal, Vertical, Radial90, Radial180, Radial360 };
    // fillOrigin values per method (the engines we mimic use the same numbers):
    //   Horizontal: 0 left, 1 right.  Vertical: 0 bottom, 1 top.
    //   Radial90: 0 bottom-left, 1 top-left, 2 top-right, 3 bottom-right (the corner it turns on).
    //   Radial180: 0 bottom, 1 left, 2 top, 3 right.  Radial360: 0 bottom, 1 right, 2 top, 3 left.
    enum Origin { OriginLeft = 0, OriginRight = 1, OriginBottom = 0, OriginTop = 1 };

    SpriteHandle sprite;  // null: a plain rectangle of `color`
    Type type = Type::Simple;
    FillMethod fillMethod = FillMethod::Radial360;
    int fillOrigin = 0;
    bool fillClockwise = true;
    bool preserveAspect = false;  // Simple/Filled: fit the sprite's aspect inside the rectangle
    bool fillCenter = true;       // Sliced: draw the middle patch

    // Fraction shown for Type::Filled, always within 0..1 (NaN reads as 0).
    float fillAmount() const { return m_fillAmount; }
    void set_fillAmount(float value);

    // Resizes the RectTransform to the sprite's native size in canvas units (no-op when the sprite
    // or its size is unknown).
    void SetNativeSize();

private:
    float m_fillAmount = 1;
};

}  // namespace engine
