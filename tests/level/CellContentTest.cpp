// Each campaign content in the real game scene: what every hit leaves in the cell and what it
// counts for the level's goals.
#include "LevelSceneFixture.h"

#include "game/BlockShapesController.h"

#include <gtest/gtest.h>

namespace level_test {
namespace {

using S = SpriteType;

// Long enough for any collected item (a bubble is the slowest) to reach its goal.
constexpr double kFlight = 5.0;

// Goals are compared as a whole map, so a step must list every goal of its case, including the
// ones already at 0.
struct Step {
    std::string letters;               // the cell after this hit
    std::map<SpriteType, int> goals;   // goals still to collect after this hit
};

// One level with a single filled cell at (3, 3). The hits run in order on the same cell, so each
// step starts from what the one before left.
struct ContentCase {
    const char* name;
    BlockSprite cell;
    std::vector<LevelGoal> goals;
    std::vector<Step> hits;
};

class CellContent : public LevelScene {};

TEST_F(CellContent, EveryContentStepsThroughItsStagesAndReportsItsGoal) {
    // Ice counts once, when its last layer goes: with three layers the goal stays at 1 through I2
    // and I1 and drops to 0 as the blue block, 1, appears. What lies under the ice reports only
    // when it is hit itself: ice over red first leaves 6 and takes Ice from 2 to 1, and the second
    // hit takes Red from 2 to 1.
    const ContentCase cases[] = {
        {"ice over red", Content(S::Ice, S::Red), {{S::Ice, 2}, {S::Red, 2}},
         {{"6", {{S::Ice, 1}, {S::Red, 2}}}, {".", {{S::Ice, 1}, {S::Red, 1}}}}},
        {"ice with three layers", Content(S::Ice, S::Blue, 3), {{S::Ice, 1}},
         {{"I2", {{S::Ice, 1}}}, {"I1", {{S::Ice, 1}}}, {"1", {{S::Ice, 0}}}}},
        {"ice over a panda of three stages", Content(S::Ice, S::PandaStage3), {{S::Panda, 1}, {S::Ice, 3}},
         {{"A3", {{S::Panda, 1}, {S::Ice, 2}}},
          {"A2", {{S::Panda, 1}, {S::Ice, 2}}},
          {"A1", {{S::Panda, 1}, {S::Ice, 2}}},
          {".", {{S::Panda, 0}, {S::Ice, 2}}}}},
        {"panda of two stages", Content(S::Panda, S::Empty, 2), {{S::Panda, 2}},
         {{"A1", {{S::Panda, 2}}}, {".", {{S::Panda, 1}}}}},
        {"bubble over red", Content(S::Bubble, S::Red), {{S::Bubble, 2}},
         {{".", {{S::Bubble, 1}}}}},
        {"star over blue", Content(S::Star, S::Blue), {{S::Star, 2}}, {{".", {{S::Star, 1}}}}},
        {"star under two layers of ice", Content(S::StarWithIce, S::Blue, 2), {{S::Star, 2}, {S::Ice, 2}},
         {{"T1", {{S::Star, 2}, {S::Ice, 2}}},
          {"S", {{S::Star, 2}, {S::Ice, 1}}},
          {".", {{S::Star, 1}, {S::Ice, 1}}}}},
        {"bubble under two layers of ice", Content(S::BubbleWithIce, S::Red, 2), {{S::Bubble, 2}, {S::Ice, 2}},
         {{"V1", {{S::Bubble, 2}, {S::Ice, 2}}},
          {"U", {{S::Bubble, 2}, {S::Ice, 1}}},
          {".", {{S::Bubble, 1}, {S::Ice, 1}}}}},
        {"magnet under ice", Content(S::MagnetWithIce, S::Green), {{S::Magnet, 2}, {S::Ice, 2}, {S::Green, 2}},
         {{"M", {{S::Magnet, 2}, {S::Ice, 1}, {S::Green, 2}}},
          {".", {{S::Magnet, 1}, {S::Ice, 1}, {S::Green, 1}}}}},
        {"magnet over red counts the colour too", Content(S::Magnet, S::Red),
         {{S::Magnet, 2}, {S::Red, 2}, {S::AllColourBlock, 2}},
         {{".", {{S::Magnet, 1}, {S::Red, 1}, {S::AllColourBlock, 1}}}}},
        {"magnet in a bubble", Content(S::MagnetWithBubble), {{S::Bubble, 2}},
         {{".", {{S::Bubble, 1}}}}},
        {"musical note", Content(S::MusicalNode, S::Pink), {{S::MusicalNode, 2}},
         {{".", {{S::MusicalNode, 1}}}}},
        {"musical player stands", Content(S::MusicalPlayer), {{S::Red, 1}},
         {{"P", {{S::Red, 1}}}, {"P", {{S::Red, 1}}}}},
        {"ice machine of two stages", Content(S::IceMachine, S::Empty, 2), {{S::Red, 1}},
         {{"F1", {{S::Red, 1}}}, {".", {{S::Red, 1}}}}},
        {"coloured jewel", Content(S::ColouredJewel), {{S::ColouredJewel, 2}},
         {{".", {{S::ColouredJewel, 1}}}}},
        {"uncoloured jewel counts nothing", Content(S::UnColouredJewel), {{S::ColouredJewel, 1}},
         {{".", {{S::ColouredJewel, 1}}}}},
        {"closed shell opens, then collects", Content(S::CloseShell), {{S::OpenShell, 2}},
         {{"o", {{S::OpenShell, 2}}}, {".", {{S::OpenShell, 1}}}}},
        {"yellow gift box opens on any hit", Content(S::YellowGiftBox), {{S::YellowGiftBox, 2}},
         {{".", {{S::YellowGiftBox, 1}}}}},
        {"jewel machine is untouched", Content(S::JewelMachine), {{S::Red, 1}},
         {{"Q", {{S::Red, 1}}}}},
        {"plain orange", Content(S::Orange), {{S::Orange, 2}}, {{".", {{S::Orange, 1}}}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A goal nothing feeds keeps the level from being won (the finale would sweep the board).
        auto goals = c.goals;
        goals.push_back({S::WhiteSprite, 1});
        Play(MakeLevel({{{3, 3}, c.cell}}, goals));
        for (std::size_t i = 0; i < c.hits.size(); ++i) {
            SCOPED_TRACE("hit " + std::to_string(i + 1));
            Cell(3, 3)->ClearBlock();
            // Goals fall only when the collected item arrives, so the counts are read after the
            // longest flight.
            Seconds(kFlight);
            EXPECT_EQ(Letters(3, 3), c.hits[i].letters);
            auto left = Goals();
            left.erase(S::WhiteSprite);
            EXPECT_EQ(left, c.hits[i].goals);
        }
    }
}

TEST_F(CellContent, AGiftBoxOpensOnlyForTheColourOfTheLineThatHitsIt) {
    struct Case {
        const char* completingTag;
        bool opens;
    } cases[] = {{"b1", false}, {"b6", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.completingTag);
        // The goal of 2 is still open after one box, so the level is not won and the cell can be
        // read as the hit left it.
        Play(MakeLevel({{{3, 3}, Content(S::RedGiftBox, S::RedGiftBox)}}, {{S::RedGiftBox, 2}}));
        // ClearBlock is called directly, with no line completed, so the colour the box compares
        // with is set by hand. The red box opens for b6 and stays r for b1.
        refs.gamePlay->completedLineSpriteTag = std::string(c.completingTag);
        Cell(3, 3)->ClearBlock();
        Seconds(kFlight);
        EXPECT_EQ(Letters(3, 3), c.opens ? "." : "r");
        EXPECT_EQ(Goals()[S::RedGiftBox], c.opens ? 1 : 2);
    }
    // A balloon bomb's burst opens any box.
    Play(MakeLevel({{{3, 3}, Content(S::BlueGiftBox, S::BlueGiftBox)}}, {{S::BlueGiftBox, 2}}));
    Cell(3, 3)->isHittedByBalloonBomb = true;
    Cell(3, 3)->ClearBlock();
    EXPECT_EQ(Letters(3, 3), ".");
}

TEST_F(CellContent, SpellsClearTheirWholeLines) {
    struct Case {
        SpriteType spell;
        // In 666.666 the gap is the spell's own cell, which is spent whichever way it fires; the
        // six red blocks of the other line stand.
        std::string row3, column3;  // row 3 and column 3 (top to bottom) after the hit
    } cases[] = {
        {S::HorizontalSpell, ".......", "666.666"},
        {S::VerticalSpell, "666.666", "......."},
        {S::Spell, ".......", "......."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(Orvane::EnumName(c.spell));
        std::vector<std::pair<std::pair<int, int>, BlockSprite>> cells;
        for (int i = 0; i < kSide; ++i) {
            // The crossing cell is left for the spell, so row 3 and column 3 hold six red blocks
            // each, twelve in all.
            if (i == 3) continue;
            cells.push_back({{3, i}, Content(S::Red)});
            cells.push_back({{i, 3}, Content(S::Red)});
        }
        cells.push_back({{3, 3}, Content(c.spell)});
        // Twelve red blocks cannot meet a goal of 20, so the level is not won and no finale sweeps
        // the board.
        Play(MakeLevel(cells, {{S::Red, 20}}));
        Cell(3, 3)->ClearBlock();
        Seconds(kFlight);
        EXPECT_EQ(Row(3), c.row3);
        std::string column;
        for (int r = 0; r < kSide; ++r) column += Letters(r, 3);
        EXPECT_EQ(column, c.column3);
    }
}

TEST_F(CellContent, ABubbleHoldingASpellBreaksAndFiresIt) {
    std::vector<std::pair<std::pair<int, int>, BlockSprite>> cells;
    for (int c = 1; c < kSide; ++c) cells.push_back({{0, c}, Content(S::Red)});
    // One hit breaks the bubble and sets off the spell inside it. Bubble goes from 2 to 1, and the
    // six red blocks in columns 1 to 6 take Red from 10 to 4.
    cells.push_back({{0, 0}, Content(S::Bubble, S::HorizontalSpell)});
    Play(MakeLevel(cells, {{S::Bubble, 2}, {S::Red, 10}}));
    Cell(0, 0)->ClearBlock();
    Seconds(kFlight);
    EXPECT_EQ(Row(0), ".......");
    EXPECT_EQ(Goals(), (std::map<SpriteType, int>{{S::Bubble, 1}, {S::Red, 4}}));
}

TEST_F(CellContent, HatsFeedTheBirdGoalAndTheLastBirdClearsEveryHat) {
    // No red block is on the board, so the Red goal stays open and holds off the win when the last
    // bird is in.
    Play(MakeLevel({{{1, 1}, Content(S::Hat)}, {{5, 5}, Content(S::Hat)}}, {{S::Bird, 2}, {S::Red, 1}}));
    EXPECT_EQ(refs.gamePlay->birdCount, 2);
    Cell(1, 1)->ClearBlock();
    Seconds(kFlight);
    EXPECT_EQ(Goals()[S::Bird], 1);
    EXPECT_EQ(Letters(1, 1), "H");
    // A hat is not used up by a hit, so the same one gives the second bird. That brings the goal
    // to 0 and takes away the hat at (5, 5) too, though it was never hit.
    Cell(1, 1)->ClearBlock();
    Seconds(kFlight);
    EXPECT_EQ(Goals()[S::Bird], 0);
    EXPECT_EQ(Letters(1, 1), ".");
    EXPECT_EQ(Letters(5, 5), ".");
    // With no bird left to collect, a hat hit does nothing.
    Play(MakeLevel({{{1, 1}, Content(S::Hat)}}, {{S::Red, 1}}));
    Cell(1, 1)->ClearBlock();
    Seconds(kFlight);
    EXPECT_EQ(Letters(1, 1), "H");
}

TEST_F(CellContent, AKiteHitLaunchesAKiteThatHitsAnObstacle) {
    Play(MakeLevel({{{0, 0}, Content(S::Kite)}, {{6, 6}, Content(S::Star, S::Blue)}}, {{S::Star, 2}}));
    Cell(0, 0)->ClearBlock();
    EXPECT_EQ(Letters(0, 0), ".");
    // The cell empties with the hit, but the star is reached later: the kite is listed as moving
    // now and is gone from the list after the flight, with the star collected and its goal down
    // from 2 to 1.
    EXPECT_EQ(refs.gamePlay->movingKitesList.size(), 1u);
    Seconds(kFlight);
    EXPECT_TRUE(refs.gamePlay->movingKitesList.empty());
    EXPECT_EQ(Letters(6, 6), ".");
    EXPECT_EQ(Goals()[S::Star], 1);
}

TEST_F(CellContent, ReportsForMetOrAbsentGoalsAreIgnored) {
    Play(MakeLevel({{{0, 0}, Content(S::Star, S::Blue)}, {{0, 1}, Content(S::Star, S::Blue)},
                    {{0, 2}, Content(S::Bubble, S::Red)}},
                   {{S::Star, 1}, {S::Red, 1}}));
    Cell(0, 0)->ClearBlock();
    Cell(0, 1)->ClearBlock();
    Cell(0, 2)->ClearBlock();
    Seconds(kFlight);
    // The second star finds its goal at 0 and does not take it to -1, the bubble adds no entry of
    // its own, and the red block inside the bubble does not count for Red, so one goal is still
    // open.
    EXPECT_EQ(Goals(), (std::map<SpriteType, int>{{S::Star, 0}, {S::Red, 1}}));
    EXPECT_FALSE(refs.targetController->isAllTargetsCollected);
}

TEST_F(CellContent, ARestartTakesTheItemsStillFlyingWithTheOldGoals) {
    Play(MakeLevel({{{0, 0}, Content(S::Star, S::Blue)}, {{0, 1}, Content(S::Bubble, S::Red)}},
                   {{S::Star, 2}, {S::Bubble, 2}}));
    Cell(0, 0)->ClearBlock();
    Cell(0, 1)->ClearBlock();
    engine::Transform* flights = refs.targetController->destroyingBlockParent;
    ASSERT_NE(flights, nullptr);
    EXPECT_EQ(flights->childCount(), 2);
    refs.gamePlayUI->RestartGame();
    // The wait is long enough for the old items to have landed. Both goals still at 2 shows that
    // they were removed and did not count for the new round.
    Seconds(kFlight);
    EXPECT_EQ(flights->childCount(), 0);
    EXPECT_EQ(Goals(), (std::map<SpriteType, int>{{S::Star, 2}, {S::Bubble, 2}}));
}

}  // namespace
}  // namespace level_test
