// The wall segments a level's `Stick` record lays on an n x n board. The board, the placement
// checks and the level loader all read a record through this one function.
#pragma once

#include "data/Level.h"

#include <vector>

namespace Orvane {

struct StickSegment {
    int row = 0;     // vertical: the wall's row; horizontal: the row below the wall
    int column = 0;  // vertical: the column left of the wall; horizontal: the wall's column
    bool vertical = false;
    bool operator==(const StickSegment&) const = default;
};

// Vertical runs go down from the start, horizontal runs go right; a run stops at the board's
// last row or column. Walls that would lie on the outer border are left out (the loader refuses
// them).
std::vector<StickSegment> StickSegments(const Stick& stick, int n);

}  // namespace Orvane
