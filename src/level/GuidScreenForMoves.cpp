// The moves guide's lock and close.
#include "level/GuidScreenForMoves.h"

#include "game/GamePlay.h"
#include "platform/Button.h"
#include "platform/GameObject.h"
#include "platform/Text.h"
#include "profile/InputManager.h"
#include "profile/LocalizationManager.h"
#include "profile/UIFeedback.h"

#include <string>

namespace {

std::string MovesSentence(int moves) {
    std::string text = "You have {0} moves to meet the goals of this level.";
    if (auto* loc = Orvane::Localization::LocalizationManager::InstanceIfExists())
        if (auto found = loc->GetTextWithTag("txtMovesGuide")) text = *found;
    const auto at = text.find("{0}");
    if (at != std::string::npos) text.replace(at, 3, std::to_string(moves));
    return text;
}

}  // namespace

void GuidScreenForMoves::OnEnable() {
    m_locked = true;
    if (cancelButton) cancelButton->interactable = false;
    if (continueText) continueText->SetActive(false);
    // A lock with its own release replaces the one the level's start left pending, which would
    // otherwise give touch back while this guide is still locked.
    if (auto* gate = Orvane::InputManager::InstanceIfExists()) gate->DisableTouchForDelay(kLockSeconds);
    const auto* gamePlay = Orvane::GamePlay::InstanceIfExists();
    if (movesText) movesText->set_text(MovesSentence(gamePlay ? gamePlay->maxMovesAllowed : 0));
    StartCoroutine(Unlock());
}

void GuidScreenForMoves::OnDisable() {
    StopAllCoroutines();
    // Closed or torn down while still locked: the touch it took must come back.
    if (m_locked)
        if (auto* gate = Orvane::InputManager::InstanceIfExists()) gate->EnableTouch();
    m_locked = false;
}

engine::Routine GuidScreenForMoves::Unlock() {
    co_await engine::WaitForSecondsRealtime{kLockSeconds};
    m_locked = false;
    if (continueText) continueText->SetActive(true);
    if (auto* gate = Orvane::InputManager::InstanceIfExists()) gate->EnableTouch();
    if (cancelButton) cancelButton->interactable = true;
}

void GuidScreenForMoves::OnCancleButtonPressed() {
    if (m_locked) return;
    if (auto* feedback = Orvane::UIFeedback::InstanceIfExists()) feedback->PlayButtonPressEffect();
    if (continueText) continueText->SetActive(false);
    if (close) close();
}
