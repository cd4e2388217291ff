// Layout and wiring of the game-play screen.
#include "scene/GameScene.h"

#include "data/SharedSettings.h"
#include "game/BlockShapesController.h"
#include "game/BoardGenerator.h"
#include "game/EndlessSessionLinks.h"
#include "game/GameProgressTracker.h"
#include "game/GamePlay.h"
#include "game/GamePlayUI.h"
#include "game/ScoreManager.h"
#include "game/TimeModeProgresssBar.h"
#include "profile/ThemeManager.h"
#include "platform/Canvas.h"
#include "platform/EventSystem.h"
#include "platform/Text.h"
#include "platform/Image.h"
#include "platform/RectTransform.h"
#include "platform/Scene.h"

namespace Orvane::Scene {

namespace {

// Portrait reference layout, 1080 x 1920 canvas units; the board sits slightly above centre.
constexpr float kGameSceneBoardY = 120;
constexpr float kGameSceneGridDesignOffset = 36;
constexpr float kGameSceneTopBarY = 860;
constexpr float kGameSceneTrayY = -640;

engine::GameObject* GameSceneNode(engine::Scene& scene, const char* name, engine::Transform* parent,
                                  engine::Vector2 position, engine::Vector2 size) {
    engine::GameObject* go = scene.CreateUIObject(name, parent);
    auto* rt = go->rectTransform();
    rt->anchoredPosition = position;
    rt->sizeDelta = size;
    return go;
}

}  // namespace

GameSceneRefs BuildGameScene(engine::Scene& scene) {
    GameSceneRefs refs;
    // Cells draw the current theme's sprites.
    Block::spriteForTag = [](std::string_view tag) -> engine::SpriteHandle {
        ThemeManager* theme = ThemeManager::Instance();
        return theme ? theme->GetBlockSpriteWithTag(tag) : nullptr;
    };
    BoardGenerator::RegisterBlockTemplate(scene, "Block", "Empty");
    engine::EventSystem::Install(scene);
    engine::Scene::BuildScope build(scene);

    refs.canvas = scene.CreateUIObject("Canvas");
    refs.canvas->AddComponent<engine::Canvas>();
    refs.canvas->AddComponent<engine::CanvasScaler>();
    auto* canvas = refs.canvas->transform();

    refs.gamePlayScreen = scene.CreateUIObject("GamePlayScreen", canvas);
    refs.gamePlayScreen->rectTransform()->StretchToParent();
    auto* screen = refs.gamePlayScreen->transform();

    // Top bar: score and goals share a place; the one in front is shown.
    refs.scorePanel =
        GameSceneNode(scene, "ScorePanel", screen, {0, kGameSceneTopBarY - 120}, {900, 160});
    refs.targetPanel =
        GameSceneNode(scene, "TargetPanel", screen, {0, kGameSceneTopBarY - 120}, {900, 160});
    GameSceneNode(scene, "PauseButton", screen, {-440, kGameSceneTopBarY}, {120, 120})
        ->AddComponent<engine::Image>();

    auto* barObject = GameSceneNode(scene, "TimeModeProgresssBar", screen,
                                    {0, kGameSceneTopBarY - 230}, {900, 28});
    barObject->AddComponent<engine::Image>()->color = {0.15f, 0.15f, 0.2f, 1};
    auto* fill = scene.CreateUIObject("imgTimerBar", barObject->transform());
    fill->rectTransform()->StretchToParent();
    auto* fillImage = fill->AddComponent<engine::Image>();
    fillImage->type = engine::Image::Type::Filled;
    fillImage->fillMethod = engine::Image::FillMethod::Horizontal;
    fillImage->fillOrigin = engine::Image::OriginLeft;
    refs.timeModeProgresssBar = barObject->AddComponent<TimeModeProgresssBar>();
    refs.timeModeProgresssBar->imgTimerBar = fillImage;

    // The board: the frame behind, the cells under the board root, effects above.
    auto* boardObject = GameSceneNode(scene, "Board", screen, {0, kGameSceneBoardY}, {960, 960});
    auto* gridDesign =
        GameSceneNode(scene, "GridDesign", boardObject->transform(), {0, 0}, {960, 960});
    auto* gridImage = gridDesign->AddComponent<engine::Image>();
    gridImage->type = engine::Image::Type::Sliced;
    auto* blockRoot =
        GameSceneNode(scene, "BlockRoot", boardObject->transform(), {0, 0}, {960, 960});
    auto* effects =
        GameSceneNode(scene, "BoardEffects", boardObject->transform(), {0, 0}, {960, 960});

    refs.gamePlay = boardObject->AddComponent<GamePlay>();
    refs.gamePlay->instantiatedGameObjectsParent = effects->transform();
    refs.boardGenerator = boardObject->AddComponent<BoardGenerator>();
    refs.boardGenerator->blockTemplate = "Block";
    refs.boardGenerator->blockRoot = blockRoot->transform();
    refs.boardGenerator->gridDesign = gridImage;
    refs.boardGenerator->gridDesignOffset = kGameSceneGridDesignOffset;
    refs.boardGenerator->gamePlay = refs.gamePlay;
    refs.gamePlay->boardGenerator = refs.boardGenerator;

    refs.shapeTray = GameSceneNode(scene, "ShapeTray", screen, {0, kGameSceneTrayY}, {1000, 340});
    refs.blockShapesController = refs.shapeTray->AddComponent<BlockShapesController>();

    // Score and best score in the score panel.
    refs.scoreManager = refs.scorePanel->AddComponent<ScoreManager>();
    refs.scoreManager->txtScore =
        GameSceneNode(scene, "txtScore", refs.scorePanel->transform(), {0, -20}, {500, 90})
            ->AddComponent<engine::Text>();
    refs.scoreManager->txtBestScore =
        GameSceneNode(scene, "txtBestScore", refs.scorePanel->transform(), {300, 40}, {300, 60})
            ->AddComponent<engine::Text>();
    refs.gamePlay->scoreManager = refs.scoreManager;
    scene.CreateGameObject("GameProgressTracker", screen)->AddComponent<GameProgressTracker>();
    refs.powerUpsPanel = GameSceneNode(scene, "PowerUpsPanel", screen, {0, -860}, {1000, 160});
    refs.powerUpsPanel->SetActive(false);

    auto* session = scene.CreateGameObject("GamePlayUI", screen);
    refs.gamePlayUI = session->AddComponent<GamePlayUI>();
    refs.gamePlayUI->gamePlay = refs.gamePlay;
    refs.gamePlayUI->scorePanel = refs.scorePanel;
    refs.gamePlayUI->targetPanel = refs.targetPanel;
    refs.gamePlayUI->powerUpsPanel = refs.powerUpsPanel;
    refs.gamePlayUI->boardPanel = boardObject;
    refs.gamePlayUI->timeModeProgresssBar = refs.timeModeProgresssBar;
    refs.gamePlayUI->scoreManager = refs.scoreManager;
    EndlessSessionLinks::Install(*refs.gamePlayUI);
    barObject->SetActive(false);
    return refs;
}

std::optional<std::string> StartGame(const GameSceneRefs& refs, GameMode mode, int level) {
    GamePlayUI* ui = refs.gamePlayUI;
    if (!ui) return std::string("the game scene is not built");
    switch (mode) {
        case GameMode::Classic:
        case GameMode::Timed:
        case GameMode::Blast:
        case GameMode::Advance:
            ui->ResetGame();
            ui->StartGamePlay(mode);
            return std::nullopt;
        case GameMode::Level: {
            const auto& map = SharedSettings::GetGamePlaySettings().levelToLoadInfo;
            const auto& levels = SharedSettings::GetLevelSettings().Levels;
            if (level < 1 || level > static_cast<int>(map.size()))
                return "level " + std::to_string(level) + " is not in the campaign (1 to " +
                       std::to_string(map.size()) + ")";
            const int index = map[static_cast<std::size_t>(level - 1)];
            if (index < 1 || index > static_cast<int>(levels.size()))
                return "level " + std::to_string(level) + " maps to missing record " +
                       std::to_string(index);
            ui->level = level;
            ui->levelToLoad = index;
            ui->currentGameMode = GameMode::Level;
            ui->RestartGame();
            return std::nullopt;
        }
        case GameMode::Tutorial:
            return std::string("the tutorial starts from the first launch, not from --mode");
    }
    return std::string("unknown mode");
}

}  // namespace Orvane::Scene
