// A piece fits where every shown block lies over an empty cell, at the board's own pitch.
#include "tutorial/BlockShapePlacementChecker.h"

#include "platform/GameObject.h"
#include "tutorial/Block.h"
#include "tutorial/BlockShape.h"
#include "tutorial/GamePlay.h"

#include <cmath>

namespace Orvane::Tutorial {

bool BlockShapePlacementChecker::CheckShapeCanbePlaced(const GamePlay& gp, const BlockShape& shape) {
    if (shape.activeBlocks.empty()) return false;
    // Blocks as (row, column) offsets from the first one, in the piece's cell pitch.
    const engine::Vector2 first = shape.activeBlocks.front()->transform()->position();
    const Block* a = gp.GetBlock(0, 0);
    const Block* b = gp.GetBlock(0, 1);
    if (!a || !b) return false;
    const float pitch = (engine::Vector2(b->transform()->position()) - engine::Vector2(a->transform()->position())).magnitude();
    const float scale = shape.transform()->localScale().x > 0 ? shape.transform()->localScale().x : 1;
    if (pitch <= 0) return false;
    std::vector<std::pair<int, int>> offsets;
    for (const engine::Image* block : shape.activeBlocks) {
        const engine::Vector2 d = engine::Vector2(block->transform()->position()) - first;
        offsets.emplace_back(static_cast<int>(std::lround(-d.y / (pitch * scale))),
                             static_cast<int>(std::lround(d.x / (pitch * scale))));
    }
    for (int r = 0; r < gp.BoardSize(); ++r)
        for (int c = 0; c < gp.BoardSize(); ++c) {
            bool fits = true;
            for (auto [dr, dc] : offsets) {
                const Block* cell = gp.GetBlock(r + dr, c + dc);
                if (!cell || !cell->IsEmpty()) {
                    fits = false;
                    break;
                }
            }
            if (fits) return true;
        }
    return false;
}

}  // namespace Orvane::Tutorial
