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

#include <SDL.h>
#include <SDL_image.h>
#include "WindowShotFixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

namespace {

using namespace Orvane;

// Pixels of `shot` within `box` (screen pixels) close to `colour`.
int PixelsNear(const std::string& shot, SDL_Rect box, engine::Color colour) {
    SDL_Surface* raw = IMG_Load(shot.c_str());
    if (!raw) return -1;
    SDL_Surface* s = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(raw);
    const int cr = int(std::lround(colour.r * 255)), cg = int(std::lround(colour.g * 255)),
              cb = int(std::lround(colour.b * 255));
    int n = 0;
    for (int y = std::max(0, box.y); y < std::min(s->h, box.y + box.h); ++y) {
        const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) + y * s->pitch);
        for (int x = std::max(0, box.x); x < std::min(s->w, box.x + box.w); ++x) {
            const Uint32 v = row[x];
            const int d = std::abs(int((v >> 16) & 0xFF) - cr) + std::abs(int((v >> 8) & 0xFF) - cg) +
                          std::abs(int(v & 0xFF) - cb);
            n += d <= 40;
        }
    }
    SDL_FreeSurface(s);
    return n;
}

struct EconomyShot {
    const char* name;
    GameMode mode;
    // Opens the screen; returns it.
    std::function<engine::GameObject*(const Scene::GameSceneRefs&)> open;
};

class EconomyScreenshot : public scenewindow_test::WindowShotFixture<EconomyShot, 3> {};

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
    if (c.mode != GameMode::Tutorial) {
        ASSERT_EQ(Scene::StartGame(refs, c.mode, 1), std::nullopt);
    }
    Step(1.0);
    engine::GameObject* screen = c.open(refs);
    ASSERT_NE(screen, nullptr);
    Step(1.8);  // opened (a loss after its 1.5 s), popped in, today's reward collected
    ASSERT_TRUE(screen->activeInHierarchy());
    ASSERT_EQ(app->Run(*scene), 0);
    ThemeManager* theme = ThemeManager::InstanceIfExists();
    ASSERT_NE(theme, nullptr);
    // The panel's middle band, in screen pixels (the canvas is 1080 wide: half scale).
    const engine::Transform* panel = screen->transform()->Find("Panel");
    ASSERT_NE(panel, nullptr);
    const engine::Rect w = panel->gameObject()->rectTransform()->worldRect();
    const engine::Vector2 a = scene->WorldToScreenPoint(w.min()), b = scene->WorldToScreenPoint(w.max());
    const SDL_Rect box{int(std::min(a.x, b.x)), int(std::min(a.y, b.y)), int(std::fabs(b.x - a.x)),
                       int(std::fabs(b.y - a.y))};
    EXPECT_GT(PixelsNear(shot, box, theme->GetThemeColorWithTag("Panel")), box.w * box.h / 10)
        << "the panel of " << c.name << " is not drawn";
}

engine::GameObject* ShowOn(engine::GameObject* screen) {
    EndOfGameFlow::Show(screen, true);
    return screen;
}

const EconomyShot kEconomyShots[] = {
    {"rescue", GameMode::Classic,
     [](const Scene::GameSceneRefs& r) {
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
         HealthController::Instance()->UseEnergy();
         HealthController::Instance()->UseEnergy();
         r.ui->OpenLivesPanel();
         return r.ui->healthPanel;
     }},
    {"daily", GameMode::Tutorial,
     [](const Scene::GameSceneRefs& r) {
         auto* daily = DailyRewardManager::Instance();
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

INSTANTIATE_TEST_SUITE_P(Screens, EconomyScreenshot, ::testing::ValuesIn(kEconomyShots),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
