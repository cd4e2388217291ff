// The review screen.
#include "screens/ReviewAppScreen.h"

#include "profile/ProfileManager.h"
#include "profile/ReviewPrompt.h"
#include "screens/EndOfGameFlow.h"
#include "screens/SelectRatingStars.h"

namespace Orvane {

// Takes a star rating and, after a submit, hands it to ReviewPrompt a short delay later while the
// screen hides at once. Each opening clears the stars and the rating, so nothing carries over from
// the last visit.
void ReviewAppScreen::Awake() {
    RegisterMethod("NavigateToStore", [this] { NavigateToStore(); });
}

void ReviewAppScreen::Start() {
    if (ProfileManager* profile = ProfileManager::Instance())
        minRatingToSubmitReview = profile->GetAppSettings().minRatingToNavigateToStore;
}

void ReviewAppScreen::OnEnable() {
    if (stars) stars->Clear();
    currentRating = 0;
}

void ReviewAppScreen::OnCloseButtonPressed() {
    if (!EndOfGameFlow::PassGate()) return;
    EndOfGameFlow::Hide(gameObject());
}

void ReviewAppScreen::OnSubmitButtonPressed() {
    if (!EndOfGameFlow::PassGate()) return;
    // The rating is read when the store opens; the screen goes at once.
    const float rating = currentRating;
    // The rating is captured by value because reopening the screen within the delay sets
    // currentRating to 0. A submitted 4.5 is put back first and so still sent as 4.5.
    Invoke("NavigateToStore", kStoreDelay, [this, rating] {
        currentRating = rating;
        NavigateToStore();
    });
    EndOfGameFlow::Hide(gameObject());
}

void ReviewAppScreen::NavigateToStore() { ReviewPrompt::NavigateToStore(currentRating); }

}  // namespace Orvane
