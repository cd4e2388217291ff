// The pre-level goal screen opened from the level map: the level's number and goals, and its play
// button starting that level.
#include "LevelSceneFixture.h"

#include "automation/GameDriver.h"
#include "level/GoalScreen.h"
#include "platform/GameObject.h"
#include "platform/Text.h"
#include "screens/UIController.h"

#include <gtest/gtest.h>

namespace level_test {
namespace {

class GoalScreenFlow : public LevelScene {};

TEST_F(GoalScreenFlow, ShowsTheGoalsOfTheLevelAndPlayStartsIt) {
    Orvane::Automation::GameDriver driver(*scene, refs);
    refs.ui->LoadGoalScreenFromLevelSelection(4);
    driver.Wait(1);
    engine::GameObject* root = scene->Find(Orvane::UIController::kGoalScreen);
    ASSERT_NE(root, nullptr);
    auto* screen = root->GetComponent<GoalScreen>();
    EXPECT_EQ(screen->goalLevel, 4);
    EXPECT_EQ(screen->levelText->text(), "Level 4");
    // Level 4 asks for blue, green and magnets.
    const auto& goals = Orvane::SharedSettings::GetLevelSettings().Levels[3].Goal;
    ASSERT_EQ(screen->goalHolder->childCount(), static_cast<int>(goals.size()));
    for (std::size_t i = 0; i < goals.size(); ++i) {
        auto texts = screen->goalHolder->children()[i]->gameObject()->GetComponentsInChildren<engine::Text>();
        ASSERT_FALSE(texts.empty());
        EXPECT_EQ(texts.front()->text(), std::to_string(goals[i].target));
    }
    ASSERT_TRUE(driver.Tap("btnGoalPlay"));
    driver.Wait(2);
    const auto state = driver.State();
    EXPECT_EQ(state["mode"], "Level");
    EXPECT_EQ(state["level"], 4);
    EXPECT_EQ(state["goals"].size(), goals.size());
    EXPECT_FALSE(root->activeSelf());
}

}  // namespace
}  // namespace level_test
