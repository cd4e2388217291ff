// Scenarios played in the offscreen window (obstacles, the first-start tutorial): each scenario
// script (with its own level record and environment from its `# levels:` and `# env:` lines)
// runs through the game driver as in ctest, then the window draws the scene as it ends. The
// script's expectations must hold, and the PNGs stay in the build tree
// (screenshots/scenario-*.png) for review.
#include "automation/GameDriver.h"
#include "automation/ScenarioHeader.h"
#include "automation/ScenarioRunner.h"
#include "automation/Script.h"
#include "platform/sdl/App.h"
#include "profile/ThemeManager.h"
#include "scene/GameScene.h"

#include "WindowShotFixture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <ostream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace {

using namespace Orvane;

struct ShotCase {
    const char* scenario;  // tests/scenarios/NAME.scenario
    const char* theme;
};

// Names the case in test listings (instead of its bytes).
void PrintTo(const ShotCase& c, std::ostream* os) { *os << c.scenario << " in " << c.theme; }

std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

class ScenarioShot : public scenewindow_test::WindowShotFixture<ShotCase, 1> {
protected:
    void TearDown() override {
        WindowShotFixture::TearDown();
        Automation::RestoreEnvironment(m_env);
    }
    Automation::SavedEnvironment m_env;
};

TEST_P(ScenarioShot, PlaysAndIsDrawn) {
    const ShotCase c = GetParam();
    const std::filesystem::path dir = std::filesystem::path(ORVANE_SOURCE_DIR) / "tests" / "scenarios";
    const std::string text = ReadFile(dir / (std::string(c.scenario) + ".scenario"));
    ASSERT_FALSE(text.empty()) << c.scenario;
    // The scenario's own levels and environment (a device language), as the scenario runner
    // lays them over the content.
    const Automation::ScenarioHeader header = Automation::ReadScenarioHeader(text);
    ASSERT_EQ(Automation::LoadScenarioLevels(header, dir), "");
    m_env = Automation::ApplyScenarioEnvironment(header);
    store.SetString(ThemeManager::kCurrentThemeNameKey, c.theme);
    const std::string shot =
        std::string(ORVANE_SCREENSHOT_DIR) + "/scenario-" + c.scenario + "-" + c.theme + ".png";
    OpenWindow(shot, 2);
    ASSERT_FALSE(HasFatalFailure());
    // As the program runs a script: its opening store lines before the scene is built.
    auto parsed = Automation::ParseScript(text);
    auto* commands = std::get_if<std::vector<Automation::Command>>(&parsed);
    ASSERT_NE(commands, nullptr) << c.scenario;
    Automation::StoreOpeningValues(*commands);
    const Scene::GameSceneRefs refs = Scene::BuildGameScene(*scene);
    Automation::GameDriver driver(*scene, refs);
    std::ostringstream out, err;
    EXPECT_EQ(Automation::RunScript(driver, *commands, out, err), Automation::kScriptOk) << err.str();
    ASSERT_EQ(app->Run(*scene), 0);
    EXPECT_TRUE(std::filesystem::exists(shot)) << shot;
}

INSTANTIATE_TEST_SUITE_P(Obstacles, ScenarioShot,
                         ::testing::Values(ShotCase{"level_ice_machine", "Dark"},
                                           ShotCase{"level_milk_shop", "Light"},
                                           ShotCase{"level_jewel_machine", "Ocean"},
                                           ShotCase{"level_jewel_machine", "Light"},
                                           ShotCase{"level_campaign_jewel_refill", "Light"},
                                           ShotCase{"level_campaign_jewel_refill", "Dark"},
                                           ShotCase{"level_diamonds", "Dark"},
                                           ShotCase{"level_diamond_stick", "Light"},
                                           ShotCase{"movers_in_flight", "Light"},
                                           ShotCase{"movers_in_flight", "Dark"},
                                           ShotCase{"movers_in_flight", "Ocean"},
                                           ShotCase{"movers_finale_flight", "Ocean"},
                                           ShotCase{"movers_finale_flight", "Dark"},
                                           ShotCase{"tutorial_stray_pieces", "Light"},
                                           ShotCase{"conveyor_circular", "Dark"},
                                           ShotCase{"level_campaign_circular_belt", "Ocean"},
                                           ShotCase{"conveyor_two_columns", "Light"},
                                           ShotCase{"conveyor_single_cells", "Ocean"}),
                         [](const ::testing::TestParamInfo<ShotCase>& info) {
                             return std::string(info.param.scenario) + "_" + info.param.theme;
                         });

// The theme list after a switch from Dark to Light: every entry in its own colours; the level
// map opened after that switch, all in Light.
INSTANTIATE_TEST_SUITE_P(Themes, ScenarioShot,
                         ::testing::Values(ShotCase{"theme_switched_in_list", "Dark"},
                                           ShotCase{"theme_switched_while_map_hidden", "Dark"}),
                         [](const ::testing::TestParamInfo<ShotCase>& info) {
                             return std::string(info.param.scenario) + "_" + info.param.theme;
                         });

// The level guide over its level, in each theme.
INSTANTIATE_TEST_SUITE_P(Guides, ScenarioShot,
                         ::testing::Values(ShotCase{"level_guide_french", "Dark"},
                                           ShotCase{"level_guide_french", "Light"},
                                           ShotCase{"level_guide_french", "Ocean"},
                                           ShotCase{"moves_guide_shown", "Dark"}),
                         [](const ::testing::TestParamInfo<ShotCase>& info) {
                             return std::string(info.param.scenario) + "_" + info.param.theme;
                         });

}  // namespace
