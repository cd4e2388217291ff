// The half-star rating.
#include "screens/SelectRatingStars.h"

#include "platform/EventSystem.h"
#include "platform/GameObject.h"
#include "platform/Image.h"
#include "profile/ThemeManager.h"
#include "screens/ReviewAppScreen.h"

#include <cstdlib>
#include <string>

namespace Orvane {

namespace {
// Turns a touch or drag into a half-star rating. Touch raycasts at the pointer, reads the half's
// index from the name of the hit object and calls SelectHalf, which repaints the row and writes
// the rating into the review screen. The images' sprites are the only record of what is filled,
// and IsFilled reads it back by comparing them.
constexpr const char* kStarPrefix = "img-star-";
}

void SelectRatingStars::TakeThemeSprites() {
    if (!spritesFromTheme) return;
    ThemeManager* theme = ThemeManager::InstanceIfExists();
    // Without a theme manager the sprites already set stay in use.
    if (!theme) return;
    emptyLeftStarSprite = theme->GetThemeSpriteWithTag("StarLeftEmpty");
    emptyRightStarSprite = theme->GetThemeSpriteWithTag("StarRightEmpty");
    filledLeftStarSprite = theme->GetThemeSpriteWithTag("StarLeftFilled");
    filledRightStarSprite = theme->GetThemeSpriteWithTag("StarRightFilled");
}

bool SelectRatingStars::IsFilled(int index) const {
    if (index < 0 || index >= static_cast<int>(allStars.size())) return false;
    const engine::SpriteHandle s = allStars[static_cast<std::size_t>(index)]->sprite;
    // The null test matters while the filled sprites are not loaded: an image without a picture
    // would equal them and count as filled.
    return s && (s == filledLeftStarSprite || s == filledRightStarSprite);
}

void SelectRatingStars::Clear() {
    TakeThemeSprites();
    for (std::size_t i = 0; i < allStars.size(); ++i)
        allStars[i]->sprite = i % 2 == 0 ? emptyLeftStarSprite : emptyRightStarSprite;
    if (reviewAppScreen) reviewAppScreen->currentRating = 0;
}

// On an empty row, touching half 6 fills 0 to 6 and rates 3.5. Touching half 2 next, now filled,
// empties 9 down to 3 and rates 1.5. The touched half stays filled, so the lowest rating a touch
// can give is 0.5.
void SelectRatingStars::SelectHalf(int index) {
    if (!filledLeftStarSprite) TakeThemeSprites();
    const int n = static_cast<int>(allStars.size());
    if (index < 0 || index >= n) return;
    if (!IsFilled(index)) {
        for (int i = 0; i <= index; ++i)
            allStars[static_cast<std::size_t>(i)]->sprite =
                i % 2 == 0 ? filledLeftStarSprite : filledRightStarSprite;
    } else {
        for (int i = n - 1; i > index; --i)
            allStars[static_cast<std::size_t>(i)]->sprite =
                i % 2 == 0 ? emptyLeftStarSprite : emptyRightStarSprite;
    }
    if (reviewAppScreen) reviewAppScreen->currentRating = static_cast<float>(index + 1) * 0.5f;
}

void SelectRatingStars::Touch(const engine::PointerEventData& e) {
    engine::EventSystem* events = engine::EventSystem::current();
    if (!events) return;
    const auto hits = events->RaycastAll(e.position);
    // Only the front hit counts, so an object lying over the stars blocks them.
    if (hits.empty() || !hits.front().gameObject) return;
    const std::string& name = hits.front().gameObject->name;
    const std::size_t at = name.find(kStarPrefix);
    // A name with "img-star" but without the full prefix is accepted and ends up as half 0; other
    // names are ignored.
    if (name.find("img-star") == std::string::npos) return;
    // The rest of the name is the half's index (0 when it is not a number).
    const std::string rest =
        at == std::string::npos ? std::string() : name.substr(at + std::string(kStarPrefix).size());
    char* end = nullptr;
    const long v = std::strtol(rest.c_str(), &end, 10);
    // "img-star-7" selects half 7, while "img-star-7b" selects half 0 because the number must run
    // to the end of the name. SelectHalf rejects an index outside the row.
    SelectHalf(rest.empty() || *end != '\0' ? 0 : static_cast<int>(v));
}

void SelectRatingStars::OnPointerDown(engine::PointerEventData& e) { Touch(e); }
void SelectRatingStars::OnDrag(engine::PointerEventData& e) { Touch(e); }

}  // namespace Orvane
