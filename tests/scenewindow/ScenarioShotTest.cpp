// Scenarios played in the offscreen window (obstacles, the first-start tutorial): each scenario script (with its own level
// record from its `# levels:` line) runs through the game driver as in ctest, then the window
// draws the scene as it ends. The script's expectations must hold, and the PNGs stay in the
// build tree (screenshots/scenario-*.png) for review.
#include "automation/GameDriver.h"
#include "automation/ScenarioRunner.h"
#include "automation/Script.h"
#include "data/SettingsLoader.h"
#include "data/SharedSettings.h"
#include "platform/sdl/App.h"
#include "profile/ThemeManager.h"
#include "scene/GameScene.h"

#include "WindowShotFixture.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <ostream>
#include <memory>
#include <optional>
#include <utility>
#include <sstream>
#include <string>
#include <vector>
#include <cstdlib>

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
        for (const auto& [name, before] : m_env)
            before ? setenv(name.c_str(), before->c_str(), 1) : unsetenv(name.c_str());
    }
    std::vector<std::pair<std::string, std::optional<std::string>>> m_env;
};

TEST_P(ScenarioShot, PlaysAndIsDrawn) {
    const ShotCase c = GetParam();
    const std::filesystem::path dir = std::filesystem::path(ORVANE_SOURCE_DIR) / "tests" / "scenarios";
    const std::string text = ReadFile(dir / (std::string(c.scenario) + ".scenario"));
    ASSERT_FALSE(text.empty()) << c.scenario;
    // The scenario's own levels, as the scenario runner lays them over the content.
    const std::string marker = "# levels: ";
    if (const auto at = text.find(marker); at != std::string::npos) {
        const auto end = text.find('\n', at);
        const std::string file = text.substr(at + marker.size(), end - at - marker.size());
        const auto record = nlohmann::json::parse(ReadFile(dir / file));
        SharedSettings::Set(SettingsLoader::ParseLevelSettings(record, file));
    }
    // Its environment lines (a device language), as the scenario runner sets them.
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);)
        if (line.rfind("# env: ", 0) == 0)
            if (const auto eq = line.find('=', 7); eq != std::string::npos) {
                const std::string name = line.substr(7, eq - 7);
                const char* before = std::getenv(name.c_str());
                m_env.emplace_back(name, before ? std::optional<std::string>(before) : std::nullopt);
                setenv(name.c_str(), line.substr(eq + 1).c_str(), 1);
            }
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
