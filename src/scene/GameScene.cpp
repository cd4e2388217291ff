// Layout and wiring of the game-play screen.
#include "scene/GameScene.h"

#include "data/SharedSettings.h"
#include "economy/CurrencyManager.h"
#include "economy/DailyRewardManager.h"
#include "economy/HealthController.h"
#include "game/BlockShapesController.h"
#include "game/BoardGenerator.h"
#include "game/BoardPreviewStyle.h"
#include "game/GameProgressTracker.h"
#include "game/GamePlay.h"
#include "game/GamePlayUI.h"
#include "game/ScoreAnimator.h"
#include "game/ScoreManager.h"
#include "game/TimeModeProgresssBar.h"
#include "level/BoomerangHudController.h"
#include "level/LevelObstacles.h"
#include "level/LevelTemplates.h"
#include "level/TargetController.h"
#include "platform/Button.h"
#include "platform/Canvas.h"
#include "platform/EventSystem.h"
#include "platform/Image.h"
#include "platform/RectTransform.h"
#include "platform/Scene.h"
#include "platform/Text.h"
#include "powerups/PowerUpsController.h"
#include "profile/AudioController.h"
#include "profile/BackgroundMusic.h"
#include "profile/ImageColorTag.h"
#include "profile/ImageSpriteTag.h"
#include "profile/LocalizationManager.h"
#include "profile/OrvaneFeedbacks.h"
#include "profile/ProfileManager.h"
#include "profile/SessionManager.h"
#include "profile/ThemeManager.h"
#include "profile/UIFeedback.h"
#include "scene/AppScreens.h"
#include "services/AdManager.h"
#include "services/AppServicesSetup.h"
#include "services/AnalyticsManager.h"
#include "services/DirectAdsManager.h"
#include "services/PersistentRoot.h"
#include "services/CrashReportingManager.h"
#include "services/GamingServiceInit.h"
#include "services/SocialEventsManager.h"
#include "scene/FloatingScore.h"
#include "scene/GameScreenLayout.h"
#include "scene/GameScreenLinks.h"
#include "scene/LineClearEffect.h"
#include "scene/NewBestCelebration.h"
#include "scene/PowerUpsPanel.h"
#include "scene/SaveFailureNotice.h"
#include "screens/RewardAddAnimation.h"
#include "screens/ScreenKeys.h"
#include "platform/KeyValueStore.h"
#include "scene/SceneWidgets.h"
#include "scene/TimerDisplay.h"
#include "scene/TrayTouchArea.h"
#include "screens/TopPanelWithModeContext.h"
#include "screens/UIController.h"
#include "screens/UIExtentions.h"

