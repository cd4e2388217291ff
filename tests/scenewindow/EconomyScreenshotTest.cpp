// Each popup of the economy and the end of a game, drawn by the software renderer over the real
// scene: the panel is drawn in the theme's panel colour over the dimmed screen. The PNGs stay in
// the build tree (screenshots/economy-*.png) for review.
#include "data/SharedSettings.h"
#include "economy/DailyRewardManager.h"
#include "economy/HealthController.h"
#include "game/GamePlayUI.h"
#include "platform/Application.h"
#include "platform/GameObject.h"
#include "platform/KeyValueStore.h"
#include "platform/Random.h"
#include "platform/RectTransform.h"
#include "platform/Resources.h"
#include "platform/Scene.h"
#include "platform/Transform.h"
#include "platform/sdl/App.h"
#include "profile/ThemeManager.h"
#include "scene/GameScene.h"
#include "screens/EndOfGameFlow.h"
#include "screens/GameRetryAndQuit.h"
#include "screens/RescueGame.h"
#include "screens/SelectRatingStars.h"
#include "screens/ReviewAppScreen.h"
#include "screens/UIController.h"

#include "WindowShotFixture.h"
#include "support/ShotPixels.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

namespace {

using namespace Orvane;

// One row of the table: the test starts a game of `mode` unless it is Tutorial, lets the scene run
// for a second, calls `open`, then photographs what came up. `name` ends up both in the PNG's file
// name and in the test's name. The object `open` returns needs a child called "Panel", since the
// pixel check measures that child's box.
struct EconomyShot {
    const char* name;
    GameMode mode;
    // Opens the screen; returns it.
    std::function<engine::GameObject*(const Scene::GameSceneRefs&)> open;
};

class EconomyScreenshot : public scenewindow_test::WindowShotFixture<EconomyShot, 3> {};

// The stored values go in before the scene is built, so its components find the theme and the
// balance when they first read them. The picture is read back only after Run has returned, because
// Run draws the frames it is taken from.
TEST_P(EconomyScreenshot, ThePopupIsDrawnOverTheScreen) {
    const EconomyShot& c = GetParam();
    const std::string shot = std::string(ORVANE_SCREENSHOT_DIR) + "/economy-" + c.name + ".png";
    store.SetString(ThemeManager::kCurrentThemeNameKey, "Dark");
    store.SetInt("firstFailClassicMode", 1);
    store.SetInt("currentBalance", 120);
    OpenWindow(shot, 3);
    Scene::StoreFirstStartDone(store);
    const Scene::GameSceneRefs refs = Scene::BuildGameScene(*scene);
    Step(0.1);
    // Tutorial serves here as the mark for a popup that needs no running game: nothing is started
    // and the popup opens over the scene as built.
    if (c.mode != GameMode::Tutorial) {
        ASSERT_EQ(Scene::StartGame(refs, c.mode, 1), std::nullopt);
    }
    Step(1.0);
    engine::GameObject* screen = c.open(refs);
    ASSERT_NE(screen, nullptr);
    // The loss is the slowest case: 1.5 s of delay leaves 0.3 s of the 1.8 for its popup to
    // appear.
    Step(1.8);  // opened (a loss after its 1.5 s), popped in, today's reward collected
    // `open` returns the screen's pointer whether or not its call opened anything, so this check
    // is what proves the popup is up.
    ASSERT_TRUE(screen->activeInHierarchy());
    ASSERT_EQ(app->Run(*scene), 0);
    ThemeManager* theme = ThemeManager::InstanceIfExists();
    ASSERT_NE(theme, nullptr);
    // The panel's middle band, in screen pixels (the canvas is 1080 wide: half scale).
    const engine::Transform* panel = screen->transform()->Find("Panel");
    ASSERT_NE(panel, nullptr);
    const engine::Rect w = panel->gameObject()->rectTransform()->worldRect();
    // Screen y grows downwards while world y grows upwards, so the world minimum lands on the
    // larger screen y; the corners are sorted below before they bound the count.
    const engine::Vector2 a = scene->WorldToScreenPoint(w.min()), b = scene->WorldToScreenPoint(w.max());
    const int x0 = int(std::min(a.x, b.x)), y0 = int(std::min(a.y, b.y));
    const int x1 = int(std::max(a.x, b.x)), y1 = int(std::max(a.y, b.y));
    const testing_support::ShotPixels pixels(shot);
    ASSERT_TRUE(pixels.ok()) << shot;
    // More than a tenth of the panel's whole box must be near the panel colour, which leaves room
    // for text, buttons and pictures on top. A box of 400 by 300 pixels needs over 12000 matches.
    EXPECT_GT(pixels.CountNear(testing_support::RgbOf(theme->GetThemeColorWithTag("Panel")), 40, x0, y0, x1, y1),
              (x1 - x0) * (y1 - y0) / 10)
        << "the panel of " << c.name << " is not drawn";
}

// Opens a screen directly through the end-of-game flow and hands it back, so a table entry can
// show and return it in one expression.
engine::GameObject* ShowOn(engine::GameObject* screen) {
    EndOfGameFlow::Show(screen, true);
    return screen;
}

const EconomyShot kEconomyShots[] = {
    {"rescue", GameMode::Classic,
     [](const Scene::GameSceneRefs& r) {
         // With `rescueDone` untouched, this call leads to the rescue offer; the next entry sets
         // the flag first, and the same call leads to the game-over screen.
         r.gamePlayUI->TryRescueGame(GameOverReason::GRID_FILLED);
         return r.ui->rescueGameScreen;
     }},
    {"gameover", GameMode::Classic,
     [](const Scene::GameSceneRefs& r) {
         r.gamePlayUI->rescueDone = true;
         r.gamePlayUI->TryRescueGame(GameOverReason::GRID_FILLED);
         return r.ui->gameOverScreen;
     }},
    {"win", GameMode::Level,
     [](const Scene::GameSceneRefs& r) {
         // The win is declared by hand, flag first, as no level is actually played to its goal.
         r.gamePlayUI->isGameWon = true;
         r.gamePlayUI->OnGameWin();
         return r.ui->gameWinScreen;
     }},
    {"pause", GameMode::Classic,
     [](const Scene::GameSceneRefs& r) {
         r.gamePlayUI->links().ShowPauseScreen();
         return r.ui->pauseGameScreen;
     }},
    {"quit", GameMode::Level,
     [](const Scene::GameSceneRefs& r) {
         r.ui->OpenGameRetryAndQuit(GameRetryAndQuit::kRestartTitle);
         return r.ui->gameRetryAndQuitScreen;
     }},
    {"lives", GameMode::Level,
     [](const Scene::GameSceneRefs& r) {
         // Energy is used twice before the panel opens, so the picture shows it after lives were
         // spent.
         HealthController::Instance()->UseEnergy();
         HealthController::Instance()->UseEnergy();
         r.ui->OpenLivesPanel();
         return r.ui->healthPanel;
     }},
    {"daily", GameMode::Tutorial,
     [](const Scene::GameSceneRefs& r) {
         auto* daily = DailyRewardManager::Instance();
         // Day and availability are set before the popup opens, so it starts with a reward to
         // collect, and the test's later step gives it time to do so.
         daily->currentRewardDay = 9;
         daily->isDailyRewardAvailable = true;
         r.ui->ShowDailyRewardsPopup();
         return r.ui->dailyRewardScreen;
     }},
    {"review", GameMode::Tutorial,
     [](const Scene::GameSceneRefs& r) {
         engine::GameObject* s = ShowOn(r.ui->reviewScreen);
         s->GetComponent<ReviewAppScreen>()->stars->SelectHalf(6);
         return s;
     }},
    {"reward", GameMode::Tutorial,
     [](const Scene::GameSceneRefs& r) { return ShowOn(r.ui->purchaseSuccessScreen); }},
    {"themes", GameMode::Tutorial,
     [](const Scene::GameSceneRefs& r) {
         r.ui->OpenThemeScreen();
         return r.ui->selectThemeScreen;
     }},
};

// The entry names are used unchanged as test names, so they must be unique and hold only letters,
// digits or underscores; a hyphen would have to be replaced first.
INSTANTIATE_TEST_SUITE_P(Screens, EconomyScreenshot, ::testing::ValuesIn(kEconomyShots),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
