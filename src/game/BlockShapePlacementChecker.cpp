// The placement test on bit masks.
#include "game/BlockShapePlacementChecker.h"

#include "game/Block.h"
#include "game/BlockShape.h"
#include "game/GamePlay.h"
#include "game/GamePlayUI.h"
#include "platform/GameObject.h"

namespace Orvane {

// Cells start out free and are then blocked one by one. The row count bounds the columns as well,
// so the mask is square, and a row shorter than that reads as null cells, which count as taken.
BoardMask BlockShapePlacementChecker::BoardMaskOf(const GamePlay& board,
                                                  bool respectBlockerSticks) {
    const int n = static_cast<int>(board.allRows.size());
    BoardMask mask = BoardMask::Empty(n);
    for (int r = 0; r < n; ++r) {
        const auto& row = board.allRows[static_cast<std::size_t>(r)];
        for (int c = 0; c < n; ++c) {
            const Block* cell =
                c < static_cast<int>(row.size()) ? row[static_cast<std::size_t>(c)] : nullptr;
            // Only an empty cell with its hit area on answers a piece's hit test.
            const bool answers = cell && cell->isAvailable &&
                                 (!cell->thisCollider || cell->thisCollider->enabled()) &&
                                 cell->gameObject()->activeInHierarchy();
            if (!answers) mask.SetBlocked(r, c);
        }
    }
    // Stick cells come from a callback. With none installed, the mask is the same for either value
    // of the flag.
    if (respectBlockerSticks && addBlockerStickCells) addBlockerStickCells(board, mask);
    return mask;
}

// Runs the callback on an empty mask, so a blocked bit here comes from a stick and not from a
// placed block. The mask is built anew on each call.
bool BlockShapePlacementChecker::IsBlockerStickCell(const GamePlay& board, int row, int column) {
    if (!addBlockerStickCells) return false;
    BoardMask sticks = BoardMask::Empty(board.BoardSize());
    addBlockerStickCells(board, sticks);
    return sticks.IsBlocked(row, column);
}

bool BlockShapePlacementChecker::CanBePlaced(const BoardMask& board, const ShapeRotations& masks,
                                             int currentQuarterTurns, bool allowRotation) {
    // The & 3 wraps the turn count into the four masks: 5 turns read index 1, and -1 reads index
    // 3.
    if (!allowRotation)
        return FitsAnywhere(board, masks.turns[static_cast<std::size_t>(currentQuarterTurns & 3)]);
    for (const ShapeMask& m : masks.turns)
        if (FitsAnywhere(board, m)) return true;
    return false;
}

const GamePlay* BlockShapePlacementChecker::Board() const {
    return gamePlay ? gamePlay : GamePlay::InstanceIfExists();
}

// Without a board the answer is no, and without a UI rotation counts as not allowed.
bool BlockShapePlacementChecker::CheckShapeCanbePlaced(const BlockShape& blockShape) const {
    const GamePlay* board = Board();
    if (!board) return false;
    GamePlayUI* ui = GamePlayUI::InstanceIfExists();
    const bool allowRotation = ui && ui->currentModeSettings.allowRotation;
    // Sticks count when the piece has them enabled and may not cover them; otherwise it sees the
    // plain board.
    const BoardMask mask =
        BoardMaskOf(*board, blockShape.isBlockerStickEnabled && !blockShape.canPlaceOnBlockerStick);
    return CanBePlaced(mask, blockShape.shapeMasks, QuarterTurnsOf(blockShape.GetRotation()),
                       allowRotation);
}

// Leaves the mode's rotation setting aside and searches the board with the mask of the present
// turn.
bool BlockShapePlacementChecker::CheckShapeCanbePlacedWithoutRotate(
    const BlockShape& blockShape) const {
    const GamePlay* board = Board();
    if (!board) return false;
    const BoardMask mask =
        BoardMaskOf(*board, blockShape.isBlockerStickEnabled && !blockShape.canPlaceOnBlockerStick);
    return FitsAnywhere(mask, blockShape.CurrentMask());
}

// Tests a single position instead of searching, under the same stick rule.
bool BlockShapePlacementChecker::CheckCanPlaceShapeAtPosition(const BlockShape& blockShape, int row,
                                                              int column) const {
    const GamePlay* board = Board();
    if (!board) return false;
    const BoardMask mask =
        BoardMaskOf(*board, blockShape.isBlockerStickEnabled && !blockShape.canPlaceOnBlockerStick);
    return FitsWithFirstBlockAt(mask, blockShape.CurrentMask(), row, column);
}

}  // namespace Orvane
