// A single-cell conveyor: after every piece it pushes its cell's content to one neighbour, when
// that neighbour is free.
#pragma once

#include "data/Enums.h"
#include "data/Level.h"
#include "platform/Object.h"

#include <string>
#include <vector>

namespace Orvane {
class Block;
}

class ConveyorMoverBlock;

class BlockConveyor {
public:
    engine::Ref<Orvane::Block> conveyorBlock;
    engine::Ref<Orvane::Block> m_nextBlock;
    Orvane::ConveyorType m_conveyorType = Orvane::ConveyorType::Right;
    int m_rowId = 0;
    int m_columId = 0;
    bool hasMoved = false;
    engine::Ref<ConveyorMoverBlock> mover;  // its cell's

    // False when the conveyor has no cell to push to (it is then left out).
    bool SetBlockConveyor(const Orvane::BlockConveyors& record);
    bool CanMove() const;
    void MoveBlock();
    void SetHasMoved(bool moved) { hasMoved = moved; }
    std::string GetSpriteTag() const;
    // Its own cell and the one it pushes to: a push may complete a line through either.
    void CheckForRowOrColumClear(std::vector<int>& rows, std::vector<int>& columns) const;
};
