// The session's screens shown on the game screen.
#include "scene/GameScreenLinks.h"

#include "game/GamePlayUI.h"
#include "profile/UIFeedback.h"
#include "scene/EndOfGamePanel.h"
#include "scene/PausePanel.h"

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
    EndlessSessionLinks::ShowGameOverScreen(reason, score, totalLinesCompleted, mode);
    if (endOfGamePanel) endOfGamePanel->Show(reason, score, mode);
}

void GameScreenLinks::ShowPauseScreen() {
    // One pause popup at a time, and none over the end of a game.
    if (IsShown("PauseGame") || IsRescueOrGameOverShown()) return;
    EndlessSessionLinks::ShowPauseScreen();
    if (pausePanel) pausePanel->Show();
}

void GameScreenLinks::PlayButtonFeedback() {
    if (UIFeedback* feedback = UIFeedback::Instance()) feedback->PlayButtonPressEffect();
}

void GameScreenLinks::CloseScreens() {
    if (endOfGamePanel) endOfGamePanel->gameObject()->SetActive(false);
    if (pausePanel) pausePanel->gameObject()->SetActive(false);
    EndlessSessionLinks::CloseScreens();
}

}  // namespace Orvane::Scene
