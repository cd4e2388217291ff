// Shared steps of the end-of-game screens.
#include "screens/EndOfGameFlow.h"

#include "game/GamePlayUI.h"
#include "platform/CanvasGroup.h"
#include "platform/GameObject.h"
#include "platform/Transform.h"
#include "profile/InputManager.h"
#include "profile/LocalizationExtentions.h"
#include "profile/LocalizationManager.h"
#include "profile/UIFeedback.h"
#include "screens/UIController.h"
#include "screens/UIExtentions.h"
#include "tween/OVTweenExtentions.h"
#include "tween/TweenEnums.h"

namespace Orvane::EndOfGameFlow {

// Holds the steps that the end-of-game screens would otherwise repeat: gating a press, finding a
// text, opening and closing a popup, and reaching the session. It keeps no state of its own;
// managers are looked up on each call, and most helpers do nothing when theirs is absent. A button
// handler calls PassGate first and stops if it returns false, since the feedback has already been
// played when it returns true.
bool PassGate() {
    if (!InputManager::PassButtonGate()) return false;
    PlayButtonFeedback();
    return true;
}

void PlayButtonFeedback() {
    if (UIFeedback* feedback = UIFeedback::Instance()) feedback->PlayButtonPressEffect();
}

void LockInput(float seconds) {
    if (InputManager* gate = InputManager::Instance()) gate->DisableTouchForDelay(seconds);
}

std::string Text(std::string_view tag, std::string_view english) {
    // The English text is used in three cases: no localization manager, no text for the tag, or an
    // empty text.
    if (auto* l = Localization::LocalizationManager::InstanceIfExists())
        if (auto text = l->GetTextWithTag(tag); text && !text->empty()) return *text;
    return std::string(english);
}

std::string Text(std::string_view tag, std::string_view english, const std::string& value) {
    // The lookup comes first and the value is put in after, so the English fallback is filled too:
    // "Day {0}" with "3" gives "Day 3".
    return Localization::LocalizationExtentions::FormatText(Text(tag, english), {value});
}

const char* ReasonTag(GameOverReason reason) {
    switch (reason) {
        case GameOverReason::TIME_OVER:
            return "txtGameOver_timeover";
        case GameOverReason::BOMB_BLAST:
            return "txtGameOver_bombexplode";
        case GameOverReason::OUT_OF_MOVE:
            return "txtGameOver_outofmove";
        // The default also catches reasons without a case. ReasonEnglish must branch the same way,
        // or the fallback would name another reason than the localized text.
        default:
            return "txtGameOver_gridfull";
    }
}

const char* ReasonEnglish(GameOverReason reason) {
    switch (reason) {
        case GameOverReason::TIME_OVER:
            return "Time's up!";
        case GameOverReason::BOMB_BLAST:
            return "The bomb exploded!";
        case GameOverReason::OUT_OF_MOVE:
            return "Out of moves!";
        default:
            return "No more space!";
    }
}

std::string LevelCaption(const GamePlayUI& ui) {
    return Text("txtLevel", "Level ") + ui.GetGameModeText(GameMode::Level);
}

GamePlayUI* Session() { return GamePlayUI::InstanceIfExists(); }
UIController* Controller() { return UIController::InstanceIfExists(); }

bool InLevelMode() {
    GamePlayUI* ui = Session();
    // Without a session this is false, so callers take their branch for the other modes.
    return ui && ui->currentGameMode == GameMode::Level;
}

void Show(engine::GameObject* screen, bool push) {
    if (!screen) return;
    namespace tw = UITween::OVTweenExtentions;
    UIExtentions::Activate(screen, push);
    // A short fade and grow, as every popup of the game opens.
    if (auto* group = screen->GetComponent<engine::CanvasGroup>()) {
        // Set on each showing, because the last one left alpha at 1 and there would be nothing to
        // fade. A screen without a CanvasGroup skips the fade, and one without a child named
        // "Panel" skips the growth.
        group->alpha = 0;
        tw::SetAlpha(group, 1, 0.2f);
    }
    if (engine::Transform* panel = screen->transform()->Find("Panel")) {
        panel->set_localScale({0.85f, 0.85f, 1});
        tw::LocalScale(panel, {1, 1, 1}, 0.25f)->SetEase(UITween::Ease::EaseOut);
    }
}

void Hide(engine::GameObject* screen) {
    if (screen) UIExtentions::Deactivate(screen);
}

bool IsShown(const engine::GameObject* screen) { return UIExtentions::IsShown(screen); }

void RestartCurrentMode() {
    GamePlayUI* ui = Session();
    if (!ui) return;
    // An end screen may have paused the session, as GameOver does in OnEnable; the pause is lifted
    // here so that the restart does not depend on that screen closing first.
    ui->ResumeGame();
    ui->RestartGame();
}

}  // namespace Orvane::EndOfGameFlow
