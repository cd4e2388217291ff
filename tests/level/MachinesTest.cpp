// Shells and ice machines taking their turn after every placed piece, in the real game scene.
#include "LevelSceneFixture.h"

#include "game/GamePlayUI.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace level_test {
namespace {

using S = SpriteType;
using Cells = std::vector<std::pair<std::pair<int, int>, BlockSprite>>;

// Drives shells, ice machines and a milk shop in the game scene and reads the board back as short
// cell codes. A test lays out a level with MakeLevel and Play, then either raises the placement
// event through Placed, so no piece has to be dragged, or clears rows and cells directly. The
// effects play out over scene time, so the helpers let time pass before Row, Letters or Goals is
// compared.
class Machines : public LevelScene {
protected:
    void Placed() {
        Orvane::GamePlayUI::OnShapePlacedEvent.Raise();
        Seconds(1.2);
    }
    // No authored cell in these levels holds a WhiteSprite, so this goal stays open and keeps the
    // level from being won in the middle of a test, even once the four milk bottles are collected.
    static constexpr LevelGoal kUnmet{S::WhiteSprite, 1};
};

TEST_F(Machines, ShellsOpenAndCloseOnEveryPlacementAndAnUncoveredOneWaitsOneTurn) {
    Play(MakeLevel({{{1, 1}, Content(S::CloseShell)},
                    {{1, 3}, Content(S::OpenShell)},
                    {{1, 5}, Content(S::Ice, S::CloseShell)}},
                   {kUnmet}));
    const std::vector<std::string> expected = {
        ".C.o.I1.",  // as authored
        ".o.C.I1.",  // first placement; then the ice over the third shell breaks
        ".C.o.C.",  // the uncovered shell keeps its state this once
        ".o.C.o.",
    };
    EXPECT_EQ(Row(1), expected[0]);
    Placed();
    EXPECT_EQ(Row(1), expected[1]);
    // Breaks the single ice layer between two placements, turning I1 into C.
    Cell(1, 5)->ClearBlock();
    Frame();
    Placed();
    EXPECT_EQ(Row(1), expected[2]);
    Placed();
    EXPECT_EQ(Row(1), expected[3]);
}

TEST_F(Machines, AHitClosedShellOpensButKeepsItsPictureUntilTheNextChange) {
    Play(MakeLevel({{{1, 1}, Content(S::CloseShell)}}, {{S::OpenShell, 2}, kUnmet}));
    Orvane::Block* shell = Cell(1, 1);
    const auto closed = shell->blockImage->sprite;
    ASSERT_TRUE(closed);
    shell->ClearBlock();
    Frame();
    EXPECT_EQ(Letters(1, 1), "o");
    EXPECT_EQ(shell->blockImage->sprite, closed);
    // The goal still asks for two: opening a closed shell with a hit does not count as collecting
    // an open one.
    EXPECT_EQ(Goals()[S::OpenShell], 2);
}

TEST_F(Machines, AnIceMachineShootsAnIceLayerAtAFilledCellOnceEveryPeriod) {
    struct Case {
        const char* name;
        BlockSprite target;              // the only filled cell besides the machine, at (3, 3)
        std::vector<std::string> after;  // cell (3, 3) after placements 1 .. 6
    } cases[] = {
        {"plain red block", Content(S::Red), {"6", "6", "I1", "I1", "I1", "I2"}},
        {"ice at stage two", Content(S::Ice, S::Red, 2), {"I2", "I2", "I3", "I3", "I3", "I3"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // With 3 as its last Content argument the machine fires on placements 3 and 6. Red goes 6,
        // I1, I2; ice at stage two reaches I3 on the third placement and stays there on the sixth.
        Play(MakeLevel({{{0, 0}, Content(S::IceMachine, S::Empty, 0, 3)}, {{3, 3}, c.target}},
                       {kUnmet}));
        for (std::size_t i = 0; i < c.after.size(); ++i) {
            Placed();
            EXPECT_EQ(Letters(3, 3), c.after[i]) << "after placement " << i + 1;
        }
        EXPECT_EQ(Letters(0, 0), "F1");
    }
}

TEST_F(Machines, AMilkShopGivesABottlePerLineThroughItAndFreesItsCellsWithTheLast) {
    Play(MakeLevel({{{2, 2}, Content(S::MilkShop)}}, {{S::MilkBottle, 4}, kUnmet}));
    Seconds(0.7);
    EXPECT_EQ(Row(2), "..ll...");
    EXPECT_EQ(Row(3), "..ll...");
    auto clearRow = [&](int r) {
        // ClearRow gets a full line this way. The shop's cells do not count as empty, so they are
        // left alone.
        for (int c = 0; c < kSide; ++c)
            if (Cell(r, c)->IsEmpty()) Cell(r, c)->PlaceBlock("b1");
        refs.gamePlay->ClearRow(r);
        Seconds(1.5);
    };
    // A row crosses two bottle cells of the shop and collects one bottle.
    clearRow(2);
    EXPECT_EQ(Goals()[S::MilkBottle], 3);
    EXPECT_EQ(Row(2), "..ll...");
    // Rows 2 and 3 both cross the shop, so the count falls 4, 3, 2, 1, 0 whichever of them is
    // cleared.
    clearRow(3);
    clearRow(2);
    EXPECT_EQ(Goals()[S::MilkBottle], 1);
    clearRow(3);
    EXPECT_EQ(Goals()[S::MilkBottle], 0);
    for (int r : {2, 3})
        for (int c : {2, 3}) {
            SCOPED_TRACE(testing::Message() << "cell " << r << ", " << c);
            EXPECT_TRUE(Cell(r, c)->IsEmpty());
            EXPECT_FALSE(Cell(r, c)->hasMilkShop);
        }
}

}  // namespace
}  // namespace level_test
