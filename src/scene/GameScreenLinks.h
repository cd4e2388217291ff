// The session's screens on the game screen, through the screen controller's stack: the rescue
// offer, game over, win and pause popups, the input gate, the Timed tip and the moves counter, on
// top of the endless routing to tray, score and saved progress.
#pragma once

#include "game/EndlessSessionLinks.h"
#include "scene/EndOfGameScreens.h"

namespace Orvane::Scene {

class GameScreenLinks : public EndlessSessionLinks {
public:
    EndOfGameScreenRefs screens;

    static GameScreenLinks* Install(GamePlayUI& session);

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
