// Pieces: dropping onto free cells or returning, the lines a drop clears with its colour and
// score, tap-to-turn, and the limited-moves budget.
#include "EndlessFixture.h"

namespace {

using namespace Orvane;
using endless_support::EndlessFixture;

class BlockShapeDrop : public EndlessFixture {};

TEST_F(BlockShapeDrop, APieceWithABlockOffTheBoardReturnsAndChangesNothing) {
    Start(GameMode::Classic);
    BlockShape* line = PutPiece(0, "Straight_3_Block");
    const int n = gamePlay->BoardSize();
    // First block on the second-to-last column: the third block would lie off the board.
    DragTo(0, 0, n - 2);
    EXPECT_EQ(PlacedCount(), 0);
    EXPECT_EQ(Piece(0), line);
    EXPECT_EQ(gamePlay->NumberOfMoves(), 0);
    for (const auto& row : gamePlay->allRows)
        for (const Block* b : row) EXPECT_FALSE(b->isFilled) << "a preview was left behind";
    Seconds(0.3);
    EXPECT_NEAR(line->transform()->localPosition().x, 0, 1e-3);
    EXPECT_NEAR(line->transform()->localScale().x, tray->RestScale(*line), 1e-3);

    // The same piece one column to the left fits.
    DragTo(0, 0, n - 3);
    EXPECT_EQ(PlacedCount(), 3);
    EXPECT_EQ(Piece(0), nullptr);
    EXPECT_EQ(gamePlay->NumberOfMoves(), 1);
}

TEST_F(BlockShapeDrop, RowAndColumnCompletedTogetherClearInThePieceColourAndScoreTwoLines) {
    settings.timeModeSettings.boardSize = BoardSize::BoardSize_8X8;
    Start(GameMode::Timed);
    bar->AddTime(-30);  // room on the clock for the line bonus
    const int n = gamePlay->BoardSize();
    // Row 2 full except (2,5); column 5 full except (2,5) and (3,5).
    for (int c = 0; c < n; ++c)
        if (c != 5) Fill(2, c, "b1");
    for (int r = 0; r < n; ++r)
        if (r != 2 && r != 3) Fill(r, 5, "b2");
    const float before = bar->remainingTime;
    PutPiece(0, "Straight_2_Block", 90, "b4");  // turned upright: (2,5) and (3,5)

    std::vector<int> clearedCounts;
    GamePlay::OnRowColoumCleared.Add(this, [&] { clearedCounts.push_back(PlacedCount()); });
    DragTo(0, 3, 5);  // after a quarter turn counter-clockwise the first block is the lower one
    GamePlay::OnRowColoumCleared.Remove(this);

    // Every cell of both lines now carries the piece colour and clears one per frame.
    EXPECT_EQ(gamePlay->ClearingSequencesRunning(), 2);
    EXPECT_EQ(Cell(2, 0)->spriteType, SpriteType::Empty);  // the first cell clears at once
    EXPECT_EQ(Cell(2, 7)->assignedSpriteTag, "b4");
    EXPECT_EQ(Cell(7, 5)->spriteType, SpriteType::Pink);
    Frames(n + 2);
    EXPECT_EQ(PlacedCount(), 0);
    EXPECT_EQ(gamePlay->ClearingSequencesRunning(), 0);
    EXPECT_FALSE(gamePlay->completedLineSpriteTag.has_value());
    // Two lines at once: 2 x (100 + 50) + 2 blocks x 20.
    EXPECT_EQ(score->GetScore(), 2 * 150 + 2 * 20);
    EXPECT_FLOAT_EQ(bar->remainingTime, before + 2 * settings.addSecondsOnLineBreak);
    // No session line count: only the conveyor-style ClearRows/ClearColumns count lines.
    EXPECT_EQ(ui->totalLinesCompleted, 0);
}

TEST_F(BlockShapeDrop, TheDragPreviewShowsCoveredCellsAndTheLinesTheDropWouldComplete) {
    Start(GameMode::Classic);
    const int n = gamePlay->BoardSize();
    for (int c = 0; c < n - 1; ++c) Fill(4, c);
    BlockShape* s = PutPiece(0, "SingleBlock");
    const engine::Vector2 from = s->transform()->position();
    Pointer(engine::PointerSample::Kind::Down, from);
    Seconds(0.1);
    Pointer(engine::PointerSample::Kind::Move, from + engine::Vector2{0, 60});
    Pointer(engine::PointerSample::Kind::Move, FingerFor(s, 4, n - 1));
    EXPECT_TRUE(Cell(4, n - 1)->IsPreviewed());
    EXPECT_EQ(gamePlay->highlightingRows, std::vector<int>{4});
    // Moving away ends both previews.
    Pointer(engine::PointerSample::Kind::Move, FingerFor(s, 0, 0));
    EXPECT_FALSE(Cell(4, n - 1)->isFilled);
    EXPECT_TRUE(gamePlay->highlightingRows.empty());
    EXPECT_TRUE(Cell(0, 0)->IsPreviewed());
    Pointer(engine::PointerSample::Kind::Up, FingerFor(s, 0, 0));
    EXPECT_TRUE(Cell(0, 0)->IsPlaced());
    EXPECT_EQ(score->GetScore(), 20);
}

class BlockShapeTurn : public EndlessFixture {};

TEST_F(BlockShapeTurn, AQuickTapTurnsAQuarterClockwiseAndAFailedDragDoesNot) {
    settings.advancedModeSettings.allowRotation = true;
    Start(GameMode::Advance);
    BlockShape* l = PutPiece(0, "L_3_Block");
    Tap(0);
    Seconds(0.5);
    EXPECT_EQ(QuarterTurnsOf(l->GetRotation()), 3);  // -90 degrees
    EXPECT_FALSE(l->isGray);

    // A drag of more than 0.3 s ending off the board returns without turning.
    const engine::Vector2 from = l->transform()->position();
    Pointer(engine::PointerSample::Kind::Down, from);
    Seconds(0.4);
    Pointer(engine::PointerSample::Kind::Move, from + engine::Vector2{200, 60});
    Pointer(engine::PointerSample::Kind::Up, from + engine::Vector2{200, 60});
    Seconds(0.5);
    EXPECT_EQ(QuarterTurnsOf(l->GetRotation()), 3);
    EXPECT_EQ(Piece(0), l);
}

TEST_F(BlockShapeTurn, ATurnIntoANonFittingRotationGreysThePieceUntilTheTrayCheck) {
    settings.advancedModeSettings.allowRotation = true;
    settings.advancedModeSettings.boardSize = BoardSize::BoardSize_5X5;
    store.SetInt("firstFailClassicMode", 1);
    Start(GameMode::Advance);
    // Only a vertical pair of cells is free: a lying 2-piece fits only when turned.
    FillAllBut({{0, 0}, {1, 0}});
    BlockShape* pair = PutPiece(0, "Straight_2_Block", 90);
    EmptySlot(1);
    EmptySlot(2);
    tray->CheckBlockShapeCanPlaced();
    EXPECT_FALSE(pair->isGray);
    Tap(0);  // turned to lie flat: no longer fits as it lies
    Seconds(0.5);
    EXPECT_TRUE(pair->isGray);
    // A grey piece ignores touches.
    Tap(0);
    Seconds(0.5);
    EXPECT_EQ(QuarterTurnsOf(pair->GetRotation()), 0);
    // The turn scheduled the tray-wide check, which tries every rotation and restores it: the
    // last piece in the tray is never left grey and untouchable.
    Seconds(1.1);
    EXPECT_FALSE(pair->isGray);
    EXPECT_FALSE(ui->IsEnding());
    Tap(0);
    Seconds(0.5);
    EXPECT_EQ(QuarterTurnsOf(pair->GetRotation()), 3);
    EXPECT_TRUE(tray->CheckBlockShapeCanPlaced());
}

class LimitedMoves : public EndlessFixture {};

TEST_F(LimitedMoves, TheLastMoveLocksTheTrayAndEndsTheLevelAfterTheCheck) {
    ASSERT_EQ(scene->name(), "LimitedMoves");
    Level& first = levels.Levels.front();
    first.Mode.GameModeSettings.maxMoves = 1;
    settings.globalLevelModeMaxMovesOffset = 0;
    ui->level = 1;
    ui->levelToLoad = 1;
    ui->currentGameMode = GameMode::Level;
    ui->RestartGame();
    Seconds(1.0);
    ASSERT_EQ(gamePlay->maxMovesAllowed, 1);
    // Drop the first piece at the first spot where it fits.
    BlockShape* s = Piece(0);
    ASSERT_NE(s, nullptr);
    const auto mask = BlockShapePlacementChecker::BoardMaskOf(*gamePlay, false);
    const auto spot = FirstFit(mask, s->CurrentMask());
    ASSERT_TRUE(spot.has_value());
    DragTo(0, spot->row, spot->column);
    EXPECT_EQ(gamePlay->maxMovesAllowed, 0);
    EXPECT_EQ(ui->links().movesShown, 0);
    for (int i = 1; i < 3; ++i) {
        if (Piece(i)) {
            EXPECT_FALSE(Piece(i)->GetBlockShapeImage()->raycastTarget);
        }
    }
    EXPECT_EQ(score->GetScore(), 0);  // levels are not scored
    Seconds(0.8);
    EXPECT_TRUE(ui->IsEnding());
    EXPECT_EQ(ui->currentGameOverReason, GameOverReason::OUT_OF_MOVE);
}

}  // namespace
