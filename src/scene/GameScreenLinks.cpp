// The session's screens shown on the game screen, kept on the screen controller's stack.
#include "scene/GameScreenLinks.h"

#include "game/GamePlayUI.h"
#include "platform/GameObject.h"
#include "profile/InputManager.h"
#include "profile/UIFeedback.h"
#include "scene/EndOfGamePanel.h"
#include "scene/PausePanel.h"
#include "screens/UIController.h"
#include "screens/UIExtentions.h"

namespace Orvane::Scene {

GameScreenLinks* GameScreenLinks::Install(GamePlayUI& session) {
    auto links = std::make_unique<GameScreenLinks>();
    GameScreenLinks* raw = links.get();
    session.SetLinks(std::move(links));
    return raw;
}

void GameScreenLinks::ShowRescueScreen(GameOverReason reason) {
    rescueReason = reason;
    if (session) session->OnRescueCancelled();
}

void GameScreenLinks::ShowGameOverScreen(GameOverReason reason, int score, int totalLinesCompleted,
                                         GameMode mode) {
    gameOverData = GameOverData{reason, score, totalLinesCompleted, mode};
    if (session) session->PauseGame();
    if (!endOfGamePanel) return;
    UIExtentions::Activate(endOfGamePanel->gameObject(), true);
    endOfGamePanel->Show(reason, score, mode);
}

void GameScreenLinks::HideRescueScreen() {
    if (UIController* ui = UIController::Instance()) UIExtentions::Deactivate(ui->rescueGameScreen);
}

void GameScreenLinks::ShowWinScreen() {
    if (UIController* ui = UIController::Instance()) ui->OpenGameWinScreen();
}

void GameScreenLinks::ShowPauseScreen() {
    UIController* ui = UIController::Instance();
    // One pause popup at a time, and none over the end of a game.
    if (!ui || !pausePanel || ui->IsInStack(UIController::kPauseGame) || IsRescueOrGameOverShown())
        return;
    UIExtentions::Activate(pausePanel->gameObject(), true);
    pausePanel->Show();
    if (session) session->PauseGame();
}

bool GameScreenLinks::IsRescueOrGameOverShown() const {
    UIController* ui = UIController::InstanceIfExists();
    return ui && (ui->IsInStack(UIController::kRescueGame) || ui->IsInStack(UIController::kGameOver));
}

void GameScreenLinks::CloseScreens() {
    UIController* ui = UIController::InstanceIfExists();
    for (engine::Behaviour* panel : {static_cast<engine::Behaviour*>(endOfGamePanel),
                                     static_cast<engine::Behaviour*>(pausePanel)}) {
        if (!panel) continue;
        panel->gameObject()->SetActive(false);
        if (ui) ui->Pop(panel->gameObject()->name);
    }
    gameOverData.reset();
}

void GameScreenLinks::ShowTimeModeTip() {
    if (UIController* ui = UIController::Instance()) ui->ShowTimeModeTip();
}

void GameScreenLinks::ShowBombPlaceTip() {
    EndlessSessionLinks::ShowBombPlaceTip();  // listed in the state's tips
    if (UIController* ui = UIController::Instance()) ui->ShowBombPlaceTip();
}

bool GameScreenLinks::CanInput() { return InputManager::PassButtonGate(); }

void GameScreenLinks::EnableInput() {
    if (InputManager* gate = InputManager::Instance()) gate->EnableTouch();
}

void GameScreenLinks::PlayButtonFeedback() {
    if (UIFeedback* feedback = UIFeedback::Instance()) feedback->PlayButtonPressEffect();
}

void GameScreenLinks::ShowMovesCounter(int moves) {
    movesShown = moves;
    if (UIController* ui = UIController::Instance()) ui->UpdateMovesCount(moves);
}

}  // namespace Orvane::Scene
