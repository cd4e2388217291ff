// The lanes of a linear belt and their move.
#include "level/LinearConveyorBelt.h"

#include "game/GamePlay.h"
#include "level/ConveyorLayout.h"

// Lays a belt's one or two lanes on the board, moves their contents and gathers the rows and
// columns that are then complete. SetConveyor has to come first: it empties both lists and the
// width before looking for a board, so a failed call leaves no lanes of an earlier belt behind.
void LinearConveyorBelt::SetConveyor(const Orvane::ConveyorLocation& at) {
    m_blockList1.clear();
    m_blockList2.clear();
    m_conveyorWidth = 0;
    Orvane::GamePlay* gp = Orvane::GamePlay::InstanceIfExists();
    if (!gp) return;
    const auto lanes = Orvane::ConveyorLayout::LinearLanes(at, gp->BoardSize());
    if (lanes.empty()) return;
    m_conveyorWidth = static_cast<int>(lanes.size());
    m_blockList1 = Orvane::BeltCells::Build(*gp, lanes[0]);
    if (lanes.size() > 1) m_blockList2 = Orvane::BeltCells::Build(*gp, lanes[1]);
}

// Both lanes move the same way; diamonds ride along.
void LinearConveyorBelt::MoveConveyorBelt() {
    Orvane::BeltCells::Move(m_blockList1, true);
    // The width is the lane count, so a one-lane belt leaves its empty second list alone.
    if (m_conveyorWidth == 2) Orvane::BeltCells::Move(m_blockList2, true);
}

void LinearConveyorBelt::CheckRowOrColoumClear(std::vector<int>& rows, std::vector<int>& columns) const {
    const Orvane::GamePlay* gp = Orvane::GamePlay::InstanceIfExists();
    if (!gp) return;
    Orvane::BeltCells::CollectCompletedLines(*gp, Orvane::BeltCells::Cells(m_blockList1), rows, columns);
    Orvane::BeltCells::CollectCompletedLines(*gp, Orvane::BeltCells::Cells(m_blockList2), rows, columns);
}
