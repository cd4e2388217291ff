// The session's screens shown on the game screen, kept on the screen controller's stack.
#include "scene/GameScreenLinks.h"

#include "game/GamePlayUI.h"
#include "platform/GameObject.h"
#include "profile/InputManager.h"
#include "profile/UIFeedback.h"
#include "game/ScoreManager.h"
#include "scene/NewBestCelebration.h"
#include "screens/EndOfGameFlow.h"
#include "screens/GameOver.h"
#include "screens/GameRetryAndQuit.h"
#include "screens/GameWin.h"
#include "screens/HealthPanelController.h"
#include "screens/PauseGame.h"
#include "screens/RescueGame.h"
#include "screens/UIController.h"
#include "screens/UIExtentions.h"

namespace Orvane::Scene {

// Turns the session's requests into popups from `screens` and entries on the UIController stack,
// and passes input, feedback, tips and the moves count to their own singletons. Install moves
// ownership into the session and hands back a plain pointer, valid only while the session keeps
// the links. The stack also serves as state: it decides whether a pause popup may open and whether
// a rescue offer must first give way to game over. CloseScreens undoes what the Show methods put
// up.
GameScreenLinks* GameScreenLinks::Install(GamePlayUI& session) {
    auto links = std::make_unique<GameScreenLinks>();
    GameScreenLinks* raw = links.get();
    session.SetLinks(std::move(links));
    return raw;
}

void GameScreenLinks::ShowRescueScreen(GameOverReason reason) {
    rescueReason = reason;
    // With no popup to answer the offer, the session is told at once that it was cancelled instead
    // of waiting for a reply.
    if (!screens.rescueGame) {
        if (session) session->OnRescueCancelled();
        return;
    }
    EndOfGameFlow::Show(screens.rescueGame->gameObject(), true);
    screens.rescueGame->SetRescueReason(reason);
}

void GameScreenLinks::ShowGameOverScreen(GameOverReason reason, int score, int totalLinesCompleted,
                                         GameMode mode) {
    // Stored before the popup is checked, so the result is kept even when there is no game-over
    // screen; it lasts until CloseScreens.
    gameOverData = GameOverData{reason, score, totalLinesCompleted, mode};
    // A rescue offer still on the stack is hidden first, so that game over does not open on top of
    // it.
    if (UIController* ui = UIController::InstanceIfExists(); ui && ui->IsInStack(UIController::kRescueGame))
        EndOfGameFlow::Hide(ui->rescueGameScreen);
    if (session) session->PauseGame();
    if (!screens.gameOver) return;
    EndOfGameFlow::Show(screens.gameOver->gameObject(), true);
    screens.gameOver->SetGameData(reason, score, totalLinesCompleted, mode);
    if (screens.newBest) {
        const ScoreManager* sm = ScoreManager::Current();
        // Levels do not celebrate: with newBestThisGame set but mode Level this is false, and the
        // else branch hides the celebration.
        const bool newBest = sm && sm->newBestThisGame && mode != GameMode::Level;
        if (newBest) {
            if (screens.gameOver->subSorryText) screens.gameOver->subSorryText->SetActive(false);
            screens.newBest->Play();
        } else {
            screens.newBest->Hide();
        }
    }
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
    if (!ui || !screens.pauseGame || ui->IsInStack(UIController::kPauseGame) ||
        IsRescueOrGameOverShown())
        return;
    EndOfGameFlow::Show(screens.pauseGame->gameObject(), true);
}

bool GameScreenLinks::IsRescueOrGameOverShown() const {
    UIController* ui = UIController::InstanceIfExists();
    // Goes by the stack, not by active objects, so a popup counts until it is popped; without a
    // controller the answer is false.
    return ui && (ui->IsInStack(UIController::kRescueGame) || ui->IsInStack(UIController::kGameOver));
}

void GameScreenLinks::CloseScreens() {
    UIController* ui = UIController::InstanceIfExists();
    for (engine::Component* screen : std::initializer_list<engine::Component*>{
             screens.rescueGame, screens.gameOver, screens.gameWin, screens.pauseGame,
             screens.gameRetryAndQuit}) {
        if (!screen) continue;
        screen->gameObject()->SetActive(false);
        // Popped by object name, so each popup must be named as it is stacked. This runs whether
        // or not the popup was open.
        if (ui) ui->Pop(screen->gameObject()->name);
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
    // Kept even when no controller exists to display it.
    movesShown = moves;
    if (UIController* ui = UIController::Instance()) ui->UpdateMovesCount(moves);
}

}  // namespace Orvane::Scene
