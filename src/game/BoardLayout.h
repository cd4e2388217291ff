// Geometry of the N x N board: cell pitch, board width and the centre of every cell.
#pragma once

#include "platform/Math.h"

namespace Orvane {

// Cells are centred on the board root; row 0 is the top row, column 0 the left column.
struct BoardLayout {
    int size = 0;          // N
    float blockSize = 0;   // bs: side of a cell
    float blockSpace = 0;  // sp: gap between neighbouring cells

    // W = N x bs + (N - 1) x sp.
    constexpr float Width() const { return Width(size); }
    constexpr float Width(int count) const {
        return count <= 0 ? 0
                          : static_cast<float>(count) * blockSize +
                                static_cast<float>(count - 1) * blockSpace;
    }
    constexpr float Pitch() const { return blockSize + blockSpace; }
    // -(W / 2 - bs / 2) for `count` cells: the centre of the leftmost one.
    constexpr float StartX(int count) const { return -(Width(count) / 2 - blockSize / 2); }
    // +(W / 2 - bs / 2): the centre of the top one.
    constexpr float StartY(int count) const { return Width(count) / 2 - blockSize / 2; }
    constexpr engine::Vector2 CellPosition(int row, int column) const {
        return {StartX(size) + static_cast<float>(column) * Pitch(),
                StartY(size) - static_cast<float>(row) * Pitch()};
    }
};

}  // namespace Orvane
