// The popups over the game screen that end or interrupt a game: rescue offer, game over, win,
// pause, retry-or-quit confirmation, and the lives panel they may open.
#pragma once

namespace engine {
class Scene;
class Transform;
}  // namespace engine

namespace Orvane {
class RescueGame;
class GameOver;
class GameWin;
class PauseGame;
class GameRetryAndQuit;
class HealthPanelController;
}  // namespace Orvane

namespace Orvane::Scene {

class NewBestCelebration;

struct EndOfGameScreenRefs {
    RescueGame* rescueGame = nullptr;
    GameOver* gameOver = nullptr;
    GameWin* gameWin = nullptr;
    PauseGame* pauseGame = nullptr;
    GameRetryAndQuit* gameRetryAndQuit = nullptr;
    HealthPanelController* healthPanel = nullptr;
    NewBestCelebration* newBest = nullptr;  // on the game-over popup, for a game that beat the best
};

// Builds the hidden popups under `parent` (the screen controller shows and hides them).
EndOfGameScreenRefs BuildEndOfGameScreens(engine::Scene& scene, engine::Transform* parent);

}  // namespace Orvane::Scene
