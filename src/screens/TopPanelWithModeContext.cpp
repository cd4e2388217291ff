// The play bar's buttons and caption.
#include "screens/TopPanelWithModeContext.h"

#include "game/GamePlayUI.h"
#include "platform/GameObject.h"
#include "platform/Text.h"
#include "profile/InputManager.h"
#include "profile/LocalizationManager.h"
#include "profile/UIFeedback.h"
#include "screens/ScreenTexts.h"
#include "screens/UIController.h"

namespace Orvane {

// Runs the play bar: retry and back pass the input gate, close the settings popup, send a held
// piece back to its slot and leave the screen change to UIController. SetModeText switches the bar
// between its Level look and the look for other modes, and keeps the mode in m_mode. The two
// language listeners added here redraw that caption; m_hasMode keeps them idle until a mode has
// been set. OnDisable removes both by the same owner pointer, so the two methods must stay paired.
void TopPanelWithModeContext::OnEnable() {
    using Localization::LocalizationManager;
    HideSettingsPopUp();
    // A game started before the language is chosen (the first 0.1 s) shows its caption again
    // once it is, and after every change of language.
    auto again = [this] {
        if (m_hasMode) SetModeText(m_mode);
    };
    LocalizationManager::OnLocalizationInitializedEvent.Add(
        this, [again](const Localization::LocalizedLanguage&, bool) { again(); });
    LocalizationManager::OnLanguageChangedEvent.Add(
        this, [again](const Localization::LocalizedLanguage&) { again(); });
}

void TopPanelWithModeContext::OnDisable() {
    Localization::LocalizationManager::OnLocalizationInitializedEvent.Remove(this);
    Localization::LocalizationManager::OnLanguageChangedEvent.Remove(this);
}

void TopPanelWithModeContext::HideSettingsPopUp() {
    if (settingsPopUp && settingsPopUp->activeSelf()) settingsPopUp->SetActive(false);
}

// The gate is asked first, so a refused press plays no effect; the handlers return on false and
// change nothing.
bool TopPanelWithModeContext::Pass() {
    if (!InputManager::PassButtonGate()) return false;
    if (UIFeedback* feedback = UIFeedback::Instance()) feedback->PlayButtonPressEffect();
    return true;
}

void TopPanelWithModeContext::ReturnTrayShapes() {
    // A piece held under the finger goes back to its slot before the game is left or restarted.
    if (GamePlayUI* session = GamePlayUI::InstanceIfExists()) session->links().ReturnShapesToSlots();
}

void TopPanelWithModeContext::OnSettingsPressed() {
    GamePlayUI* session = GamePlayUI::InstanceIfExists();
    // Tested before Pass, so a press ignored in the tutorial neither asks the gate nor plays the
    // press effect.
    if (session && session->currentGameMode == GameMode::Tutorial) return;
    if (!Pass()) return;
    if (settingsPopUp) settingsPopUp->SetActive(!settingsPopUp->activeSelf());
}

void TopPanelWithModeContext::OnRetryPressed() {
    if (!Pass()) return;
    HideSettingsPopUp();
    ReturnTrayShapes();
    if (UIController* ui = UIController::Instance()) ui->OpenGameRetryAndQuit("Restart?");
}

void TopPanelWithModeContext::OnBackButtonPressed() {
    if (!Pass()) return;
    HideSettingsPopUp();
    ReturnTrayShapes();
    UIController* ui = UIController::Instance();
    if (!ui) return;
    GamePlayUI* session = GamePlayUI::InstanceIfExists();
    // Leaving a level asks first; another mode, or a bar without a session, goes straight to the
    // screen change.
    if (session && session->currentGameMode == GameMode::Level)
        ui->OpenGameRetryAndQuit("Quit?");
    else
        ui->OpenScreenFromTopPanel();
}

void TopPanelWithModeContext::SetModeText(GameMode mode) {
    m_mode = mode;
    m_hasMode = true;
    GamePlayUI* session = GamePlayUI::InstanceIfExists();
    const bool isLevel = mode == GameMode::Level;
    if (otherModesText) {
        otherModesText->set_text(isLevel ? "" : ScreenTexts::Get(ToString(mode) + std::string("Mode")));
        otherModesText->gameObject()->SetActive(!isLevel);
    }
    if (levelText) {
        // The number comes from the session, so its level must be set before this call; without a
        // session the caption says 1.
        const int level = session ? session->level : 1;
        levelText->set_text(isLevel ? ScreenTexts::Get("txtLevel") + std::to_string(level) : "");
        levelText->gameObject()->SetActive(isLevel);
    }
    // One of these two panels shows at a time, as they share a place on the bar.
    if (bestScorePanel) bestScorePanel->SetActive(!isLevel);
    if (movesPanel) movesPanel->SetActive(isLevel);
}

}  // namespace Orvane
