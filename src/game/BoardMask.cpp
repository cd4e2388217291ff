// Bit masks of the board and of pieces, and the fit tests on them.
#include "game/BoardMask.h"

#include <bit>
#include <cmath>

namespace Orvane {

namespace {

// Column offsets c at which piece row `piece` hits something in board row `board`: bit c is set
// when some block b of the piece meets a set bit c + b of the board row.
inline std::uint32_t BlockedOffsetsOfBoardMask(std::uint32_t board, std::uint32_t piece) {
    std::uint32_t bad = 0;
    while (piece != 0) {
        const int b = std::countr_zero(piece);
        bad |= board >> b;
        piece &= piece - 1;
    }
    return bad;
}

// Offsets c at which the piece fits with its bounding box's top row on board row r.
inline std::uint32_t FreeOffsetsInRow(const BoardMask& board, const ShapeMask& shape, int r) {
    std::uint32_t valid = LowBits(board.side);
    for (int k = 0; k < shape.height && valid != 0; ++k) {
        valid &= ~BlockedOffsetsOfBoardMask(board.rows[static_cast<std::size_t>(r + k)],
                                            shape.rows[static_cast<std::size_t>(k)]);
    }
    return valid;
}

}  // namespace

BoardMask BoardMask::Empty(int n) {
    BoardMask m;
    m.side = n < 0 ? 0 : (n > kMaxSide ? kMaxSide : n);
    const std::uint32_t outside = ~LowBits(m.side);
    for (int r = 0; r < m.side; ++r) m.rows[static_cast<std::size_t>(r)] = outside;
    return m;
}

int BoardMask::FreeCount() const {
    int n = 0;
    for (int r = 0; r < side; ++r)
        n += side - CountBits(rows[static_cast<std::size_t>(r)] & LowBits(side));
    return n;
}

ShapeMask ShapeMask::FromTemplate(const BlockShapeTemplate& t) {
    ShapeMask m;
    m.height = t.rowSize() > kMaxExtent ? kMaxExtent : t.rowSize();
    m.width = t.columnSize() > kMaxExtent ? kMaxExtent : t.columnSize();
    bool first = true;
    for (int i = 0; i < m.height; ++i) {
        for (int j = 0; j < m.width; ++j) {
            if (!t.IsBlock(i, j)) continue;
            m.rows[static_cast<std::size_t>(i)] |= 1u << j;
            ++m.blockCount;
            if (first) {
                m.firstRow = i;
                m.firstColumn = j;
                first = false;
            }
        }
    }
    return m;
}

ShapeMask ShapeMask::Rotated(int quarterTurns) const {
    ShapeMask cur = *this;
    const int turns = ((quarterTurns % 4) + 4) % 4;
    for (int t = 0; t < turns; ++t) {
        // A quarter turn counter-clockwise with y up and rows counted downwards:
        // (i, j) of an h x w box goes to (w - 1 - j, i) of a w x h box.
        ShapeMask next;
        next.height = cur.width;
        next.width = cur.height;
        next.blockCount = cur.blockCount;
        for (int i = 0; i < cur.height; ++i)
            for (int j = 0; j < cur.width; ++j)
                if (cur.Has(i, j))
                    next.rows[static_cast<std::size_t>(cur.width - 1 - j)] |= 1u << i;
        next.firstRow = cur.width - 1 - cur.firstColumn;
        next.firstColumn = cur.firstRow;
        cur = next;
    }
    return cur;
}

int QuarterTurnsOf(float degrees) {
    if (!std::isfinite(degrees)) return 0;
    const long q = std::lround(static_cast<double>(degrees) / 90.0);
    return static_cast<int>(((q % 4) + 4) % 4);
}

ShapeRotations ShapeRotations::Of(const BlockShapeTemplate& t) {
    ShapeRotations r;
    r.turns[0] = ShapeMask::FromTemplate(t);
    for (int k = 1; k < 4; ++k) r.turns[static_cast<std::size_t>(k)] = r.turns[0].Rotated(k);
    return r;
}

bool FitsAt(const BoardMask& board, const ShapeMask& shape, int row, int column) {
    if (shape.blockCount == 0 || row < 0 || column < 0 || row + shape.height > board.side ||
        column + shape.width > board.side)
        return false;
    for (int k = 0; k < shape.height; ++k) {
        if ((board.rows[static_cast<std::size_t>(row + k)] &
             (shape.rows[static_cast<std::size_t>(k)] << column)) != 0)
            return false;
    }
    return true;
}

bool FitsWithFirstBlockAt(const BoardMask& board, const ShapeMask& shape, int row, int column) {
    return FitsAt(board, shape, row - shape.firstRow, column - shape.firstColumn);
}

bool FitsAnywhere(const BoardMask& board, const ShapeMask& shape) {
    if (shape.blockCount == 0) return false;
    for (int r = 0; r + shape.height <= board.side; ++r)
        if (FreeOffsetsInRow(board, shape, r) != 0) return true;
    return false;
}

std::optional<BoardCell> FirstFit(const BoardMask& board, const ShapeMask& shape) {
    if (shape.blockCount == 0) return std::nullopt;
    for (int r = 0; r + shape.height <= board.side; ++r) {
        const std::uint32_t valid = FreeOffsetsInRow(board, shape, r);
        if (valid != 0)
            return BoardCell{r + shape.firstRow, std::countr_zero(valid) + shape.firstColumn};
    }
    return std::nullopt;
}

int ClearFullLines(BoardMask& b, std::uint32_t rows, std::uint32_t columns, std::uint32_t refill) {
    const std::uint32_t inside = LowBits(b.side);
    std::uint32_t fullColumns = inside & columns;
    std::uint32_t fullRows = 0;
    for (int r = 0; r < b.side; ++r) {
        const std::uint32_t row = b.rows[static_cast<std::size_t>(r)] & inside;
        fullColumns &= row;
        if (row == inside && (rows & (1u << r))) fullRows |= 1u << r;
    }
    if (fullRows == 0 && fullColumns == 0) return 0;
    for (int r = 0; r < b.side; ++r) {
        auto& row = b.rows[static_cast<std::size_t>(r)];
        if (fullRows & (1u << r)) row &= ~inside;
        row = (row & ~fullColumns) | refill;
    }
    return CountBits(fullRows) + CountBits(fullColumns);
}

}  // namespace Orvane
