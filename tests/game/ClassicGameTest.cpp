// Whole games driven by a finger: Classic played until no piece fits, with the score checked
// against an independent count of every drop; and the end-of-options decisions.
#include "EndlessFixture.h"

namespace {

using namespace Orvane;
using endless_support::EndlessFixture;

// Lines a drop of `shape` with its first block on (r, c) completes, computed on the mask.
int LinesCompletedBy(BoardMask board, const ShapeMask& shape, BoardCell at) {
    // The cell names where the shape's first block lands, not the corner of its mask, so the first
    // block's offset is taken off. With the first block in column 1 of the mask and a drop on (4,
    // 5), the corner goes to (4, 4). The board came in by value, so the caller's mask stays as it
    // was.
    const int r0 = at.row - shape.firstRow, c0 = at.column - shape.firstColumn;
    for (int i = 0; i < shape.height; ++i)
        for (int j = 0; j < shape.width; ++j)
            if (shape.Has(i, j)) board.SetBlocked(r0 + i, c0 + j);
    // Rows and columns are counted on the same filled board with nothing cleared in between, so
    // one block that closes a row and a column yields 2.
    int lines = 0;
    for (int r = 0; r < board.side; ++r) {
        bool full = true;
        for (int c = 0; c < board.side; ++c) full = full && board.IsBlocked(r, c);
        lines += full ? 1 : 0;
    }
    for (int c = 0; c < board.side; ++c) {
        bool full = true;
        for (int r = 0; r < board.side; ++r) full = full && board.IsBlocked(r, c);
        lines += full ? 1 : 0;
    }
    return lines;
}

class ClassicGame : public EndlessFixture {};

TEST_F(ClassicGame, PlaysToGridFilledWithAConsistentScore) {
    std::vector<GameMode> overs;
    GamePlayUI::OnGameOverEvent.Add(this, [&](GameMode m) { overs.push_back(m); });
    Start(GameMode::Classic);
    int expectedScore = 0, placements = 0;
    // The cap of 400 turns makes a game that never ends fail at the check on overs below instead
    // of looping for ever. A turn is either one drop or one wait.
    for (int turn = 0; turn < 400 && overs.empty(); ++turn) {
        // The bot: the leftmost piece that fits, at the first spot in reading order.
        const BoardMask mask = BlockShapePlacementChecker::BoardMaskOf(*gamePlay, false);
        // The search stops at the first fit, so slot stays -1 exactly when spot stays empty.
        int slot = -1;
        std::optional<BoardCell> spot;
        for (int i = 0; i < 3 && !spot; ++i) {
            if (!Piece(i)) continue;
            spot = FirstFit(mask, Piece(i)->CurrentMask());
            slot = spot ? i : -1;
        }
        if (!spot) {
            Seconds(1.5);  // the tray check decides
            continue;
        }
        BlockShape* s = Piece(slot);
        // Lines are predicted on the mask taken before the drop, since the drop itself changes the
        // board.
        const int lines = LinesCompletedBy(mask, s->CurrentMask(), *spot);
        // The point formula is the game's own. What is checked independently is the number of
        // lines and the running sum.
        expectedScore += ScoreManager::PointsFor(lines, s->BlockCount(), settings.blockScore,
                                                 settings.singleLineBreakScore,
                                                 settings.multiLineScoreMultiplier);
        const int movesBefore = gamePlay->NumberOfMoves();
        DragTo(slot, spot->row, spot->column);
        // Checked before the score, so that a refused drop is reported as such and not as a wrong
        // sum.
        ASSERT_EQ(gamePlay->NumberOfMoves(), movesBefore + 1) << "turn " << turn;
        ++placements;
        // No time is let pass after the release, so the points have to be credited with the drop,
        // not when the lines have cleared.
        ASSERT_EQ(score->GetScore(), expectedScore) << "turn " << turn;
        Seconds(1.3);  // lines clear, the tray refills and is checked
    }
    GamePlayUI::OnGameOverEvent.Remove(this);
    // Exactly one event is expected: an empty list means the turns ran out, two entries that the
    // end was announced twice.
    ASSERT_EQ(overs, std::vector<GameMode>{GameMode::Classic});
    EXPECT_GT(placements, 10);
    const auto& over = ui->links().gameOverData;
    ASSERT_TRUE(over.has_value());
    EXPECT_EQ(over->reason, GameOverReason::GRID_FILLED);
    EXPECT_EQ(over->score, expectedScore);
    // The store starts empty for this test, so the best score must be the score of this one game.
    EXPECT_EQ(score->bestScore, expectedScore);
    EXPECT_EQ(store.GetInt("bestScore_Classic"), expectedScore);
    EXPECT_EQ(store.GetInt("rescueScreenScore"), expectedScore);
    EXPECT_EQ(score->txtScore->text(), ScoreManager::FormatN0(expectedScore));
    // The finished game is not resumed.
    EXPECT_FALSE(store.HasKey("gameProgress_Classic"));
    // Every tray piece is grey: none fits.
    for (int i = 0; i < 3; ++i) {
        // A slot may be empty here, because the game can end with part of the tray already placed.
        if (Piece(i)) {
            EXPECT_TRUE(Piece(i)->isGray);
        }
    }
}

class EndOfOptions : public EndlessFixture {
protected:
    // The base SetUp loads the settings, so the smaller board has to be set after it. The board
    // generator holds a pointer to the same settings and sees the change at the next Start.
    void SetUp() override {
        EndlessFixture::SetUp();
        settings.classicModeSettings.boardSize = BoardSize::BoardSize_5X5;
    }
};

TEST_F(EndOfOptions, OneFreeCellKeepsOnlyTheSingleBlockColouredAndTheGameGoesOn) {
    Start(GameMode::Classic);
    // 24 of the 25 cells are taken, so only a piece of one block can still go down.
    FillAllBut({{2, 2}});
    BlockShape* single = PutPiece(0, "SingleBlock");
    BlockShape* square = PutPiece(1, "Square_4_Block");
    BlockShape* line = PutPiece(2, "Straight_3_Block");
    tray->CheckAllShapesCanbePlaced();
    EXPECT_FALSE(single->isGray);
    EXPECT_TRUE(square->isGray);
    EXPECT_TRUE(line->isGray);
    EXPECT_EQ(square->activeBlocks.front()->color, (engine::Color{0.5f, 0.5f, 0.5f, 1}));
    // One piece that fits is enough to keep the game running, even with the other two grey.
    EXPECT_FALSE(ui->IsEnding());
    EXPECT_FALSE(ui->links().gameOverData.has_value());
}

TEST_F(EndOfOptions, ANewPlayersFirstFailureEndsAtOnceLaterOnesOfferARescueOnce) {
    struct Case {
        const char* name;
        bool seenGameOver;  // "firstFailClassicMode"
        bool rescueDone;
        bool expectRescueOffer;
    } cases[] = {
        {"first failure ever", false, false, false},
        {"seen game over, rescue unused", true, false, true},
        {"seen game over, rescue used", true, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one fixture, so the stored flags, the shown screens and the game-over
        // data of the previous case are cleared. The rescue flag is set after Start, so that
        // starting a game cannot change it.
        store.DeleteAll();
        if (c.seenGameOver) store.SetInt("firstFailClassicMode", 1);
        Start(GameMode::Classic);
        ui->links().screenStack.clear();
        ui->links().gameOverData.reset();
        ui->rescueDone = c.rescueDone;
        FillAllBut({{0, 0}});
        PutPiece(0, "Square_4_Block");
        EmptySlot(1);
        EmptySlot(2);
        tray->CheckAllShapesCanbePlaced();
        // A second check while the failure is pending starts nothing more.
        tray->CheckAllShapesCanbePlaced();
        Seconds(1.6);
        EXPECT_EQ(ui->links().IsShown("RescueGame"), c.expectRescueOffer);
        // The two outcomes exclude each other: either the rescue is offered or the game-over data
        // is there.
        EXPECT_EQ(ui->links().gameOverData.has_value(), !c.expectRescueOffer);
        if (c.expectRescueOffer) {
            EXPECT_EQ(ui->links().rescueReason, GameOverReason::GRID_FILLED);
        }
    }
}

TEST_F(EndOfOptions, AnAcceptedRescueDealsSingleBlocksAndTheGameGoesOn) {
    store.SetInt("firstFailClassicMode", 1);
    Start(GameMode::Classic);
    // Both free corners matter: the square fits neither, and a single block on (0, 0) closes row 0
    // and column 0 but not row 4 or column 4, which still lack (4, 4).
    FillAllBut({{0, 0}, {4, 4}});
    PutPiece(0, "Square_4_Block");
    EmptySlot(1);
    EmptySlot(2);
    tray->CheckAllShapesCanbePlaced();
    Seconds(1.6);
    ASSERT_TRUE(ui->links().IsShown("RescueGame"));
    ui->OnRescueSuccessful();
    EXPECT_TRUE(ui->rescueDone);
    Seconds(1.1);
    // The two slots emptied above must be dealt as well, not just the one that held the square.
    for (int i = 0; i < 3; ++i) {
        ASSERT_NE(Piece(i), nullptr);
        EXPECT_EQ(Piece(i)->gameObject()->name, "Shape-1");
        EXPECT_EQ(Piece(i)->BlockCount(), 1);
        EXPECT_FALSE(Piece(i)->isGray);
        EXPECT_TRUE(Piece(i)->GetBlockShapeImage()->raycastTarget);
    }
    // The single block completes row 0 and column 0 at once.
    DragTo(0, 0, 0);
    EXPECT_EQ(gamePlay->NumberOfMoves(), 1);
    Seconds(0.2);
    // The dropped block goes with its lines, and the far ends of row 0 and column 0 show that both
    // were cleared over their full length.
    EXPECT_TRUE(Cell(0, 0)->isAvailable);
    EXPECT_TRUE(Cell(0, 4)->isAvailable);
    EXPECT_TRUE(Cell(4, 0)->isAvailable);
    EXPECT_EQ(score->GetScore(), 2 * 150 + 20);
    EXPECT_FALSE(ui->links().gameOverData.has_value());
}

TEST_F(EndOfOptions, AWonLevelOrABoardNotReadySkipsTheCheck) {
    Start(GameMode::Classic);
    FillAllBut({{0, 0}});
    PutPiece(0, "Square_4_Block");
    EmptySlot(1);
    EmptySlot(2);
    ui->isGameWon = true;
    tray->CheckAllShapesCanbePlaced();
    // The square cannot fit on this board, so it would have turned grey had the check reached it.
    EXPECT_FALSE(Piece(0)->isGray);  // nothing was examined
    ui->isGameWon = false;
    gamePlay->isBoardReady = false;
    tray->CheckAllShapesCanbePlaced();
    EXPECT_FALSE(Piece(0)->isGray);
    // With both flags back in order the same board does end the game, so the flags alone held the
    // check back before.
    gamePlay->isBoardReady = true;
    tray->CheckAllShapesCanbePlaced();
    EXPECT_TRUE(Piece(0)->isGray);
    // The store has no earlier failure on record, so the game ends at once without the longer wait
    // a rescue offer needs.
    Seconds(0.1);
    EXPECT_TRUE(ui->links().gameOverData.has_value());
}

}  // namespace
