// The game-over screen.
#include "screens/GameOver.h"

#include "economy/CurrencyManager.h"
#include "economy/HealthController.h"
#include "economy/StoredValue.h"
#include "game/BlockShapesController.h"
#include "game/GamePlayUI.h"
#include "game/ScoreManager.h"
#include "platform/GameObject.h"
#include "platform/KeyValueStore.h"
#include "platform/Text.h"
#include "profile/ReviewPrompt.h"
#include "screens/EndOfGameFlow.h"
#include "screens/UIController.h"

#include <algorithm>

namespace Orvane {

using engine::PlayerPrefs;

// Shows the result of a lost game and leads the player on to a retry, the level selection or the
// home screen. OnEnable chooses the buttons and pauses the session, and OnDisable resumes it, so
// the pause lasts as long as the screen is enabled. SetGameData fills in the result, counts the
// game over and may schedule CheckForReview under the name registered in Awake. Leaving through
// LeaveGame costs a life in Level mode, while a retry does not.
void GameOver::Awake() {
    RegisterMethod("CheckForReview", [this] { CheckForReview(); });
}

void GameOver::OnEnable() {
    // Once the first level has been shown, the first-fail key is written before the test below, so
    // this player gets the usual buttons. HasKey goes by the key's presence, not its value.
    if (PlayerPrefs::GetInt(kFirstLevelShownKey) == 1)
        PlayerPrefs::SetInt(BlockShapesController::kFirstFailKey, 1);
    // A first failure before any level was shown points the player at the levels.
    const bool firstFailure = !PlayerPrefs::HasKey(BlockShapesController::kFirstFailKey);
    // Uses up the hint: with neither key stored, the first game over shows btn_tryLevels in place
    // of the menu, retry and sorry parts, and the next one shows those parts instead.
    if (firstFailure) PlayerPrefs::SetInt(BlockShapesController::kFirstFailKey, 1);
    if (btn_tryLevels) btn_tryLevels->SetActive(firstFailure);
    for (engine::GameObject* part : {btn_Menu, btn_retry, subSorryText})
        if (part) part->SetActive(!firstFailure);
    GamePlayUI* ui = EndOfGameFlow::Session();
    const bool level = ui && ui->currentGameMode == GameMode::Level;
    if (buttonLevelsText)
        buttonLevelsText->set_text(level ? EndOfGameFlow::Text("txtLevels", "Levels")
                                         : EndOfGameFlow::Text("txtMenu", "Menu"));
    if (UIController* controller = EndOfGameFlow::Controller();
        controller && EndOfGameFlow::IsShown(controller->gameRetryAndQuitScreen))
        EndOfGameFlow::Hide(controller->gameRetryAndQuitScreen);
    // Paired with ResumeGame in OnDisable; a new way of closing this screen needs no resume of its
    // own as long as it disables the object.
    if (ui) ui->PauseGame();
}

void GameOver::OnDisable() {
    if (GamePlayUI* ui = EndOfGameFlow::Session()) ui->ResumeGame();
}

// Call it once per game over: each call raises the stored count, which decides whether a review is
// asked for.
void GameOver::SetGameData(GameOverReason reason, int score, int lines, GameMode mode) {
    totalLinesCompleted = lines;
    if (txtTitle)
        txtTitle->set_text(EndOfGameFlow::Text(EndOfGameFlow::ReasonTag(reason),
                                               EndOfGameFlow::ReasonEnglish(reason)));
    // A campaign level keeps no score: it names the level lost instead of a score of 0.
    const bool level = mode == GameMode::Level;
    if (scorePanel) scorePanel->SetActive(!level);
    if (levelText) {
        levelText->gameObject()->SetActive(level);
        GamePlayUI* ui = EndOfGameFlow::Session();
        if (level && ui)
            levelText->set_text(EndOfGameFlow::LevelCaption(*ui));
    }
    if (txtScore) txtScore->set_text(ScoreManager::FormatN0(score));
    if (txtBestScore)
        txtBestScore->set_text(ScoreManager::FormatN0(ScoreManager::GetStoredBestScore(mode)));
    // A stored 4 becomes 5. At 1,000,000,000 the min holds the count where it is, so adding one
    // never overflows.
    gameOverId = std::min(StoredValue::ReadInt(kGameOverIdKey, 0, 0, 1'000'000'000) + 1,
                          1'000'000'000);
    PlayerPrefs::SetInt(kGameOverIdKey, gameOverId);
    if (ReviewPrompt::ShouldShowOnGameOver(gameOverId)) {
        // Input stays locked for the same time as the delay, so a tap cannot leave the screen
        // before the review check runs.
        EndOfGameFlow::LockInput(kReviewDelay);
        Invoke("CheckForReview", kReviewDelay);
    }
}

void GameOver::CheckForReview() {
    // The delayed call carries no argument, so the count comes from the member that SetGameData
    // set.
    if (UIController* controller = EndOfGameFlow::Controller())
        controller->CheckForReviewAppPopupOnGameOver(gameOverId);
}

void GameOver::OnTryLevelbuttonPressed() {
    if (!EndOfGameFlow::PassGate()) return;
    if (UIController* controller = EndOfGameFlow::Controller()) controller->OpenHomeScreenFromGameOver();
}

void GameOver::OnContinueButtonPressed() {
    if (!EndOfGameFlow::PassGate()) return;
    EndOfGameFlow::LockInput(1);
}

void GameOver::OnRetryButtonPressed() {
    if (!EndOfGameFlow::PassGate()) return;
    // A retry from here is free, also in Level mode.
    EndOfGameFlow::Hide(gameObject());
    // Hiding comes first because it disables this component, and OnDisable resumes the session
    // before the restart.
    if (GamePlayUI* ui = EndOfGameFlow::Session()) ui->RestartGame();
}

void GameOver::OnReplayButtonPressed() { OnRetryButtonPressed(); }

// Shared by the levels button and the back key, so both ways out charge the life. Modes other than
// Level go to the home screen without a charge.
void GameOver::LeaveGame() {
    UIController* controller = EndOfGameFlow::Controller();
    if (EndOfGameFlow::InLevelMode()) {
        // The lost level costs its life when the player leaves it.
        if (HealthController* health = HealthController::Instance()) health->UseEnergy();
        if (controller) controller->LoadLevelSelectionScreenFromGameOver();
    } else if (controller) {
        controller->OpenHomeScreenFromGameOver();
    }
}

void GameOver::OnLevelsButtonPressed() {
    if (!EndOfGameFlow::PassGate()) return;
    LeaveGame();
}

void GameOver::OnBackKey() { LeaveGame(); }

void GameOver::ShowRewardAnimation() {
    if (CurrencyManager* currency = CurrencyManager::Instance()) currency->AddCoins(rewardAmount);
}

}  // namespace Orvane
