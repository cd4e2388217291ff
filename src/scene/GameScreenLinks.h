// The session's screens on the game screen: the pause popup, the stand-in game-over panel and the
// button feedback, on top of the endless routing to tray, score and saved progress.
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
    void ShowPauseScreen() override;
    void PlayButtonFeedback() override;
    void CloseScreens() override;
};

}  // namespace Orvane::Scene
