// The win screen.
#include "screens/GameWin.h"

#include "data/SharedSettings.h"
#include "economy/CurrencyManager.h"
#include "game/GamePlayUI.h"
#include "platform/Button.h"
#include "platform/GameObject.h"
#include "platform/RectTransform.h"
#include "platform/Text.h"
#include "screens/EndOfGameFlow.h"
#include "screens/UIController.h"

namespace Orvane {

// Shows the won level, pays its reward and leads on to the next level or the level map. OnEnable
// fills the screen from the current session and then calls AddRewardCoins, which uses the
// session's gameWinReward flag to pay once per win.
void GameWin::OnEnable() {
    GamePlayUI* ui = EndOfGameFlow::Session();
    UIController* controller = EndOfGameFlow::Controller();
    // The quit or restart question may still be open when the win arrives, and its answer would
    // act on a finished game.
    if (controller && EndOfGameFlow::IsShown(controller->gameRetryAndQuitScreen))
        EndOfGameFlow::Hide(controller->gameRetryAndQuitScreen);
    if (levelText && ui) levelText->set_text(EndOfGameFlow::LevelCaption(*ui));
    if (adButton) adButton->interactable = true;
    // Level 299 still offers a next level and level 300 does not; without a session there is none
    // either.
    const bool hasNext = ui && ui->level < kLastLevel;
    if (continueButton) continueButton->gameObject()->SetActive(hasNext);
    // After the last level only Levels is left: it moves up so the panel keeps no empty slot.
    if (levelsButton && continueButton)
        levelsButton->rectTransform()->anchoredPosition =
            hasNext ? levelsButtonPlace : continueButton->rectTransform()->anchoredPosition;
    AddRewardCoins();
}

void GameWin::AddRewardCoins() {
    GamePlayUI* ui = EndOfGameFlow::Session();
    if (!ui || !ui->gameWinReward) return;
    if (CurrencyManager* currency = CurrencyManager::Instance()) currency->AddCoins(kWinRewardCoins);
    // Clearing the flag keeps a second showing of the screen from paying the same win again.
    ui->gameWinReward = false;
}

void GameWin::OnLevelsButtonPressed() {
    EndOfGameFlow::PlayButtonFeedback();
    if (UIController* controller = EndOfGameFlow::Controller())
        controller->LoadLevelSelectionScreenFromGameWin();
}

void GameWin::OnContinueButtonPressed() {
    EndOfGameFlow::PlayButtonFeedback();
    GamePlayUI* ui = EndOfGameFlow::Session();
    if (!ui) return;
    const auto& map = SharedSettings::GetGamePlaySettings().levelToLoadInfo;
    const int next = ui->level + 1;
    // The range is checked before hiding, so a refused press leaves the win screen up.
    if (next < 1 || next > static_cast<int>(map.size())) return;
    EndOfGameFlow::Hide(gameObject());
    if (UIController* controller = EndOfGameFlow::Controller())
        controller->LoadGamePlayFromLevelSelection(GameMode::Level, next);
}

}  // namespace Orvane
