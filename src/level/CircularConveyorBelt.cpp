// The loop's cells and its turn.
#include "level/CircularConveyorBelt.h"

#include "game/GamePlay.h"
#include "level/ConveyorLayout.h"

// Keeps one loop of board cells in travel order and hands it to the shared BeltCells helpers to be
// built, turned and searched for complete lines. SetConveyor has to come first: without a board,
// or with a loop that does not fit, the list stays empty.
void CircularConveyorBelt::SetConveyor(const Orvane::CircularConveyor& loop) {
    m_blockList.clear();
    Orvane::GamePlay* gp = Orvane::GamePlay::InstanceIfExists();
    if (!gp) return;
    if (auto lane = Orvane::ConveyorLayout::CircularLoop(loop, gp->BoardSize()))
        m_blockList = Orvane::BeltCells::Build(*gp, *lane);
}

// A diamond resting on the loop stays where it is.
void CircularConveyorBelt::MoveConveyor() { Orvane::BeltCells::Move(m_blockList, false); }

void CircularConveyorBelt::CheckForRowOrColoumClear(std::vector<int>& rows,
                                                    std::vector<int>& columns) const {
    if (const Orvane::GamePlay* gp = Orvane::GamePlay::InstanceIfExists())
        Orvane::BeltCells::CollectCompletedLines(*gp, Orvane::BeltCells::Cells(m_blockList), rows, columns,
                                                 true);
}
