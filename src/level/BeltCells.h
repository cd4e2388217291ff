// What the belts of every kind do with their board cells: lay the arrows and movers, move the
// contents one cell on, and find the rows and columns a move completed.
#pragma once

#include "game/BoardMask.h"
#include "platform/Object.h"

#include <vector>

class ConveyorMoverBlock;

namespace Orvane {

class Block;
class GamePlay;
struct ConveyorLane;

namespace BeltCells {

// A lane by the movers of its cells, in travel order.
using Lane = std::vector<engine::Ref<ConveyorMoverBlock>>;

// The board's cells of a lane, each showing its arrow and carrying a mover.
Lane Build(GamePlay& board, const ConveyorLane& lane);
// The mover of a belt cell (made with the lane).
ConveyorMoverBlock* MoverOf(Block& cell);
// Every content of the lane moves one cell on at once, the last one's to the first cell.
// Contents that cannot travel (a milk shop, a jewel machine, and on a belt that does not carry
// them a diamond) keep their cell and the lane closes up around them.
void Move(const Lane& lane, bool carriesDiamonds);
// Adds each row and column through a filled cell of `cells` that is now complete (once). A magnet
// carried onto a cell first checks its own lines (a magnet in a bubble too, where the belt says).
void CollectCompletedLines(const GamePlay& board, const std::vector<Block*>& cells,
                           std::vector<int>& rows, std::vector<int>& columns,
                           bool bubbledMagnets = false);
std::vector<Block*> Cells(const Lane& lane);

}  // namespace BeltCells
}  // namespace Orvane
