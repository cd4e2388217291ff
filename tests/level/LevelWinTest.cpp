// Winning a level: the last goal met by the last move wins (the out-of-moves check stands down),
// the finale's rockets clear what is left, and the win screen shows.
#include "LevelSceneFixture.h"

#include "automation/GameDriver.h"

#include <gtest/gtest.h>

namespace level_test {
namespace {

using S = SpriteType;

class LevelWin : public LevelScene {};

TEST_F(LevelWin, TheGoalMetByTheLastMoveWinsOverOutOfMoves) {
    // Row 3 holds four blocks; the first dealt piece (a bar of three) completes it: seven blocks
    // for a goal of seven.
    std::vector<std::pair<std::pair<int, int>, BlockSprite>> cells;
    for (int c = 0; c < 4; ++c) cells.push_back({{3, c}, Content(S::Red)});
    cells.push_back({{0, 0}, Content(S::Blue)});  // left for the finale's rockets
    Orvane::Level level = MakeLevel(cells, {{S::AllColourBlock, 7}});
    level.Mode.GameModeSettings.maxMoves = 1;
    Play(level);
    Orvane::Automation::GameDriver driver(*scene, refs);
    ASSERT_TRUE(driver.Drag(0, 3, 4));
    driver.Wait(6);
    const auto state = driver.State();
    EXPECT_EQ(state["goals"], nlohmann::json::parse(R"([{"type": "AllColourBlock", "remaining": 0}])"));
    EXPECT_TRUE(state["won"].get<bool>());
    EXPECT_TRUE(state["gameOver"].is_null());
    EXPECT_EQ(Row(0), ".......");  // the rockets swept the board
    // The win screen shows over the game without taking the top of the stack.
    EXPECT_EQ(state["screens"], nlohmann::json::parse(R"(["GamePlay"])"));
}

TEST_F(LevelWin, OutOfMovesWithGoalsLeftEndsTheLevel) {
    Orvane::Level level = MakeLevel({{{3, 0}, Content(S::Red)}}, {{S::Red, 7}});
    level.Mode.GameModeSettings.maxMoves = 1;
    Play(level);
    Orvane::Automation::GameDriver driver(*scene, refs);
    ASSERT_TRUE(driver.Drag(0, 0, 0));
    driver.Wait(3);
    const auto state = driver.State();
    EXPECT_FALSE(state["won"].get<bool>());
    EXPECT_EQ(state["gameOver"], "OUT_OF_MOVE");
}

}  // namespace
}  // namespace level_test
