// The pre-level goal screen opened from the level map: the level's number and goals, and its play
// button starting that level.
#include "LevelSceneFixture.h"

#include "automation/GameDriver.h"
#include "game/BoardGenerator.h"
#include "platform/Image.h"
#include "platform/RectTransform.h"
#include "platform/Sprite.h"
#include "level/GoalScreen.h"
#include "platform/GameObject.h"
#include "platform/Text.h"
#include "screens/UIController.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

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

// What a board shows and how its cells stand, cell by cell.
std::vector<std::string> BoardOf(const Orvane::GamePlay& game) {
    auto path = [](const engine::Image* image) {
        return image && image->sprite ? image->sprite->path : std::string("-");
    };
    std::vector<std::string> cells;
    for (const auto& row : game.allRows)
        for (const Orvane::Block* b : row) {
            const engine::GameObject* go = b->gameObject();
            const engine::Vector3 at = go->transform()->localPosition();
            std::string d = go->name + (go->activeInHierarchy() ? " shown" : " hidden") +
                            (b->isActiveAndEnabled() ? " enabled " : " off ") + std::to_string(at.x) + "," +
                            std::to_string(at.y) + " " + std::to_string(go->rectTransform()->sizeDelta.x) +
                            " type " + std::to_string(static_cast<int>(b->spriteType)) + " bg " + path(b->background);
            for (const engine::Image* layer :
                 {b->conveyorImage, b->blockImage, b->blockImageLayer1, b->blockImageLayer2, b->highlightLayer})
                d += std::string(layer->isActiveAndEnabled() ? " +" : " -") + path(layer);
            d += b->thisCollider->isActiveAndEnabled() ? " hit" : " nohit";
            cells.push_back(d);
        }
    return cells;
}

// While the goals are read the level's cells are made ahead; Play takes them, and the board is
// the one a start without the goal screen builds.
TEST_F(GoalScreenFlow, TheCellsMadeWhileTheGoalsShowGiveTheBoardAFreshStartBuilds) {
    Orvane::Automation::GameDriver driver(*scene, refs);
    refs.ui->LoadGoalScreenFromLevelSelection(4);
    driver.Wait(1);
    auto* screen = refs.ui->goalScreen->GetComponent<GoalScreen>();
    const int cells = screen->boardCells;
    EXPECT_GE(cells, 36);
    EXPECT_EQ(refs.boardGenerator->preparedCells(), cells);
    ASSERT_TRUE(driver.Tap("btnGoalPlay"));
    driver.Wait(2);
    EXPECT_EQ(refs.boardGenerator->preparedCells(), 0);  // taken, and none made while closing
    const std::vector<std::string> prepared = BoardOf(*refs.gamePlay);
    ASSERT_EQ(static_cast<int>(prepared.size()), cells);

    refs.gamePlayUI->RestartGame();  // the same level, its cells built on the spot
    driver.Wait(2);
    EXPECT_EQ(BoardOf(*refs.gamePlay), prepared);
}

}  // namespace
}  // namespace level_test
