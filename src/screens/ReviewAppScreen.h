// The review screen ("ReviewAppScreen"): a half-star rating; submitting a rating at or above the
// minimum opens the store page.
#pragma once

#include "platform/Component.h"
#include "platform/Object.h"

namespace engine {
class Button;
}

namespace Orvane {

class SelectRatingStars;

class ReviewAppScreen : public engine::Behaviour {
public:
    engine::Ref<engine::Button> btnSubmitReview;
    SelectRatingStars* stars = nullptr;
    float minRatingToSubmitReview = 4.5f;
    float currentRating = 0;

    static constexpr float kStoreDelay = 0.2f;

    void OnCloseButtonPressed();
    void OnSubmitButtonPressed();
    void NavigateToStore();

protected:
    void Awake() override;
    void Start() override;
    void OnEnable() override;
};

}  // namespace Orvane
