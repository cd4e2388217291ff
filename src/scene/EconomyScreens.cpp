// Layout of the daily-reward, review and reward-success popups.
#include "scene/EconomyScreens.h"

#include "platform/Button.h"
#include "platform/GameObject.h"
#include "platform/Image.h"
#include "platform/RectTransform.h"
#include "platform/Scene.h"
#include "platform/Text.h"
#include "profile/ThemeManager.h"
#include "scene/SceneWidgets.h"
#include "screens/DailyRewardPanel.h"
#include "screens/DailyRewards.h"
#include "screens/PurchaseSuccess.h"
#include "screens/ReviewAppScreen.h"
#include "screens/SelectRatingStars.h"
#include "screens/UIController.h"

#include <string>

namespace Orvane::Scene {

namespace {

using namespace Widgets;

// Builds three popups under one parent: the daily reward, the review prompt and the reward-success
// message. Each builder makes a modal popup, puts the component that runs it on the popup root,
// lays the widgets out around the panel's centre and routes button clicks to that component. It
// then stores the root in the UI controller, which is how the popup is reached later.
// BuildEconomyScreens runs the builders in turn and adds the layer for flying effects last, so
// that it ends up on top.
const TextStyle kEconomyTitle{84, "PopUpTitle", engine::TextAnchor::MiddleCenter, true};

// A picture with its count below it ("x2"), hidden until a day shows it.
engine::GameObject* RewardPicture(engine::Scene& scene, engine::Transform* parent,
                                  const std::string& name, engine::Vector2 at, const char* tag) {
    // A small icon with its count beside it.
    auto* node = Node(scene, name, parent, at, {80, 70});
    ThemedImage(scene, "Icon", node->transform(), {-16, 0}, {52, 52}, tag)->preserveAspect = true;
    ThemedText(scene, "Count", node->transform(), {30, 0}, {70, 44}, "",
               {28, "Text", engine::TextAnchor::MiddleLeft, true});
    node->SetActive(false);
    // The caller gets the parent node, so one SetActive call on it shows or hides icon and count
    // together.
    return node;
}

// Builds one day card and hands its parts to the panel. Vertical places come from the card's
// height, so the same code serves the small cards and the wide seventh one: at 300 high the day
// label sits at y 120 and the reward row at -88, clear of the picture between them.
DailyRewardPanel* BuildDayPanel(engine::Scene& scene, engine::Transform* parent, int day,
                                engine::Vector2 at, engine::Vector2 size) {
    engine::Image* card = ThemedImage(scene, "Day" + std::to_string(day), parent, at, size,
                                      "ButtonSecondary", {}, true);
    auto* panel = card->gameObject()->AddComponent<DailyRewardPanel>();
    auto* t = card->transform();
    panel->txtDay = ThemedText(scene, "txtDay", t, {0, size.y / 2 - 30}, {size.x, 46}, "",
                               {32, "Text", engine::TextAnchor::MiddleCenter, true});
    // The collected / not-collected picture, set by the panel from the theme.
    auto* gift = Node(scene, "imgDay", t, {0, 20}, {130, 130});
    panel->imgBackground = gift->AddComponent<engine::Image>();
    panel->imgBackground->preserveAspect = true;
    // The picture covers the middle of the card and must not catch taps itself.
    panel->imgBackground->raycastTarget = false;
    // The reward under the picture: coins, lives, or up to three power-ups side by side.
    const float y = -size.y / 2 + 62;
    panel->coinSprite = RewardPicture(scene, t, "Coins", {0, y}, "Coin");
    panel->lifeSprite = RewardPicture(scene, t, "Lives", {0, y}, "Heart");
    panel->bombSprite = RewardPicture(scene, t, "Bomb", {-80, y}, "PowerUpBomb");
    // Shares the centre spot with coins and lives, so showing it together with either would
    // overlap them. Bomb and rotate sit 80 to each side, one node width away.
    panel->singleBlockSprite = RewardPicture(scene, t, "SingleBlock", {0, y}, "PowerUpSingleBlock");
    panel->rotateSprite = RewardPicture(scene, t, "Rotate", {80, y}, "PowerUpRotate");
    // This is the day picture's rectangle, not the coin row's.
    panel->CoinsRewardPlacement = gift->rectTransform();
    return panel;
}

void BuildDailyReward(engine::Scene& scene, engine::Transform* parent, UIController& ui) {
    const Popup popup = ModalPopup(scene, UIController::kDailyRewardScreen, parent, {960, 1340});
    auto* self = popup.root->AddComponent<DailyRewards>();
    engine::Transform* p = popup.panel;
    ThemedText(scene, "txtDailyReward", p, {0, 580}, {880, 110}, "Daily Reward", kEconomyTitle,
               "txtDailyReward");
    // Six days in two rows of three, the seventh wide below; the button keeps a margin above the
    // panel's lower edge.
    const engine::Vector2 cell{270, 300};
    for (int d = 1; d <= 6; ++d) {
        const int row = (d - 1) / 3, col = (d - 1) % 3;
        // Cards are added in day order, so day d is at index d - 1. Day 5 gives row 1, column 1
        // and lands at (0, 40). Steps of 290 and 320 leave gaps of 20 between cards of 270 by 300.
        self->allDayRewards.push_back(
            BuildDayPanel(scene, p, d, {(col - 1) * 290.0f, 360.0f - row * 320.0f}, cell));
    }
    // Day 7 takes index 6. Its width of 850 matches the outer edges of the three columns above,
    // from -425 to 425.
    self->allDayRewards.push_back(BuildDayPanel(scene, p, 7, {0, -280}, {850, 300}));
    ThemedText(scene, "txtDailyRewardCollect", p, {0, -460}, {880, 60},
               "Come back tomorrow for the next reward!", {36, "TextSecondary"},
               "txtDailyRewardCollect");
    auto* cont = LabelButton(scene, "btnDailyContinue", p, {0, -565}, {520, 110}, "ButtonPrimary",
                             "Continue", "txtContinue");
    self->btnContinue = cont;
    // The handler holds a plain pointer to the component, so the component has to live as long as
    // the button can be pressed.
    cont->onClick.Add(self, [self] { self->OnContinueButtonPressed(); });
    IconButton(scene, "btnDailyClose", p, {420, 610}, 96, "Close")
        ->onClick.Add(self, [self] { self->OnCloseButtonPressed(); });
    ui.dailyRewardScreen = popup.root;
}

void BuildReview(engine::Scene& scene, engine::Transform* parent, UIController& ui) {
    const Popup popup = ModalPopup(scene, UIController::kReviewAppScreen, parent, {900, 860});
    auto* self = popup.root->AddComponent<ReviewAppScreen>();
    engine::Transform* p = popup.panel;
    ThemedText(scene, "txtReviewTitle", p, {0, 320}, {860, 110}, "Enjoying Orvane Blocks?",
               {64, "PopUpTitle", engine::TextAnchor::MiddleCenter, true}, "txtReviewTitle");
    ThemedText(scene, "txtReviewMessage", p, {0, 220}, {820, 70}, "Tap a star to rate the game.",
               {40, "TextSecondary"}, "txtReviewMessage");
    auto* row = Node(scene, "RatingStars", p, {0, 65}, {760, 150});
    auto* stars = row->AddComponent<SelectRatingStars>();
    // The star row and the screen point at each other; replacing either one means updating both
    // links.
    stars->reviewAppScreen = self;
    self->stars = stars;
    // Five stars of two halves each, 150 wide: the halves touch in the middle of each star.
    for (int k = 0; k < 10; ++k) {
        // k / 2 picks the star and k % 2 its side. For k = 0 x is -332 and for k = 1 it is -268,
        // so the two 64-wide halves meet at -300, the first star's centre.
        const float x = (k / 2 - 2) * 150.0f + (k % 2 == 0 ? -32.0f : 32.0f);
        // Plain images: the rating row sets their pictures itself.
        auto* node = Node(scene, "img-star-" + std::to_string(k), row->transform(), {x, 0}, {64, 128});
        auto* half = node->AddComponent<engine::Image>();
        // Each half has to receive taps, unlike the day pictures, which let them through.
        half->raycastTarget = true;
        // The order carries meaning: even indexes are left halves, odd ones right halves, running
        // from the first star to the fifth.
        stars->allStars.push_back(half);
    }
    auto* submit = LabelButton(scene, "btnSubmitReview", p, {0, -135}, {520, 140}, "ButtonPrimary",
                               "Rate", "txtReviewSubmit");
    self->btnSubmitReview = submit;
    submit->onClick.Add(self, [self] { self->OnSubmitButtonPressed(); });
    // Later runs the screen's close handler; this popup has no separate close icon.
    LabelButton(scene, "btnReviewLater", p, {0, -295}, {520, 110}, "ButtonSecondary", "Later",
                "txtReviewLater")
        ->onClick.Add(self, [self] { self->OnCloseButtonPressed(); });
    ui.reviewScreen = popup.root;
}

void BuildPurchaseSuccess(engine::Scene& scene, engine::Transform* parent, UIController& ui) {
    const Popup popup = ModalPopup(scene, UIController::kPurchaseSuccessScreen, parent, {820, 620});
    auto* self = popup.root->AddComponent<PurchaseSuccess>();
    engine::Transform* p = popup.panel;
    // A size below the other economy titles: the panel is narrower and most languages' wording
    // of this one is longer.
    ThemedText(scene, "txtGotReward", p, {0, 200}, {780, 110}, "Reward collected!",
               {72, "PopUpTitle", engine::TextAnchor::MiddleCenter, true}, "txtGotReward");
    ThemedImage(scene, "imgRewardCoin", p, {0, 30}, {170, 170}, "Coin")->preserveAspect = true;
    LabelButton(scene, "btnRewardOk", p, {0, -190}, {480, 130}, "ButtonPrimary", "OK", "txtOk")
        ->onClick.Add(self, [self] { self->OnOkButtonPressed(); });
    ui.purchaseSuccessScreen = popup.root;
}

}  // namespace

// The effects layer has to stay the last child added here, since a popup created after it under
// the same parent would cover the fly-ins.
void BuildEconomyScreens(engine::Scene& scene, engine::Transform* parent, UIController& ui) {
    BuildDailyReward(scene, parent, ui);
    BuildReview(scene, parent, ui);
    BuildPurchaseSuccess(scene, parent, ui);
    // Fly-ins draw over every popup.
    auto* effects = scene.CreateUIObject("RuntimeEffects", parent);
    // Filling the parent lets effects be placed anywhere on the screen area, not just inside one
    // popup's panel.
    effects->rectTransform()->StretchToParent();
    ui.RuntimeEffectSpawnParent = effects->transform();
}

}  // namespace Orvane::Scene
