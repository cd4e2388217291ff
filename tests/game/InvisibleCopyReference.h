// The slow reference placement test, done as the design describes it: an invisible copy of the
// piece, scaled by 0.9 about its first block, is laid with that block on every free cell and each
// block position is hit-tested against the cells' boxes. Shared by the tests and the benchmark.
#pragma once

#include "data/BlockShapeTemplate.h"
#include "game/Block.h"
#include "game/BlockShape.h"
#include "game/GamePlay.h"
#include "platform/Colliders.h"
#include "platform/GameObject.h"
#include "platform/Math.h"
#include "platform/Physics2D.h"
#include "platform/Scene.h"

#include <vector>

namespace reference {

struct RefBoard {
    int side = 0;
    float blockSize = 110;
    float blockSpace = 6;
    std::vector<bool> placed;  // row-major; true = a block sits there (hit area off)

    bool Placed(int r, int c) const { return placed[static_cast<std::size_t>(r * side + c)]; }
    float Pitch() const { return blockSize + blockSpace; }
    float StartX() const {
        const float w = side * blockSize + (side - 1) * blockSpace;
        return -(w / 2 - blockSize / 2);
    }
    float StartY() const { return -StartX(); }
    engine::Vector2 CellPosition(int r, int c) const {
        return {StartX() + c * Pitch(), StartY() - r * Pitch()};
    }
    // The free cell whose bs x bs box holds the point, or -1 (a placed cell does not answer).
    int HitFreeCell(engine::Vector2 p) const {
        for (int r = 0; r < side; ++r) {
            for (int c = 0; c < side; ++c) {
                const engine::Vector2 q = CellPosition(r, c);
                const engine::Rect box{q.x - blockSize / 2, q.y - blockSize / 2, blockSize,
                                       blockSize};
                if (box.Contains(p)) return Placed(r, c) ? -1 : r * side + c;
            }
        }
        return -1;
    }
};

// Block local positions of a piece laid out on the board pitch, in child order.
inline std::vector<engine::Vector2> RefBlockPositions(const Orvane::BlockShapeTemplate& t,
                                                      float blockSize, float blockSpace) {
    const float pitch = blockSize + blockSpace;
    const int rows = t.rowSize(), cols = t.columnSize();
    const float wx = cols * blockSize + (cols - 1) * blockSpace;
    const float wy = rows * blockSize + (rows - 1) * blockSpace;
    const float startX = -(wx / 2 - blockSize / 2);
    const float startY = wy / 2 - blockSize / 2;
    std::vector<engine::Vector2> out;
    for (int i = 0; i < rows; ++i)
        for (int j = 0; j < cols; ++j)
            if (t.IsBlock(i, j)) out.push_back({startX + j * pitch, startY - i * pitch});
    return out;
}

// Can the piece, turned by `degrees`, be dropped with its first block on free cell p?
inline bool RefFitsAtCell(const RefBoard& board, const Orvane::BlockShapeTemplate& t, float degrees,
                          int row, int col) {
    const auto blocks = RefBlockPositions(t, board.blockSize, board.blockSpace);
    if (blocks.empty()) return false;
    const engine::Matrix2D copy = engine::Matrix2D::TRS({0, 0}, degrees, {0.9f, 0.9f});
    const engine::Vector2 first = copy.MultiplyPoint(blocks[0]);
    const engine::Vector2 target = board.CellPosition(row, col);
    std::vector<int> met;
    for (const auto& b : blocks) {
        const engine::Vector2 world = copy.MultiplyPoint(b) - first + target;
        const int cell = board.HitFreeCell(world);
        if (cell < 0) return false;
        for (int m : met)
            if (m == cell) return false;
        met.push_back(cell);
    }
    return true;
}

inline bool RefFitsAnywhere(const RefBoard& board, const Orvane::BlockShapeTemplate& t,
                            float degrees) {
    for (int r = 0; r < board.side; ++r)
        for (int c = 0; c < board.side; ++c)
            if (!board.Placed(r, c) && RefFitsAtCell(board, t, degrees, r, c)) return true;
    return false;
}

// With rotation allowed the copy tries 0, 90, 180 and 270 degrees; otherwise its own rotation.
inline bool RefCheckShapeCanbePlaced(const RefBoard& board, const Orvane::BlockShapeTemplate& t,
                                     float pieceDegrees, bool allowRotation) {
    if (!allowRotation) return RefFitsAnywhere(board, t, pieceDegrees);
    for (int r = 0; r < 4; ++r)
        if (RefFitsAnywhere(board, t, r * 90.0f)) return true;
    return false;
}

// The same test on the real scene: an invisible copy of the piece (scale 0.9, turned) is moved
// so its first block lies on each free cell, and every block asks the 2D physics for the cell
// under it. This is the design's algorithm step by step, kept to measure the mask test against.
inline bool LiteralCheckShapeCanbePlaced(engine::Scene& scene, const Orvane::GamePlay& board,
                                         const Orvane::BlockShapeTemplate& t, float pieceDegrees,
                                         bool allowRotation) {
    Orvane::BlockShape* clone = Orvane::BlockShape::Create(scene, t, nullptr);
    clone->PrepareBlockShape();
    engine::Transform* ct = clone->transform();
    ct->set_localPosition({0, 0, 0});
    ct->set_localScale({0.9f, 0.9f, 1});
    for (engine::Image* b : clone->activeBlocks) b->set_enabled(false);
    auto fitsAt = [&](engine::Vector2 p) {
        const engine::Vector2 first = clone->activeBlocks.front()->transform()->position();
        const engine::Vector3 at = ct->position();
        ct->set_position({at.x + p.x - first.x, at.y + p.y - first.y, 0});
        std::vector<const Orvane::Block*> met;
        for (engine::Image* b : clone->activeBlocks) {
            engine::Collider2D* hit =
                engine::Physics2D::OverlapPoint(scene, b->transform()->position());
            const Orvane::Block* cell = hit ? hit->GetComponent<Orvane::Block>() : nullptr;
            if (!cell) return false;
            for (const auto* m : met)
                if (m == cell) return false;
            met.push_back(cell);
        }
        return true;
    };
    auto scan = [&] {
        for (const auto& row : board.allRows)
            for (const Orvane::Block* cell : row)
                if (cell->isAvailable && fitsAt(cell->transform()->position())) return true;
        return false;
    };
    bool found = false;
    if (allowRotation) {
        for (int r = 0; r < 4 && !found; ++r) {
            ct->set_localEulerAngles({0, 0, r * 90.0f});
            found = scan();
        }
    } else {
        ct->set_localEulerAngles({0, 0, pieceDegrees});
        found = scan();
    }
    scene.DestroyImmediate(clone->gameObject());
    return found;
}

}  // namespace reference
