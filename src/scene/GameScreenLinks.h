// The session's screens on the game screen, through the screen controller's stack: the pause
// popup, the stand-in game-over panel, the input gate, the Timed tip and the moves counter, on
// top of the endless routing to tray, score and saved progress.
#pragma once

#include "game/EndlessSessionLinks.h"

namespace Orvane::Scene {

class EndOfGamePanel;
class PausePanel;

class GameScreenLinks : public EndlessSessionLinks {
public:
    EndOfGamePanel* endOfGamePanel = nullptr;
    PausePanel* pausePanel = nullptr;

    static GameScreenLinks* Install(GamePlayUI& session);

    // No rescue screen exists yet: the offer is declined at once and the game ends.
    void ShowRescueScreen(GameOverReason reason) override;
    void ShowGameOverScreen(GameOverReason reason, int score, int totalLinesCompleted,
                            GameMode mode) override;
    void HideRescueScreen() override;
    void ShowWinScreen() override;
    void ShowPauseScreen() override;
    bool IsRescueOrGameOverShown() const override;
    void CloseScreens() override;
    void ShowTimeModeTip() override;
    void ShowBombPlaceTip() override;
    bool CanInput() override;
    void EnableInput() override;
    void PlayButtonFeedback() override;
    void ShowMovesCounter(int moves) override;
};

}  // namespace Orvane::Scene
