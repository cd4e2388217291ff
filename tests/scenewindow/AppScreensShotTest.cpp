// One picture per menu screen, drawn offscreen by the software renderer after its open animation:
// home and the level map in every theme, the other screens in one, and home on a tall notched
// phone. Each picture shows the screen's background in the theme's colour and its main button
// where the layout puts it. The PNGs stay in the build tree (screenshots/) for review.
#include "data/SharedSettings.h"
#include "platform/Application.h"
#include "platform/GameObject.h"
#include "platform/KeyValueStore.h"
#include "platform/Random.h"
#include "platform/RectTransform.h"
#include "platform/Resources.h"
#include "platform/Scene.h"
#include "platform/sdl/App.h"
#include "profile/ThemeManager.h"
#include "profile/UIThemeSettings.h"
#include "scene/GameScene.h"
#include "screens/TopPanelWithModeContext.h"
#include "screens/UIController.h"
#include "screens/UIExtentions.h"

#include "WindowShotFixture.h"
#include "support/ShotPixels.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

namespace {

using namespace Orvane;

using testing_support::Rgb;
using testing_support::RgbOf;
using testing_support::ShotPixels;

struct Shot {
    const char* name;
    const char* theme;
    std::function<void(UIController&)> open;  // from home, after the start
    const char* button;                         // a button the picture must show
    int width = 540, height = 960, safeTop = 0, safeBottom = 0;
};

void Play(UIController& ui) {
    engine::PlayerPrefs::SetInt("firstLevelShown", 1);
    ui.LoadGamePlay(GameMode::Classic);
}

const Shot kShots[] = {
    {"home-Light", "Light", nullptr, "btnLevels"},
    {"home-Dark", "Dark", nullptr, "btnLevels"},
    {"home-Ocean", "Ocean", nullptr, "btnLevels"},
    {"levelmap-Light", "Light", [](UIController& ui) { ui.LoadLevelSelectionScreen(); }, "Level 1"},
    {"levelmap-Dark", "Dark", [](UIController& ui) { ui.LoadLevelSelectionScreen(); }, "Level 1"},
    {"levelmap-Ocean", "Ocean", [](UIController& ui) { ui.LoadLevelSelectionScreen(); }, "Level 1"},
    {"selectmode", "Dark", [](UIController& ui) { UIExtentions::Activate(ui.selectModeScreen, true); }, "btnModeLevels"},
    {"settings", "Dark", [](UIController& ui) { UIExtentions::Activate(ui.settingScreen, true); }, "btnSettingsClose"},
    {"language", "Dark", [](UIController& ui) { ui.OpenLanguageScreen(); }, "btnLanguageClose"},
    {"themes", "Light", [](UIController& ui) { ui.OpenThemeScreen(); }, "btnThemeClose"},
    {"quit-dialog", "Dark", [](UIController& ui) { ui.QuitGamePopup(); }, "btnNegative"},
    {"playbar-settings", "Ocean",
     [](UIController& ui) {
         Play(ui);
         if (auto* bar = ui.topPanelWithModeContext->GetComponent<TopPanelWithModeContext>())
             bar->settingsPopUp->SetActive(true);
     },
     "btnPopupSettings"},
    {"level-play", "Dark", [](UIController& ui) { ui.LoadFirstLevelFromHomeScreen(); }, "btnBack"},
    {"home-tall-notch", "Dark", nullptr, "btnOptionRate", 540, 1260, 90, 60},
};

class AppScreensShot : public scenewindow_test::WindowShotFixture<Shot> {};

TEST_P(AppScreensShot, ShowsTheScreenInItsTheme) {
    const Shot& c = GetParam();
    store.SetString(ThemeManager::kCurrentThemeNameKey, c.theme);
    store.SetInt("CurrentLevel", 4);  // the level map shows all three looks
    const std::string shot = std::string(ORVANE_SCREENSHOT_DIR) + "/screen-" + c.name + ".png";
    OpenWindow(shot, 3, {c.width, c.height, c.safeTop, c.safeBottom});
    Scene::StoreFirstStartDone(store);
    const Scene::GameSceneRefs refs = Scene::BuildGameScene(*scene);
    Step(0.5);  // the language is chosen, home has opened
    if (c.open) c.open(*refs.ui);
    Step(1.5);  // transitions and open animations are over
    ASSERT_EQ(app->Run(*scene), 0);

    ThemeManager* themes = ThemeManager::InstanceIfExists();
    ASSERT_NE(themes, nullptr);
    EXPECT_EQ(themes->GetCurrentThemeName(), c.theme);
    engine::GameObject* button = scene->Find(c.button);
    ASSERT_NE(button, nullptr) << c.button << " is not shown";
    // The button lies inside the safe area.
    const engine::Rect r = button->rectTransform()->worldRect();
    const engine::Vector2 top = scene->WorldToScreenPoint({r.center().x, r.y + r.height});
    const engine::Vector2 bottom = scene->WorldToScreenPoint({r.center().x, r.y});
    EXPECT_GE(top.y, static_cast<float>(c.safeTop) - 1);
    EXPECT_LE(bottom.y, static_cast<float>(c.height - c.safeBottom) + 1);
    // A corner of the picture is the theme's background (under any overlay it is darker, never
    // the renderer's clear colour).
    const ShotPixels pixels(shot);
    ASSERT_TRUE(pixels.ok()) << shot;
    const Rgb corner = pixels.At(2, c.height / 2);
    const auto background = themes->TryGetThemeColorWithTag("Background");
    ASSERT_TRUE(background.has_value());
    const Rgb back = RgbOf(*background);
    const int expected = back.r + back.g + back.b;
    EXPECT_LE(corner.r + corner.g + corner.b, expected + 60) << c.name;
    EXPECT_TRUE(std::filesystem::exists(shot));
}

INSTANTIATE_TEST_SUITE_P(EveryScreen, AppScreensShot, ::testing::ValuesIn(kShots),
                         [](const ::testing::TestParamInfo<Shot>& info) {
                             std::string name = info.param.name;
                             for (char& ch : name)
                                 if (ch == '-') ch = '_';
                             return name;
                         });

// Every entry of the theme list shows its own theme's background colour, whichever theme is
// current: tinted over the current theme's panel picture, a light theme's entry came out dark
// (and its dark name unreadable) on the dark themes.
class ThemeListShot : public scenewindow_test::WindowShotFixture<const char*> {};

TEST_P(ThemeListShot, EntriesShowTheirOwnBackground) {
    const std::string current = GetParam();
    store.SetString(ThemeManager::kCurrentThemeNameKey, current);
    const std::string shot = std::string(ORVANE_SCREENSHOT_DIR) + "/themelist-" + current + ".png";
    OpenWindow(shot, 3);
    Scene::StoreFirstStartDone(store);
    const Scene::GameSceneRefs refs = Scene::BuildGameScene(*scene);
    Step(0.5);
    refs.ui->OpenThemeScreen();
    Step(1.5);
    ASSERT_EQ(app->Run(*scene), 0);

    const UIThemeSettingsResult catalogue = LoadUIThemeSettings();
    ASSERT_TRUE(catalogue.value);
    const ShotPixels pixels(shot);
    ASSERT_TRUE(pixels.ok()) << shot;
    int checked = 0;
    for (const ThemeConfig& config : catalogue.value->allThemeConfigs) {
        if (!config.IsUsable()) continue;
        engine::GameObject* entry = scene->Find(config.themeName);
        ASSERT_NE(entry, nullptr) << config.themeName;
        const ColorThemeTag* own = config.uiTheme->FindColor("GPBG");
        ASSERT_NE(own, nullptr) << config.themeName;
        // A point of bare background near the entry's right end, clear of picture, name and button.
        const engine::Rect r = entry->rectTransform()->worldRect();
        const engine::Vector2 p =
            scene->WorldToScreenPoint({r.x + r.width * 0.94f, r.y + r.height * 0.8f});
        const Rgb seen = pixels.At(p);
        const Rgb want = RgbOf(own->tagColor);
        EXPECT_NEAR(seen.r, want.r, 40) << config.themeName << " entry in the " << current << " theme";
        EXPECT_NEAR(seen.g, want.g, 40) << config.themeName << " entry in the " << current << " theme";
        EXPECT_NEAR(seen.b, want.b, 40) << config.themeName << " entry in the " << current << " theme";
        ++checked;
    }
    EXPECT_EQ(checked, 3);
}

INSTANTIATE_TEST_SUITE_P(EveryTheme, ThemeListShot, ::testing::Values("Light", "Dark", "Ocean"));

}  // namespace
