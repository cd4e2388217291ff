// One blocker-stick segment: a thin wall on the border between two cells. A piece cannot take a
// cell the wall touches, ordinary line clears leave it standing, and only magnets, the bomb
// power-up and the boxing glove break it.
#pragma once

#include "platform/Component.h"
#include "platform/Object.h"

namespace Orvane {
class Block;
}

class BlockerStick : public engine::Behaviour {
public:
    int coloumId = -1;  // horizontal segments: the column it lies over
    int rowId = -1;     // vertical segments: the row it lies along
    engine::Ref<Orvane::Block> stickBlock;  // horizontal segments: the cell below the wall

    // The cell left of a vertical wall, or below a horizontal one.
    int cellRow = 0;
    int cellColumn = 0;
    bool vertical = false;
};
