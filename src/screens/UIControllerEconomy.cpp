// The screen controller's side of the economy: the daily-reward and review popups on new
// sessions, the review check after a game over, and the coin fly-ins.
#include "screens/UIController.h"

#include "economy/CurrencyManager.h"
#include "economy/DailyRewardManager.h"
#include "platform/GameObject.h"
#include "platform/RectTransform.h"
#include "platform/Scene.h"
#include "platform/Transform.h"
#include "profile/ReviewPrompt.h"
#include "profile/SessionManager.h"
#include "profile/ThemeManager.h"
#include "screens/RewardAddAnimation.h"
#include "screens/UIExtentions.h"

namespace Orvane {

// Connects session, reward, review and coin events to the controller while it is enabled, and
// turns coin changes into flying pictures. Handlers are registered with the controller as owner
// and removed by that same owner on disable. Both review checks leave the decision to ReviewPrompt
// and open the same popup as its request event. Both coin animations run through one spawn method;
// a deduction is the flight from the menu's coin icon to the place of spending.
void UIController::OnEnable() {
    SessionManager::OnSessionUpdatedEvent.Add(
        this, [this](const SessionInfo& info) { CheckForReviewAppPopupOnLauch(info.currentSessionCount); });
    DailyRewardManager::OnDailyRewardAvailableEvent.Add(this, [this] { ShowDailyRewardsPopup(); });
    ReviewPrompt::OnReviewPopupRequestedEvent.Add(this, [this] { ShowReviewPopup(); });
    CurrencyManager::OnCoinsDeductedAtEvent.Add(
        this, [this](engine::Vector2 at, float delay) { PlayDeductCoinsAnimation(at, delay); });
    CurrencyManager::OnFreeCoinsRewardedEvent.Add(this, [this] {
        if (purchaseSuccessScreen) {
            UIExtentions::Activate(purchaseSuccessScreen, true);
        }
    });
}

void UIController::OnDisable() {
    // The handlers capture this, so each event added in OnEnable needs its removal here; one left
    // out would still call into a disabled controller.
    SessionManager::OnSessionUpdatedEvent.Remove(this);
    DailyRewardManager::OnDailyRewardAvailableEvent.Remove(this);
    ReviewPrompt::OnReviewPopupRequestedEvent.Remove(this);
    CurrencyManager::OnCoinsDeductedAtEvent.Remove(this);
    CurrencyManager::OnFreeCoinsRewardedEvent.Remove(this);
}

void UIController::CheckForReviewAppPopupOnLauch(int sessionCount) {
    if (ReviewPrompt::ShouldShowOnLaunch(sessionCount)) ShowReviewPopup();
}

void UIController::CheckForReviewAppPopupOnGameOver(int gameOverCount) {
    if (ReviewPrompt::ShouldShowOnGameOver(gameOverCount)) ShowReviewPopup();
}

void UIController::PlayAddCoinsAnimationAtPosition(engine::Vector2 position,
                                                   engine::Vector2 destinationPos, float delay,
                                                   const std::vector<std::string>& sprites) {
    engine::Transform* parent = RuntimeEffectSpawnParent ? RuntimeEffectSpawnParent : transform();
    engine::GameObject* go = scene().Instantiate(RewardAddAnimation::kTemplateName, parent);
    if (!go) return;
    auto* fly = go->GetComponent<RewardAddAnimation>();
    if (!fly) return;
    // The play call gets only the destination, so the starting point must already be on the
    // transform when it runs.
    go->transform()->set_localScale({1, 1, 1});
    go->transform()->set_position({position.x, position.y, 0});
    std::vector<engine::SpriteHandle> pictures;
    // Without a theme manager the list stays empty and the animation is still started.
    if (ThemeManager* theme = ThemeManager::InstanceIfExists())
        for (const std::string& tag : sprites) pictures.push_back(theme->GetBlockSpriteWithTag(tag));
    fly->PlayCoinsBalanceUpdateAnimation(destinationPos, delay, pictures);
}

void UIController::PlayDeductCoinsAnimation(engine::Vector2 position, float delay) {
    // With no coin icon set, the flight starts at the origin.
    const engine::Vector3 from = MenuCoinsIcon ? MenuCoinsIcon->position() : engine::Vector3{};
    PlayAddCoinsAnimationAtPosition({from.x, from.y}, position, delay);
}

}  // namespace Orvane
