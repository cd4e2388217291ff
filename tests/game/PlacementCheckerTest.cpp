// The placement checker on a real board agrees with the invisible copy laid on every free cell.
#include "EndlessFixture.h"
#include "InvisibleCopyReference.h"

namespace {

using namespace Orvane;
using endless_support::EndlessFixture;

class PlacementChecker : public EndlessFixture {};

// Random boards and pieces are put to both the checker and the slow reference on the same scene,
// and their answers must match. The fixed seed makes a failing trial repeatable.
TEST_F(PlacementChecker, AgreesWithTheInvisibleCopyOnRandomBoards) {
    settings.advancedModeSettings.boardSize = BoardSize::BoardSize_7X7;
    Start(GameMode::Advance);
    auto* checker = tray->blockShapePlacementChecker;
    ASSERT_NE(checker, nullptr);
    engine::Rng rng(99);
    int fits = 0;
    const int trials = 16;
    for (int trial = 0; trial < trials; ++trial) {
        const int n = gamePlay->BoardSize();
        // The fill is a percentage: at 80, a cell is filled when its roll from 0 to 99 is below
        // 80.
        const int fill = rng.Range(55, 95);
        for (int r = 0; r < n; ++r)
            for (int c = 0; c < n; ++c) {
                Block* b = Cell(r, c);
                // Cells filled in the last trial are cleared first, so each trial's board depends
                // on its own rolls alone.
                if (!b->isAvailable) b->Clear();
                if (rng.Range(0, 100) < fill) b->PlaceBlock("b1");
            }
        const auto& t = templates.templates[static_cast<std::size_t>(
            rng.Range(0, static_cast<int>(templates.templates.size())))];
        const float degrees = static_cast<float>(rng.Range(0, 4)) * 90.0f;
        BlockShape* s = PutPiece(0, t.name, degrees);
        for (bool rotation : {false, true}) {
            SCOPED_TRACE(testing::Message() << "trial " << trial << " " << t.name << " at "
                                            << degrees << (rotation ? " any turn" : ""));
            // The checker takes the rotation rule from the session, while the reference gets it as
            // an argument; the two must be kept equal.
            ui->currentModeSettings.allowRotation = rotation;
            const bool expected =
                reference::LiteralCheckShapeCanbePlaced(*scene, *gamePlay, t, degrees, rotation);
            EXPECT_EQ(checker->CheckShapeCanbePlaced(*s), expected);
            fits += expected ? 1 : 0;
        }
        ui->currentModeSettings.allowRotation = false;
        EXPECT_EQ(checker->CheckShapeCanbePlacedWithoutRotate(*s),
                  reference::LiteralCheckShapeCanbePlaced(*scene, *gamePlay, t, degrees, false));
    }
    // Two answers per trial make 32. Requiring 5 to 27 fits stops the test from passing on boards
    // that nearly all give the same answer.
    EXPECT_GT(fits, 4);
    EXPECT_LT(fits, 2 * trials - 4);
}

TEST_F(PlacementChecker, AnchorsOnTheFirstBlockOfThePieceAsItLies) {
    Start(GameMode::Classic);
    // Flip_L_4: ".X" ".X" "XX" - its first block is the top right one.
    BlockShape* s = PutPiece(0, "Flip_L_4_Block");
    auto* checker = tray->blockShapePlacementChecker;
    // With the top right block on row 0, column 1, the foot lands on row 2, column 0. Anchoring at
    // column 0 would put it at column -1.
    EXPECT_TRUE(checker->CheckCanPlaceShapeAtPosition(*s, 0, 1));
    EXPECT_FALSE(
        checker->CheckCanPlaceShapeAtPosition(*s, 0, 0));  // the foot would leave the board
    // Only the foot's cell is filled; the anchor stays free, so the checker must look at every
    // block.
    Fill(2, 0);
    EXPECT_FALSE(checker->CheckCanPlaceShapeAtPosition(*s, 0, 1));
}

}  // namespace
