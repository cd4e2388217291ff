// A linear belt: one or two whole rows or columns moving one cell after every piece, the last
// cell's content wrapping to the first.
#pragma once

#include "data/Level.h"
#include "level/BeltCells.h"
#include "platform/Component.h"

#include <vector>

class LinearConveyorBelt : public engine::Behaviour {
public:
    Orvane::BeltCells::Lane m_blockList1, m_blockList2;  // each lane in travel order
    int m_conveyorWidth = 0;

    // Lays the lanes on the board; a width other than 1 or 2 builds nothing.
    void SetConveyor(const Orvane::ConveyorLocation& at);
    void MoveConveyorBelt();
    void CheckRowOrColoumClear(std::vector<int>& rows, std::vector<int>& columns) const;
};
