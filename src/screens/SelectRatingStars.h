// The rating row of the review screen: ten half stars; touching or dragging over half k fills
// halves 0..k (or empties those after it) and sets the rating to (k + 1) / 2.
#pragma once

#include "platform/Component.h"
#include "platform/PointerEventData.h"
#include "platform/Sprite.h"

#include <vector>

namespace engine {
class Image;
}

namespace Orvane {

class ReviewAppScreen;

class SelectRatingStars : public engine::Behaviour,
                          public engine::IPointerDownHandler,
                          public engine::IDragHandler {
public:
    ReviewAppScreen* reviewAppScreen = nullptr;
    engine::SpriteHandle emptyLeftStarSprite, emptyRightStarSprite;
    engine::SpriteHandle filledLeftStarSprite, filledRightStarSprite;
    // Theme tags the four pictures come from, looked up when the row is used (the theme may
    // still be loading when the screen is built, and may change).
    bool spritesFromTheme = true;
    std::vector<engine::Image*> allStars;  // "img-star-0" ... in order; even halves are left ones

    void OnPointerDown(engine::PointerEventData& e) override;
    void OnDrag(engine::PointerEventData& e) override;
    // The rule for a touch of half `index`.
    void SelectHalf(int index);
    // Every half empty again (each time the screen opens).
    void Clear();
    bool IsFilled(int index) const;

private:
    void Touch(const engine::PointerEventData& e);
    void TakeThemeSprites();
};

}  // namespace Orvane
