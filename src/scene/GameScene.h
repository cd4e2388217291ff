// The game-play screen built in code: its objects, their layout and the references between the
// session, the board, the tray, the score, the Timed bar and the popups.
#pragma once

#include "data/Enums.h"
#include "scene/EndOfGameScreens.h"

#include <optional>
#include <string>

namespace engine {
class KeyValueStore;
class Scene;
class GameObject;
class Image;
}  // namespace engine

class TargetController;

namespace Orvane {

class GamePlayUI;
class GamePlay;
class BoardGenerator;
class TimeModeProgresssBar;
class BlockShapesController;
class ScoreManager;
class ScoreAnimator;
class UIController;

namespace Scene {

class GameScreenLayout;
class GameScreenLinks;

// What the rest of the scene (screens, tray, score) hooks onto.
struct GameSceneRefs {
    engine::GameObject* canvas = nullptr;
    engine::GameObject* gamePlayScreen = nullptr;
    GamePlayUI* gamePlayUI = nullptr;
    GamePlay* gamePlay = nullptr;
    BoardGenerator* boardGenerator = nullptr;
    TimeModeProgresssBar* timeModeProgresssBar = nullptr;
    engine::GameObject* scorePanel = nullptr;
    engine::GameObject* targetPanel = nullptr;
    engine::GameObject* powerUpsPanel = nullptr;
    engine::GameObject* shapeTray = nullptr;  // parent of the three tray slots
    BlockShapesController* blockShapesController = nullptr;
    ScoreManager* scoreManager = nullptr;
    ScoreAnimator* scoreAnimator = nullptr;
    GameScreenLayout* layout = nullptr;
    GameScreenLinks* links = nullptr;
    EndOfGameScreenRefs endOfGameScreens;  // rescue, game over, win, pause, quit, lives
    engine::GameObject* pauseButton = nullptr;
    ::TargetController* targetController = nullptr;
    engine::GameObject* playTopBar = nullptr;  // TopPanelWithModeContext
    UIController* ui = nullptr;                 // the screens around the game
};

// Builds the canvas, the game-play screen and the menu screens around it; registers the cell
// template "Block".
GameSceneRefs BuildGameScene(engine::Scene& scene);

// Writes what a player's first start leaves in the store: the tutorial played and the consent
// question settled (not allowed). Tests, benchmarks and the bot start from it at home, as a
// returning player does.
void StoreFirstStartDone(engine::KeyValueStore& store);

// Starts a game directly through the screen controller's transitions (the home screen's for an
// endless mode, the level map's for a level). Returns an error text when the request cannot be
// played (unknown level, a mode that is not started this way).
std::optional<std::string> StartGame(const GameSceneRefs& refs, GameMode mode, int level = 1);

}  // namespace Scene
}  // namespace Orvane
