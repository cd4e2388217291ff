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

#include "WindowShotFixture.h"
#include "support/ShotPixels.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

namespace {

using namespace Orvane;

// No parameters: one window, seed 3.
class ServicesScreenshot : public scenewindow_test::WindowShotFixture<int, 3> {};

TEST_F(ServicesScreenshot, TheHouseAdCoversTheScreenAndItsRewardCreditsFreeCoins) {
    const std::string shot = std::string(ORVANE_SCREENSHOT_DIR) + "/services-house-ad.png";
    store.SetInt(Ads::AdManager::kConsentVerifiedKey, 1);
    store.SetInt("currentBalance", 100);
    OpenWindow(shot, 3);
    Scene::StoreFirstStartDone(store);
    Scene::BuildGameScene(*scene);
    Ads::AdSettings settings;
    settings.selectedAdNetwork = Ads::AdNetworkSelection::LocalTest;
    Ads::AdManager::Instance()->UseSettings(settings);
    Step(2.5);
    Ads::AdManager* ads = Ads::AdManager::Instance();
    ASSERT_TRUE(ads->IsRewardedAvailable());
    ads->ShowRewardedWithTag("FreeCoins");
    Step(Ads::LocalTestAdNetwork::kCloseButtonDelay + 0.2);
    engine::GameObject* close = scene->Find(Ads::LocalTestAdNetwork::kCloseButtonName);
    ASSERT_NE(close, nullptr);
    ASSERT_TRUE(close->activeInHierarchy());
    ASSERT_EQ(app->Run(*scene), 0);

    // The ad's background fills the screen outside its texts and button.
    const testing_support::ShotPixels pixels(shot);
    ASSERT_TRUE(pixels.ok()) << shot;
    const int background = pixels.CountNear({20, 26, 56}, 24);
    const int total = pixels.width() * pixels.height();
    EXPECT_GT(background, total * 7 / 10);

    close->GetComponent<engine::Button>()->onClick.Raise();
    Step(0.2);
    EXPECT_EQ(CurrencyManager::Instance()->GetCurrentCoinsBalance(), 135);
    EXPECT_EQ(scene->Find(Ads::LocalTestAdNetwork::kAdScreenName), nullptr);
}

}  // namespace
