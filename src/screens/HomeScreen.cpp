// The home screen's buttons and its first-start look.
#include "screens/HomeScreen.h"

#include "platform/Button.h"
#include "platform/GameObject.h"
#include "platform/KeyValueStore.h"
#include "profile/InputManager.h"
#include "profile/UIFeedback.h"
#include "screens/ScreenKeys.h"
#include "screens/UIController.h"
#include "screens/UIExtentions.h"

namespace Orvane {

// Starts the game modes and holds a new player back from the others until the first level has been
// opened. The stored current level and the kFirstLevelShown flag decide the look in Refresh and
// the route taken by OnLevelModeButtonPressed, which sets the flag. The press handlers begin with
// Pass, which drops a press the gate refuses and otherwise plays the feedback.
bool HomeScreen::Pass() {
    if (!InputManager::PassButtonGate()) return false;
    if (UIFeedback* feedback = UIFeedback::Instance()) feedback->PlayButtonPressEffect();
    return true;
}

void HomeScreen::Refresh() {
    const int currentLevel = engine::PlayerPrefs::GetInt(ScreenKeys::kCurrentLevel, 0);
    // The tag shows for stored levels 0 to 3, where 0 also stands for nothing stored.
    if (m_tag) m_tag->SetActive(currentLevel < 4);
    // Progress past level 1 proves the first level was opened, so the flag is set before it is
    // read below; otherwise such a player would find the other modes disabled.
    if (currentLevel > 1) engine::PlayerPrefs::SetInt(ScreenKeys::kFirstLevelShown, 1);
    const bool firstLevelShown = engine::PlayerPrefs::GetInt(ScreenKeys::kFirstLevelShown, 0) == 1;
    if (m_handAnimation) m_handAnimation->SetActive(!firstLevelShown);
    if (m_btnClassicMode) m_btnClassicMode->interactable = firstLevelShown;
    if (m_otherMode) m_otherMode->interactable = firstLevelShown;
    if (!firstLevelShown && m_tag) m_tag->SetActive(true);
}

void HomeScreen::OnClassicModeButtonPressed() {
    if (!Pass()) return;
    if (InputManager* gate = InputManager::Instance()) gate->DisableTouchForDelay(InputManager::kButtonDelay);
    if (UIController* ui = UIController::Instance()) ui->LoadGamePlay(GameMode::Classic);
}

void HomeScreen::OnTimeModeButtonPressed() {
    if (!Pass()) return;
    if (UIController* ui = UIController::Instance()) ui->LoadGamePlay(GameMode::Timed);
}

void HomeScreen::OnBlastModeButtonPressed() {
    if (!Pass()) return;
    if (UIController* ui = UIController::Instance()) ui->LoadGamePlay(GameMode::Blast);
}

void HomeScreen::OnAdvanceModeButtonPressed() {
    if (!Pass()) return;
    if (UIController* ui = UIController::Instance()) ui->LoadGamePlay(GameMode::Advance);
}

void HomeScreen::OnOtherModesPressed() {
    if (!Pass()) return;
    if (UIController* ui = UIController::Instance()) UIExtentions::Activate(ui->selectModeScreen, true);
}

void HomeScreen::OnLevelModeButtonPressed() {
    if (!Pass()) return;
    UIController* ui = UIController::Instance();
    // Leaving before anything is stored keeps the first start available for a later press.
    if (!ui) return;
    if (engine::PlayerPrefs::GetInt(ScreenKeys::kCurrentLevel, 0) > 1)
        engine::PlayerPrefs::SetInt(ScreenKeys::kFirstLevelShown, 1);
    // This tests that the key exists, while Refresh tests for the value 1; both agree as long as 1
    // is the only value stored.
    if (engine::PlayerPrefs::HasKey(ScreenKeys::kFirstLevelShown)) {
        ui->LoadLevelSelectionScreen();
        return;
    }
    // Stored at the first press, not at a win, so the next press opens the level map even if level
    // 1 was lost.
    engine::PlayerPrefs::SetInt(ScreenKeys::kFirstLevelShown, 1);
    engine::PlayerPrefs::SetInt(ScreenKeys::kFirstFailClassicMode, 1);
    if (m_handAnimation) m_handAnimation->SetActive(false);
    ui->LoadFirstLevelFromHomeScreen();
}

}  // namespace Orvane
