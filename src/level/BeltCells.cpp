// Arrows, movers, the one-cell move of a lane and the lines it completes.
#include "level/BeltCells.h"

#include "game/Block.h"
#include "game/GamePlay.h"
#include "level/ConveyorLayout.h"
#include "level/ConveyorMoverBlock.h"
#include "level/Magnet.h"
#include "platform/GameObject.h"

#include <algorithm>

namespace Orvane::BeltCells {

namespace {

// Milk shop cells, including those a shop merely occupies, carry `hasMilkShop` and so stay put.
bool Travels(const Block& b, bool carriesDiamonds) {
    if (b.hasMilkShop || b.spriteType == SpriteType::JewelMachine) return false;
    return carriesDiamonds || !b.hasDiamond;
}

void AddOnce(std::vector<int>& list, int id) {
    if (std::find(list.begin(), list.end(), id) == list.end()) list.push_back(id);
}

}  // namespace

// Reuses a mover the cell already has, so building over the same cell twice does not stack
// components.
ConveyorMoverBlock* MoverOf(Block& cell) {
    ConveyorMoverBlock* mover = cell.GetComponent<ConveyorMoverBlock>();
    if (!mover) {
        mover = cell.gameObject()->AddComponent<ConveyorMoverBlock>();
        mover->SetBlockReference(cell);
    }
    return mover;
}

Lane Build(GamePlay& board, const ConveyorLane& lane) {
    Lane out;
    // `lane.arrows` runs parallel to `lane.cells` and must be at least as long. A position with no
    // board cell is skipped, and its neighbours become adjacent in the lane.
    for (std::size_t i = 0; i < lane.cells.size(); ++i) {
        Block* cell = board.GetBlock(lane.cells[i].row, lane.cells[i].column);
        if (!cell) continue;
        cell->ChangeConveyorSprite(ConveyorArrowTag(lane.arrows[i]));
        out.emplace_back(MoverOf(*cell));
    }
    return out;
}

// Movers or cells that no longer exist are left out, so the result can be shorter than the lane
// and its indexes need not match.
std::vector<Block*> Cells(const Lane& lane) {
    std::vector<Block*> cells;
    cells.reserve(lane.size());
    for (const auto& ref : lane)
        if (ConveyorMoverBlock* mover = ref.get())
            if (Block* b = mover->m_block.get()) cells.push_back(b);
    return cells;
}

void Move(const Lane& lane, bool carriesDiamonds) {
    std::vector<Block*> cells;
    std::vector<ConveyorMoverBlock*> movers;
    cells.reserve(lane.size());
    movers.reserve(lane.size());
    for (const auto& ref : lane) {
        ConveyorMoverBlock* mover = ref.get();
        Block* b = mover ? mover->m_block.get() : nullptr;
        // Skipping here closes the lane up: with cells A, B, C, D and a milk shop on B, A moves to
        // C, C to D and D to A.
        if (!b || !Travels(*b, carriesDiamonds)) continue;
        cells.push_back(b);
        movers.push_back(mover);
    }
    const std::size_t n = cells.size();
    // A lone cell would be its own target, so nothing moves.
    if (n < 2) return;
    // Everything is lifted first, then laid one cell on: no content can overwrite another.
    std::vector<bool> carrying(n, false);
    // The result says whether this mover lifted anything; the second loop skips those that did
    // not.
    for (std::size_t i = 0; i < n; ++i) carrying[i] = movers[i]->SetConveyorBlock();
    for (std::size_t i = 0; i < n; ++i)
        if (carrying[i]) movers[i]->MoveBlock(*cells[(i + 1) % n]);
}

// Appends to `rows` and `columns` without emptying them, so the caller can gather several lanes
// into one pair of lists. Two filled cells in a completed row 2 still add 2 once.
void CollectCompletedLines(const GamePlay& board, const std::vector<Block*>& cells,
                           std::vector<int>& rows, std::vector<int>& columns, bool bubbledMagnets) {
    for (const Block* b : cells) {
        if (!b || !b->isFilled) continue;
        if (b->spriteType == SpriteType::Magnet ||
            (bubbledMagnets && b->spriteType == SpriteType::MagnetWithBubble))
            if (::Magnet* magnet = ::Magnet::Instance()) magnet->CheckForRowOrColoumClear(b->RowId, b->ColumnId);
        if (board.IsRowCompleted(b->RowId)) AddOnce(rows, b->RowId);
        if (board.IsColumnCompleted(b->ColumnId)) AddOnce(columns, b->ColumnId);
    }
}

}  // namespace Orvane::BeltCells
