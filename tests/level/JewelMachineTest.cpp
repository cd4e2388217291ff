// Jewel machines filling and refilling their columns, and diamonds dropping, in the real game
// scene.
#include "LevelSceneFixture.h"

#include "level/JewelMachineController.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace level_test {
namespace {

using S = SpriteType;

class Jewels : public LevelScene {
protected:
    // A level with a jewel machine over column `column`.
    Orvane::Level MachineLevel(int column, int gems, int counter, std::vector<LevelGoal> goals) {
        Orvane::Level level = MakeLevel({{{0, column}, Content(S::JewelMachine)}}, goals);
        level.JewelMachine = {true, counter, gems};
        return level;
    }
    std::string Column(int c) const {
        std::string out;
        for (int r = 0; r < kSide; ++r) out += Letters(r, c);
        return out;
    }
    static constexpr LevelGoal kUnmet{S::WhiteSprite, 1};
};

TEST_F(Jewels, TheFirstFillPutsJewelsAboveTheBottomAndPlainBlocksBottomUp) {
    Play(MachineLevel(2, 3, 5, {{S::ColouredJewel, 9}, kUnmet}));
    // Nothing moves before 0.3 s; then one cell every 0.1 s starts from the machine, and they
    // land from the bottom (row 6) up.
    Seconds(0.3);
    EXPECT_EQ(Column(2), "Q......");
    std::vector<std::string> seen;
    for (int i = 0; i < 12; ++i) {
        Seconds(0.1);
        seen.push_back(Column(2));
    }
    SCOPED_TRACE(testing::PrintToString(seen));
    const std::string full = Column(2);
    int jewels = 0;
    for (int r = 1; r < kSide; ++r) {
        EXPECT_NE(full[static_cast<std::size_t>(r)], '.') << "row " << r;
        jewels += full[static_cast<std::size_t>(r)] == 'J';
    }
    EXPECT_GE(jewels, 1);
    EXPECT_LE(jewels, 3);
    EXPECT_NE(full.back(), 'J');
    // Bottom up: a filled cell never has an empty one below it.
    for (const auto& column : seen)
        EXPECT_EQ(column.find(".", column.find_first_not_of(".Q", 1)), std::string::npos) << column;
    EXPECT_TRUE(refs.gamePlay->jewelMachineEnabled);
}

TEST_F(Jewels, JewelsComeOnlyWhileTheColouredJewelGoalAndTheLimitAllow) {
    struct Case {
        const char* name;
        int gems;         // the level's jewel limit
        int goal;         // coloured jewels to collect (0: no such goal)
        bool canFill;     // after the first fill
    } cases[] = {
        {"no coloured-jewel goal", 2, 0, false},
        {"limit reached", 1, 5, false},
        {"room under the limit and the goal", 5, 9, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<LevelGoal> goals{kUnmet};
        if (c.goal > 0) goals.push_back({S::ColouredJewel, c.goal});
        Play(MachineLevel(4, c.gems, 3, goals));
        Seconds(1.5);
        auto* controller = JewelMachineController::InstanceIfExists();
        ASSERT_NE(controller, nullptr);
        EXPECT_TRUE(controller->isJewelMachineHasInitialized);
        EXPECT_EQ(controller->CanFillGems(), c.canFill);
    }
}

TEST_F(Jewels, AClearedRowThroughTheColumnLetsTheContentSlideDownAndTheTopRefill) {
    Play(MachineLevel(3, 0, 3, {kUnmet}));
    Seconds(1.5);
    ASSERT_EQ(Column(3).find('.'), std::string::npos) << Column(3);
    const std::string above = Letters(5, 3);
    for (int c = 0; c < kSide; ++c)
        if (Cell(6, c)->IsEmpty()) Cell(6, c)->PlaceBlock("b2");
    refs.gamePlay->ClearRow(6);
    Seconds(0.2);
    EXPECT_EQ(Letters(6, 3), ".");
    // After 0.4 s the column drops by one; the gap at the top is refilled after 1.4 s.
    Seconds(0.4 + 0.4);
    EXPECT_EQ(Letters(6, 3), above);
    EXPECT_EQ(Letters(1, 3), ".");
    Seconds(1.2);
    EXPECT_NE(Letters(1, 3), ".");
    EXPECT_FALSE(JewelMachineController::InstanceIfExists()->isMoving());
}

TEST_F(Jewels, ADiamondFallsARowEveryFifthOfASecondRestsOnABlockAndALineClearLeavesIt) {
    Play(MakeLevel({{{0, 1}, Content(S::Diamond)}, {{3, 1}, Content(S::Red)}}, {{S::Diamond, 1}, kUnmet}));
    Seconds(0.55);
    EXPECT_EQ(Letters(0, 1), "D");
    Seconds(0.25);
    EXPECT_EQ(Letters(1, 1), "D");
    Seconds(0.2);
    EXPECT_EQ(Letters(2, 1), "D");
    Seconds(1);
    EXPECT_EQ(Letters(2, 1), "D");
    // Its row cannot complete around it, and a clear of the row leaves it standing.
    for (int c = 0; c < kSide; ++c)
        if (Cell(2, c)->IsEmpty()) Cell(2, c)->PlaceBlock("b2");
    EXPECT_FALSE(refs.gamePlay->IsRowCompleted(2));
    refs.gamePlay->ClearRow(2);
    Seconds(0.5);
    EXPECT_EQ(Letters(2, 1), "D");
    EXPECT_EQ(Goals()[S::Diamond], 1);
}

}  // namespace
}  // namespace level_test
