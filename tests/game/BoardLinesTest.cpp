// The board logic: line clearing one cell per frame, milk bottles, the random-cell queries, the
// rescue actions and the out-of-moves check.
#include "EndlessFixture.h"
#include "data/ColourTags.h"
#include "level/TargetController.h"

#include <map>
#include <set>

namespace {

using namespace Orvane;
using endless_support::EndlessFixture;

// Drives GamePlay's board actions on Classic and Blast boards of 6x6, with one test moving on to
// Timed. A test starts a mode, writes cells or counters directly, calls one action and then steps
// frames or seconds to watch the result arrive. The sizes go into the settings before Start, which
// builds the board from them. The hooks on GamePlay are static and outlast a test, so whoever sets
// one takes it off again.
class BoardLines : public EndlessFixture {
protected:
    void SetUp() override {
        EndlessFixture::SetUp();
        settings.classicModeSettings.boardSize = BoardSize::BoardSize_6X6;
        settings.blastModeSettings.boardSize = BoardSize::BoardSize_6X6;
    }
};

TEST_F(BoardLines, ARowClearsOneCellPerFrameThenRaisesTheEventAndChecksTheTray) {
    Start(GameMode::Classic);
    for (int c = 0; c < 6; ++c) Fill(3, c);
    int raised = 0;
    GamePlay::OnRowColoumCleared.Add(this, [&] { ++raised; });
    gamePlay->ClearRows({3});
    EXPECT_EQ(ui->totalLinesCompleted, 1);  // only ClearRows/ClearColumns count
    // Cell 0 must be free as soon as ClearRows returns, before a frame has run. Each Frame() then
    // frees one more cell, and the look at c + 1 shows that it was not freed early.
    for (int c = 0; c < 6; ++c) {
        SCOPED_TRACE(c);
        EXPECT_TRUE(Cell(3, c)->isAvailable);
        if (c + 1 < 6) {
            EXPECT_FALSE(Cell(3, c + 1)->isAvailable);
        }
        Frame();
    }
    EXPECT_EQ(raised, 1);
    // The handler holds a reference to the local counter, so it must be gone before the test
    // returns.
    GamePlay::OnRowColoumCleared.Remove(this);
}

TEST_F(BoardLines, MilkBottlesInALineCollectEveryOtherOneStartingWithTheFirst) {
    Start(GameMode::Classic);
    struct Case {
        // The alternation counts bottles, not columns: with bottles in 0, 2 and 5 the first is
        // taken, the second skipped and the third taken, although 5 is an odd column.
        std::vector<int> bottleColumns;
        std::vector<int> collected;
    } cases[] = {{{1, 4}, {1}}, {{0, 2, 5}, {0, 5}}, {{0, 1, 2, 3, 4}, {0, 2, 4}}};
    std::vector<int> collected;
    GamePlay::collectMilkBottle = [&](Block& b) { collected.push_back(b.ColumnId); };
    for (const auto& c : cases) {
        collected.clear();
        for (int col = 0; col < 6; ++col) Fill(0, col);
        for (int col : c.bottleColumns) Cell(0, col)->spriteType = SpriteType::MilkBottle;
        gamePlay->ClearRow(0);
        Frames(8);
        EXPECT_EQ(collected, c.collected);
        // The clear leaves bottles in place, so they are removed by hand before the next case uses
        // the same row.
        for (int col : c.bottleColumns) {
            EXPECT_FALSE(Cell(0, col)->isAvailable);  // bottle cells stay
            Cell(0, col)->spriteType = SpriteType::Empty;
            Cell(0, col)->Clear();
        }
    }
    GamePlay::collectMilkBottle = nullptr;
}

TEST_F(BoardLines, RandomCellQueriesPickOnlySuitableCells) {
    Start(GameMode::Classic);
    EXPECT_EQ(gamePlay->GetRandomIsFilledBlock(), nullptr);
    Fill(1, 1);
    Fill(2, 2);
    Cell(2, 2)->spriteType = SpriteType::Magnet;  // special content: never picked
    std::set<Block*> picked;
    // Forty draws fall into one set, so a single wrong pick, even a null, would add a second
    // member.
    for (int i = 0; i < 40; ++i) picked.insert(gamePlay->GetRandomIsFilledBlock());
    EXPECT_EQ(picked, std::set<Block*>{Cell(1, 1)});

    // One filled cell and many empty ones: that cell plus random empty ones up to four.
    Cell(2, 2)->spriteType = SpriteType::Empty;
    Cell(2, 2)->Clear();
    auto four = gamePlay->GetEmptyOrFilledBlockForRocket(4);
    ASSERT_EQ(four.size(), 4u);
    EXPECT_EQ(four[0], Cell(1, 1));
    for (int i = 1; i < 4; ++i) EXPECT_TRUE(four[static_cast<std::size_t>(i)]->isAvailable);
    for (int c = 0; c < 5; ++c) Fill(4, c);
    // Five cells in row 4 and the one at (1, 1) make six. The argument fills up a short list but
    // does not cut a long one.
    EXPECT_EQ(gamePlay->GetEmptyOrFilledBlockForRocket(4).size(), 6u);  // all six filled cells

    // A full board has no empty cell for a rocket.
    FillAllBut({});
    EXPECT_EQ(gamePlay->GetRandomEmptyBlockForRocket(), nullptr);
}

TEST_F(BoardLines, BlastRescueDefusesBombsAtFourOrBelowAndDealsSingleBlocks) {
    Start(GameMode::Blast);
    // The counters sit on both sides of the limit: 4 and 1 are defused, 5 is left ticking.
    const std::pair<std::pair<int, int>, int> placed[] = {{{0, 0}, 4}, {{1, 1}, 5}, {{2, 2}, 1}};
    for (const auto& [at, counter] : placed) {
        Block* b = Cell(at.first, at.second);
        Fill(at.first, at.second);
        b->PlaceBomb(counter);
    }
    gamePlay->PerformRescueAction(GameOverReason::GRID_FILLED);
    EXPECT_EQ(gamePlay->GetAllBombInfo(), std::vector<BombInfo>{BombInfo(1, 1, 5)});
    // A defused bomb takes its block with it: the cell is free again.
    EXPECT_TRUE(Cell(0, 0)->IsEmpty());
    EXPECT_TRUE(Cell(1, 1)->IsPlaced());
    Frame();
    for (int i = 0; i < 3; ++i) {
        ASSERT_NE(Piece(i), nullptr);
        EXPECT_EQ(Piece(i)->BlockCount(), 1);
        EXPECT_TRUE(IsColourTag(Piece(i)->spriteTag));
    }
}

TEST_F(BoardLines, RescueActionsFitTheirReason) {
    Start(GameMode::Classic);
    BlockShape* before = Piece(0);
    // Out of time outside Timed changes nothing on the board.
    gamePlay->PerformRescueAction(GameOverReason::TIME_OVER);
    // The same pointer in the slot shows that no new piece was dealt.
    EXPECT_EQ(Piece(0), before);
    gamePlay->maxMovesAllowed = 0;
    gamePlay->PerformRescueAction(GameOverReason::OUT_OF_MOVE);
    EXPECT_EQ(gamePlay->maxMovesAllowed, 6);
    EXPECT_EQ(ui->links().movesShown, 6);

    Start(GameMode::Timed);
    bar->remainingTime = 5;
    gamePlay->PerformRescueAction(GameOverReason::TIME_OVER);
    // The rescue adds 30 seconds to the 5 that were left.
    EXPECT_FLOAT_EQ(bar->remainingTime, 35);
    Frame();
    EXPECT_EQ(Piece(0)->BlockCount(), 1);
}

TEST_F(BoardLines, TheOutOfMovesCheckWaitsAndStandsDownWhenTheGoalsAreMet) {
    struct Case {
        bool goalsMet;
        bool expectEnding;
    } cases[] = {{true, false}, {false, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.goalsMet);
        Start(GameMode::Classic);
        TargetController::Instance()->isAllTargetsCollected = c.goalsMet;
        gamePlay->maxMovesAllowed = 0;
        gamePlay->StartCheckOutOfMove();
        // Together the two waits place the delay between 0.6 and 0.8 seconds: nothing ends at the
        // first look, and the second finds the ending unless the goals are met.
        Seconds(0.6);
        EXPECT_FALSE(ui->IsEnding());
        Seconds(0.2);
        EXPECT_EQ(ui->IsEnding(), c.expectEnding);
    }
    TargetController::Instance()->isAllTargetsCollected = false;
}

}  // namespace
