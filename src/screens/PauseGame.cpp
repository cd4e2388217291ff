// The pause screen.
#include "screens/PauseGame.h"

#include "game/GamePlayUI.h"
#include "screens/EndOfGameFlow.h"
#include "screens/UIController.h"

namespace Orvane {

// Ties the session's pause to this object: enabling it pauses the game and disabling it resumes
// the game, so the resume and close buttons only have to hide the screen. The session is looked up
// at each use and may be null.
void PauseGame::OnEnable() {
    if (GamePlayUI* ui = EndOfGameFlow::Session()) ui->PauseGame();
}

void PauseGame::OnDisable() {
    if (GamePlayUI* ui = EndOfGameFlow::Session()) ui->ResumeGame();
}

void PauseGame::OnResumeButtonPressed() {
    if (!EndOfGameFlow::PassGate()) return;
    EndOfGameFlow::Hide(gameObject());
}

void PauseGame::OnCloseButtonPressed() { OnResumeButtonPressed(); }

void PauseGame::OnRestartButtonPressed() {
    if (!EndOfGameFlow::PassGate()) return;
    // The restart is requested before the hide, so the ResumeGame sent by OnDisable comes after
    // it.
    if (GamePlayUI* ui = EndOfGameFlow::Session()) ui->RestartGame();
    EndOfGameFlow::Hide(gameObject());
}

void PauseGame::OnHomeButtonPressed() {
    if (!EndOfGameFlow::PassGate()) return;
    if (UIController* controller = EndOfGameFlow::Controller()) controller->OpenHomeScreenFromPauseGame();
}

}  // namespace Orvane
