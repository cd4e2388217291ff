// The local test network's house ad over the real scene, drawn by the software renderer: it
// covers the screen, and closing the rewarded ad of "FreeCoins" credits the ad's coins. The PNG
// stays in the build tree (screenshots/services-house-ad.png) for review.
#include "data/SharedSettings.h"
#include "economy/CurrencyManager.h"
#include "platform/Application.h"
#include "platform/Button.h"
#include "platform/GameObject.h"
#include "platform/KeyValueStore.h"
#include "platform/Random.h"
#include "platform/Resources.h"
#include "platform/Scene.h"
#include "platform/sdl/App.h"
#include "scene/GameScene.h"
#include "services/AdManager.h"
#include "services/LocalTestAdNetwork.h"

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

namespace {

using namespace Orvane;

TEST(ServicesScreenshot, TheHouseAdCoversTheScreenAndItsRewardCreditsFreeCoins) {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    const char* content = std::getenv("ORVANE_CONTENT");
    engine::Resources::SetContentRoot(content ? content : "content");
    engine::MemoryStore store;
    engine::KeyValueStore::SetCurrent(&store);
    engine::Random::SetSeed(3);
    engine::Application::ClearQuitRequest();
    SharedSettings::Reset();
    ASSERT_TRUE(SharedSettings::LoadAll().empty());
    std::filesystem::create_directories(ORVANE_SCREENSHOT_DIR);
    const std::string shot = std::string(ORVANE_SCREENSHOT_DIR) + "/services-house-ad.png";
    std::filesystem::remove(shot);
    store.SetInt(Ads::AdManager::kConsentVerifiedKey, 1);
    store.SetInt("currentBalance", 100);

    engine::sdl::AppConfig config;
    config.window.width = 540;
    config.window.height = 960;
    config.window.hidden = true;
    config.window.software = true;
    config.audio = false;
    config.frames = 3;
    config.screenshotPath = shot;
    std::string error;
    auto app = engine::sdl::App::Create(config, error);
    ASSERT_TRUE(app) << error;
    {
        engine::Scene scene("LimitedMoves");
        scene.screen().width = 540;
        scene.screen().height = 960;
        scene.screen().safeArea = {0, 0, 540, 960};
        Scene::StoreFirstStartDone(store);
        Scene::BuildGameScene(scene);
        Ads::AdSettings settings;
        settings.selectedAdNetwork = Ads::AdNetworkSelection::LocalTest;
        Ads::AdManager::Instance()->UseSettings(settings);
        auto step = [&](double seconds) {
            const double end = scene.time().time + seconds - 1e-9;
            while (scene.time().time < end) scene.Step(1.0 / 60.0);
        };
        step(2.5);
        Ads::AdManager* ads = Ads::AdManager::Instance();
        ASSERT_TRUE(ads->IsRewardedAvailable());
        ads->ShowRewardedWithTag("FreeCoins");
        step(Ads::LocalTestAdNetwork::kCloseButtonDelay + 0.2);
        engine::GameObject* close = scene.Find(Ads::LocalTestAdNetwork::kCloseButtonName);
        ASSERT_NE(close, nullptr);
        ASSERT_TRUE(close->activeInHierarchy());
        ASSERT_EQ(app->Run(scene), 0);

        // The ad's background fills the screen outside its texts and button.
        SDL_Surface* raw = IMG_Load(shot.c_str());
        ASSERT_NE(raw, nullptr);
        SDL_Surface* s = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_ARGB8888, 0);
        SDL_FreeSurface(raw);
        int background = 0;
        for (int y = 0; y < s->h; ++y) {
            const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) + y * s->pitch);
            for (int x = 0; x < s->w; ++x) {
                const Uint32 v = row[x];
                const int d = std::abs(int((v >> 16) & 0xFF) - 20) + std::abs(int((v >> 8) & 0xFF) - 26) +
                              std::abs(int(v & 0xFF) - 56);
                background += d <= 24;
            }
        }
        const int total = s->w * s->h;
        SDL_FreeSurface(s);
        EXPECT_GT(background, total * 7 / 10);

        close->GetComponent<engine::Button>()->onClick.Raise();
        step(0.2);
        EXPECT_EQ(CurrencyManager::Instance()->GetCurrentCoinsBalance(), 135);
        EXPECT_EQ(scene.Find(Ads::LocalTestAdNetwork::kAdScreenName), nullptr);
    }
    app.reset();
    engine::KeyValueStore::SetCurrent(nullptr);
    SharedSettings::Reset();
    engine::Random::SeedFromClock();
}

}  // namespace
