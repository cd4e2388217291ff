// Piece templates as shape masks: the authored record "BlockShapeTemplates".
#pragma once

#include "data/Enums.h"

#include <string>
#include <vector>

namespace Orvane {

// One piece template: a rowSize x columnSize grid laid out row by row, top row first; the
// mask marks the blocks that belong to the shape ('X') and the hidden ones ('.').
struct BlockShapeTemplate {
    std::string name;  // identifies the piece kind in catalogues and saved games
    BlockShapeType blockShapeType = BlockShapeType::SingleBlock;
    std::vector<std::string> shape;
    bool canPlaceOnBlockerStick = false;
    std::string spriteTag;  // authored colour; a restored piece keeps it

    int rowSize() const { return static_cast<int>(shape.size()); }
    int columnSize() const { return shape.empty() ? 0 : static_cast<int>(shape.front().size()); }
    bool IsBlock(int row, int column) const {
        return row >= 0 && row < rowSize() && column >= 0 && column < columnSize() &&
               shape[static_cast<std::size_t>(row)][static_cast<std::size_t>(column)] == 'X';
    }
    int BlockCount() const {
        int n = 0;
        for (const auto& line : shape)
            for (char ch : line) n += ch == 'X' ? 1 : 0;
        return n;
    }
};

struct BlockShapeTemplates {
    std::vector<BlockShapeTemplate> templates;

    const BlockShapeTemplate* Find(const std::string& name) const {
        for (const auto& t : templates)
            if (t.name == name) return &t;
        return nullptr;
    }
};

}  // namespace Orvane
