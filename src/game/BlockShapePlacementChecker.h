// Can a tray piece still be dropped somewhere? Answered on bit masks of the board and the piece,
// which give the same answers as laying an invisible copy of the piece on every free cell.
#pragma once

#include "game/BoardMask.h"
#include "platform/Component.h"

#include <functional>

namespace Orvane {

class Block;
class BlockShape;
class GamePlay;

class BlockShapePlacementChecker : public engine::Behaviour {
public:
    // Cells a piece without `canPlaceOnBlockerStick` may not cover (cells under a blocker
    // stick); installed by the blocker sticks of the campaign. None: no such cells.
    static inline std::function<void(const GamePlay&, BoardMask&)> addBlockerStickCells;

    // The board as a piece sees it: placed cells, cells whose hit area is off and, for
    // `respectBlockerSticks`, the cells under blocker sticks are taken.
    static BoardMask BoardMaskOf(const GamePlay& board, bool respectBlockerSticks);
    // Does a blocker stick make the cell untakeable (for pieces that respect sticks)?
    static bool IsBlockerStickCell(const GamePlay& board, int row, int column);

    // With rotation allowed, any of the four quarter turns counts; otherwise the current one.
    static bool CanBePlaced(const BoardMask& board, const ShapeRotations& masks,
                            int currentQuarterTurns, bool allowRotation);

    // Whether rotation is allowed comes from the session's mode settings.
    bool CheckShapeCanbePlaced(const BlockShape& blockShape) const;
    bool CheckShapeCanbePlacedWithoutRotate(const BlockShape& blockShape) const;
    // Does the piece, as it lies, fit with its first block on the cell (row, column)?
    bool CheckCanPlaceShapeAtPosition(const BlockShape& blockShape, int row, int column) const;

    // The board to test against; the session's board when not set.
    GamePlay* gamePlay = nullptr;

private:
    const GamePlay* Board() const;
};

}  // namespace Orvane