namespace Orvane::Scene {

namespace {

using Widgets::Node;
using Widgets::TextStyle;
using Widgets::ThemedImage;
using Widgets::ThemedText;

// Portrait reference layout in canvas units (1080 wide); GameScreenLayout places the parts
// vertically inside the safe area.
constexpr float kGameSceneGridDesignOffset = 36;
constexpr float kGameSceneBoardSide = 960;
constexpr float kGameSceneTrayWidth = 1040;
constexpr float kGameSceneTrayHeight = 340;
// The clock icon and the seconds hang outside the bar: the icon reaches x -485 and the text 505,
// so both still fit in the 540 units to each side. A wider bar has to leave that room.
constexpr float kGameSceneTimerBarWidth = 800;

// The managers every game screen relies on. They must exist before anything asks for one:
// an early Instance() would create a stand-in host, and the authored one would then destroy
// its whole host object, taking the other managers with it.
void CreateGameSceneManagers(engine::Scene& scene) {
    // Reports first, so every other manager's start can already send one.
    engine::GameObject* services = scene.CreateGameObject("ServiceManagers");
    services->AddComponent<GamingServiceInit>();
    services->AddComponent<AppServicesSetup>();
    services->AddComponent<CrashReportingManager>();
    services->AddComponent<::AnalyticsManager>();
    services->AddComponent<SocialEventsManager>();
    services->AddComponent<Ads::AdManager>();
    services->AddComponent<Ads::DirectAdsManager>();
    scene.CreateGameObject("PersistentRoot")->AddComponent<PersistentRoot>();
    engine::GameObject* managers = scene.CreateGameObject("Managers");
    managers->AddComponent<ProfileManager>();
    managers->AddComponent<AudioController>();
    managers->AddComponent<UIFeedback>();
    // Stores only a name; the effect's template is registered later, in BuildGameScene, once these
    // managers exist.
    managers->AddComponent<Feedbacks::OrvaneFeedbacks>()->m_BlockBreakEffects = {
        LineClearEffect::kTemplateName};
    managers->AddComponent<ThemeManager>();
    managers->AddComponent<Localization::LocalizationManager>();
    // The player's economy and sessions, on a host of their own.
    engine::GameObject* economy = scene.CreateGameObject("EconomyManagers");
    economy->AddComponent<SessionManager>();
    economy->AddComponent<CurrencyManager>();
    economy->AddComponent<HealthController>();
    economy->AddComponent<DailyRewardManager>();
    scene.CreateGameObject("BackgroundMusic")->AddComponent<BackgroundMusic>();
}

}  // namespace

// Builds the screen from the ground up: hooks and templates, then the managers, then the canvas
// tree from back to front, then the session and layout that tie the parts together, and last the
// app screens and the pieces that need them. The order matters, because later steps read pointers
// stored in refs by earlier ones and siblings created later draw on top. The returned refs are
// plain pointers into the scene.
GameSceneRefs BuildGameScene(engine::Scene& scene) {
    GameSceneRefs refs;
    // Cells draw the current theme's sprites.
    Block::spriteForTag = [](std::string_view tag) -> engine::SpriteHandle {
        // The manager is looked up on each call instead of captured, because this hook is set
        // before the managers exist. Without one the cell gets no sprite.
        ThemeManager* theme = ThemeManager::Instance();
        return theme ? theme->GetBlockSpriteWithTag(tag) : nullptr;
    };
    // The name must match blockTemplate on the board generator below.
    BoardGenerator::RegisterBlockTemplate(scene, "Block", "Empty");
    LevelTemplates::Register(scene, SharedSettings::GetGamePlaySettings().globalLevelModeBlockSize);
    engine::EventSystem::Install(scene);
    // Lives until the function returns, so the managers and the whole canvas are created inside
    // this one scope; the templates and the event system above stay outside it.
    engine::Scene::BuildScope build(scene);
    CreateGameSceneManagers(scene);
    // After the managers: the effect registers itself with theirs (found, not made twice).
    LineClearEffect::RegisterTemplate(scene);

    refs.canvas = scene.CreateUIObject("Canvas");
    refs.canvas->AddComponent<engine::Canvas>();
    refs.canvas->AddComponent<engine::CanvasScaler>();
    auto* canvas = refs.canvas->transform();

    refs.gamePlayScreen = scene.CreateUIObject(UIController::kGamePlay, canvas);
    refs.gamePlayScreen->rectTransform()->StretchToParent();
    auto* screen = refs.gamePlayScreen->transform();

    // Full-bleed background, under the notch too.
    auto* background = ThemedImage(scene, "Background", screen, {0, 0}, {0, 0}, "Background");
    // The size of 0 by 0 is replaced here: the stretched image follows its parent. As the first
    // child it stays behind the rest.
    background->rectTransform()->StretchToParent();
    // Created early but moved to the end of the siblings further down, so that what it holds draws
    // over the board.
    auto* safeArea = scene.CreateUIObject("SafeArea", screen);
    safeArea->rectTransform()->StretchToParent();

    // Header: the play bar (back, mode or level, retry, settings), then pause button, score and
    // best score on one line.
    refs.playTopBar = BuildPlayTopBar(scene, screen);
    // Three groups share the 1080-wide row: the pause button ends at x -355, the score text spans
    // -220 to 220, and the crown of the best score starts at 239. Widening one means checking the
    // others.
    auto* topBar = Node(scene, "TopBar", screen, {0, 0}, {1080, 180});
    auto* pause =
        Widgets::IconButton(scene, "PauseButton", topBar->transform(), {-420, 0}, 130, "Pause");
    refs.pauseButton = pause->gameObject();

    // Score and goals share a place; the one in front is shown.
    refs.scorePanel = Node(scene, "ScorePanel", topBar->transform(), {0, 0}, {560, 180});
    refs.targetPanel = Node(scene, "TargetPanel", topBar->transform(), {0, 0}, {560, 180});
    refs.targetPanel->SetActive(false);
    auto* best = Node(scene, "BestScore", topBar->transform(), {380, 0}, {300, 90});
    ThemedImage(scene, "Crown", best->transform(), {-110, 0}, {62, 62}, "Crown")->preserveAspect =
        true;

    auto* barObject =
        Node(scene, "TimeModeProgresssBar", screen, {0, 0}, {kGameSceneTimerBarWidth, 40});
    auto* barBack = barObject->AddComponent<engine::Image>();
    barBack->type = engine::Image::Type::Sliced;
    barBack->raycastTarget = false;
    barObject->AddComponent<ImageSpriteTag>()->spriteTag = "ProgressBarBG";
    auto* fillImage = ThemedImage(scene, "imgTimerBar", barObject->transform(), {0, 0}, {0, 0},
                                  "ProgressBarFill", "TimerBar");
    fillImage->rectTransform()->StretchToParent();
    // Filled from the left: a fill amount of 0.25 draws the leftmost 200 of the 800 units, so the
    // bar empties towards the left.
    fillImage->type = engine::Image::Type::Filled;
    fillImage->fillMethod = engine::Image::FillMethod::Horizontal;
    fillImage->fillOrigin = engine::Image::OriginLeft;
    ThemedImage(scene, "Timer", barObject->transform(), {-kGameSceneTimerBarWidth / 2 - 50, 0},
                {70, 70}, "Timer")
        ->preserveAspect = true;
    refs.timeModeProgresssBar = barObject->AddComponent<TimeModeProgresssBar>();
    refs.timeModeProgresssBar->imgTimerBar = fillImage;
    auto* timerDisplay = barObject->AddComponent<TimerDisplay>();
    timerDisplay->bar = refs.timeModeProgresssBar;
    timerDisplay->fill = fillImage;
    timerDisplay->pulseTarget = barObject->transform();
    timerDisplay->txtSeconds =
        ThemedText(scene, "txtTimerSeconds", barObject->transform(),
                   {kGameSceneTimerBarWidth / 2 + 55, 0}, {100, 60}, "",
                   {44, "TextSecondary", engine::TextAnchor::MiddleCenter, true});

    // The board: the frame behind, the cells under the board root, effects above.
    auto* boardObject =
        Node(scene, "Board", screen, {0, 0}, {kGameSceneBoardSide, kGameSceneBoardSide});
    auto* gridDesign = Node(scene, "GridDesign", boardObject->transform(), {0, 0},
                            {kGameSceneBoardSide, kGameSceneBoardSide});
    auto* gridImage = gridDesign->AddComponent<engine::Image>();
    gridImage->type = engine::Image::Type::Sliced;
    gridImage->raycastTarget = false;
    auto* blockRoot = Node(scene, "BlockRoot", boardObject->transform(), {0, 0},
                           {kGameSceneBoardSide, kGameSceneBoardSide});
    auto* effects = Node(scene, "BoardEffects", boardObject->transform(), {0, 0},
                         {kGameSceneBoardSide, kGameSceneBoardSide});

    refs.gamePlay = boardObject->AddComponent<GamePlay>();
    // Objects spawned during play go into the effects layer, a later sibling of BlockRoot, so they
    // draw above the cells.
    refs.gamePlay->instantiatedGameObjectsParent = effects->transform();
    refs.boardGenerator = boardObject->AddComponent<BoardGenerator>();
    refs.boardGenerator->blockTemplate = "Block";
    refs.boardGenerator->blockRoot = blockRoot->transform();
    refs.boardGenerator->gridDesign = gridImage;
    refs.boardGenerator->gridDesignOffset = kGameSceneGridDesignOffset;
    refs.boardGenerator->gamePlay = refs.gamePlay;
    // The two components refer to each other, so this second half of the link has to wait until
    // both exist.
    refs.gamePlay->boardGenerator = refs.boardGenerator;
    boardObject->AddComponent<BoardPreviewStyle>()->gamePlay = refs.gamePlay;

    refs.shapeTray =
        Node(scene, "ShapeTray", screen, {0, 0}, {kGameSceneTrayWidth, kGameSceneTrayHeight});
    refs.blockShapesController = refs.shapeTray->AddComponent<BlockShapesController>();
    refs.shapeTray->AddComponent<TrayTouchArea>()->tray = refs.blockShapesController;
    // Default sizes, used here for the power-up row's height and its distance from the tray: half
    // the pieces' height plus half the row's is the distance between the two centres at which the
    // rows touch without overlapping.
    const GameScreenSizes rows;
    refs.powerUpsPanel = Node(scene, "PowerUpsPanel", screen, {0, 0}, {1000, rows.powerUpsHeight});
    BuildPowerUpsPanel(scene, refs.powerUpsPanel, refs.blockShapesController,
                       rows.trayPiecesHalf + rows.powerUpsHeight / 2);
    refs.powerUpsPanel->SetActive(false);

    // Break effects over the board, the floating score over the tray and the board.
    auto* clearEffect = effects->AddComponent<LineClearEffect>();
    clearEffect->effectParent = effects->transform();
    // Takes the default half width of 540, half of the 1080-wide layout. Being created after the
    // board and the tray, it draws over both.
    refs.scoreAnimator = BuildFloatingScore(scene, screen);
    // The score's first pass of the best shows over the top of the board.
    NewBestCelebration::Build(scene, effects->transform(), "NewBestScore", 76, 330)->followScore =
        true;

    // Score and best score.
    refs.scoreManager = refs.scorePanel->AddComponent<ScoreManager>();
    // Both shrink to fit their boxes: the score stays clear of the pause button and the crown,
    // the best score inside the right edge.
    refs.scoreManager->txtScore =
        ThemedText(scene, "txtScore", refs.scorePanel->transform(), {0, 0}, {440, 150}, "0",
                   {112, "ScoreText", engine::TextAnchor::MiddleCenter, true});
    refs.scoreManager->txtScore->set_resizeTextForBestFit(true);
    refs.scoreManager->txtBestScore =
        ThemedText(scene, "txtBestScore", best->transform(), {30, 0}, {200, 80}, "0",
                   {54, "BestScoreText", engine::TextAnchor::MiddleLeft, true});
    refs.scoreManager->txtBestScore->set_resizeTextForBestFit(true);
    refs.scoreManager->scoreAnimator = refs.scoreAnimator;
    refs.gamePlay->scoreManager = refs.scoreManager;
    scene.CreateGameObject("GameProgressTracker", screen)->AddComponent<GameProgressTracker>();

    // Goals: the tracker fills the goal panel; collected items fly above the board.
    auto* flights = scene.CreateUIObject("GoalFlights", screen);
    // Stretched over the whole screen, so an item can fly anywhere on it without changing its
    // parent.
    flights->rectTransform()->StretchToParent();
    refs.targetController =
        scene.CreateGameObject("TargetController", screen)->AddComponent<TargetController>();
    refs.targetController->goalHolder = refs.targetPanel->transform();
    refs.targetController->particleParent = flights->transform();
    refs.targetController->destroyingBlockParent = flights->transform();
    LevelObstacles::Install(scene, screen);

    // Popups above everything, inside the safe area.
    RewardAddAnimation::RegisterTemplate(scene);

    auto* session = scene.CreateGameObject("GamePlayUI", screen);
    refs.gamePlayUI = session->AddComponent<GamePlayUI>();
    refs.gamePlayUI->gamePlay = refs.gamePlay;
    refs.gamePlayUI->scorePanel = refs.scorePanel;
    refs.gamePlayUI->targetPanel = refs.targetPanel;
    refs.gamePlayUI->powerUpsPanel = refs.powerUpsPanel;
    refs.gamePlayUI->boardPanel = boardObject;
    refs.gamePlayUI->timeModeProgresssBar = refs.timeModeProgresssBar;
    refs.gamePlayUI->scoreManager = refs.scoreManager;
    refs.links = GameScreenLinks::Install(*refs.gamePlayUI);
    // A local copy for the callback: refs is a local that is returned by value, so a capture by
    // reference could dangle after the return.
    GamePlayUI* ui = refs.gamePlayUI;
    pause->onClick.Add(refs.gamePlayUI, [ui] { ui->OnPauseButtonPressed(); });
    barObject->SetActive(false);
    // The play bar's settings popup drops over the board; the popups draw over everything and
    // take touches first.
    refs.playTopBar->transform()->SetAsLastSibling();
    // The later call wins: the safe area ends above the play bar, and swapping the two lines would
    // let the bar cover the popups.
    safeArea->transform()->SetAsLastSibling();

    // Rows such as the board and the tray were built at {0, 0}; this component gets their rects to
    // place them, so a new row has to be passed here too.
    refs.layout = refs.gamePlayScreen->AddComponent<GameScreenLayout>();
    refs.layout->canvas = refs.canvas->rectTransform();
    refs.layout->safeArea = safeArea->rectTransform();
    refs.layout->topBar = topBar->rectTransform();
    refs.layout->modeLabel = refs.playTopBar->rectTransform();
    refs.layout->timerBar = barObject->rectTransform();
    refs.layout->board = boardObject->rectTransform();
    refs.layout->tray = refs.shapeTray->rectTransform();
    refs.layout->powerUps = refs.powerUpsPanel->rectTransform();
    refs.layout->boardFrame = gridDesign->rectTransform();
    refs.layout->sizes.boardSide = kGameSceneBoardSide;
    // 340 + 40 = 380: the layout reserves 40 units more than the tray's own rect.
    refs.layout->sizes.trayHeight = kGameSceneTrayHeight + 40;
    // Takes the refs filled so far, so it has to come after the parts above, while the lines below
    // need the controller it returns.
    refs.ui = BuildAppScreens(scene, refs);
    if (auto* powerUps = refs.powerUpsPanel->GetComponent<PowerUpsController>())
        refs.ui->powerUpContextPanel = powerUps->contextPanel;
    // The bar gets both the best score and the moves counter, which belong to the other top row.
    // The counter needs the screen controller, which is why it is built this late.
    if (auto* bar = refs.playTopBar->GetComponent<TopPanelWithModeContext>()) {
        bar->bestScorePanel = best;
        bar->movesPanel = BuildMovesCounter(scene, topBar->transform(), *refs.ui);
    }
    // The finale's banner stands where the moves count was; its rockets leave from it.
    refs.ui->boomrangHUD = BoomerangHudController::Build(scene, topBar->transform(), 380, 0, 150);
    refs.targetController->boomerangHud = refs.ui->boomrangHUD;
    refs.targetController->rocketLaunchPoint = refs.ui->boomrangHUD->transform();
    // A second lookup, because the HUD did not exist when the bar was wired above; movesPanel is
    // set by then, so the HUD can hide the counter while it is shown.
    if (auto* bar = refs.playTopBar->GetComponent<TopPanelWithModeContext>())
        refs.ui->boomrangHUD->GetComponent<BoomerangHudController>()->hideWhenShown = {bar->movesPanel};
    // A static hook that captures nothing: it looks for the controller on each call and does
    // nothing when there is none, so it holds no pointer into this scene.
    TargetController::deactivateBoomRangHUD = [] {
        if (auto* screens = UIController::InstanceIfExists()) screens->DeactivateBoomRangHUD();
    };
    // Over every screen, so the player sees it wherever the failed save happens.
    SaveFailureNotice::Build(scene, canvas);
    return refs;
}

// Writes the flags that mark the first start's steps as done: the tutorial, the moves guide and
// the consent question. It changes stored values only and starts nothing.
void StoreFirstStartDone(engine::KeyValueStore& store) {
    store.SetInt(ScreenKeys::kTutorialShown, 1);
    store.SetInt(ScreenKeys::kMovesGuideShown, 1);
    // Recorded as answered, with the answer no: verified is 1 while allowed is 0.
    store.SetInt(Ads::AdManager::kConsentVerifiedKey, 1);
    store.SetInt(Ads::AdManager::kConsentAllowedKey, 0);
}

// Starts a game in the given mode and returns nothing on success or a message on failure; level
// counts only for GameMode::Level. The open screens are closed before a level is checked, so after
// a level error they stay closed.
std::optional<std::string> StartGame(const GameSceneRefs& refs, GameMode mode, int level) {
    GamePlayUI* ui = refs.gamePlayUI;
    if (!ui || !refs.ui) return std::string("the game scene is not built");
    // The tutorial is refused below, so a request for it leaves the current screens as they are.
    if (mode != GameMode::Tutorial) {
        ui->links().CloseScreens();
        ui->ResumeGame();
        // A game asked for by name passes a first start's tutorial by; it runs at the next start.
        if (UIExtentions::IsShown(refs.ui->gameScreen_Tutorial))
            UIExtentions::Deactivate(refs.ui->gameScreen_Tutorial);
    }
    switch (mode) {
        case GameMode::Classic:
        case GameMode::Timed:
        case GameMode::Blast:
        case GameMode::Advance:
            refs.ui->LoadGamePlay(mode);
            return std::nullopt;
        case GameMode::Level: {
            // Maps a campaign level to a level record, both counted from 1. With the map {3, 1}
            // and three records, level 1 gives record 3 and passes, while level 3 is refused
            // because the map ends at 2.
            const auto& map = SharedSettings::GetGamePlaySettings().levelToLoadInfo;
            // Checked before the records are read, so a settings error is reported as such and not
            // as a missing level.
            if (auto error = SharedSettings::LevelSettingsError(); !error.empty()) return error;
            const auto& levels = SharedSettings::GetLevelSettings().Levels;
            if (level < 1 || level > static_cast<int>(map.size()))
                return "level " + std::to_string(level) + " is not in the campaign (1 to " +
                       std::to_string(map.size()) + ")";
            // The range check above keeps level - 1 from going below zero, where the cast to
            // size_t would turn it into a huge index.
            const int index = map[static_cast<std::size_t>(level - 1)];
            if (index < 1 || index > static_cast<int>(levels.size()))
                return "level " + std::to_string(level) + " maps to missing record " +
                       std::to_string(index);
            // Passes the campaign level, not the record number; index serves only for the check.
            refs.ui->LoadGamePlayFromLevelSelection(GameMode::Level, level);
            return std::nullopt;
        }
        case GameMode::Tutorial:
            return std::string("the tutorial starts from the first launch, not from --mode");
    }
    return std::string("unknown mode");
}

}  // namespace Orvane::Scene
