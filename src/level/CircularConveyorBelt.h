// A circular belt: a rectangular loop of cells turning clockwise one cell after every piece.
#pragma once

#include "data/Level.h"
#include "level/BeltCells.h"
#include "platform/Component.h"

#include <vector>

class CircularConveyorBelt : public engine::Behaviour {
public:
    Orvane::BeltCells::Lane m_blockList;  // the loop in travel order

    // Lays the loop on the board (arrows and movers); nothing when it does not fit.
    void SetConveyor(const Orvane::CircularConveyor& loop);
    void MoveConveyor();
    // Rows and columns through its filled cells that are complete.
    void CheckForRowOrColoumClear(std::vector<int>& rows, std::vector<int>& columns) const;
};
