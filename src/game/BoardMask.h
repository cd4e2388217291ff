// Bit masks of the board's occupied cells and of a piece's blocks, for the cheap fit tests.
#pragma once

#include "data/BlockShapeTemplate.h"

#include <array>
#include <bit>
#include <cstdint>
#include <optional>

namespace Orvane {

// Set bits of a word. Without the POPCNT instruction std::popcount becomes a library call per
// word, which the bot's planner makes millions of times a game: the bit-slicing sum inlines.
constexpr int CountBits(std::uint64_t v) {
#if defined(__POPCNT__) || defined(__wasm__)
    return std::popcount(v);
#else
    v = v - ((v >> 1) & 0x5555555555555555u);
    v = (v & 0x3333333333333333u) + ((v >> 2) & 0x3333333333333333u);
    return static_cast<int>((((v + (v >> 4)) & 0x0f0f0f0f0f0f0f0fu) * 0x0101010101010101u) >> 56);
#endif
}
constexpr int CountBits(std::uint32_t v) { return CountBits(static_cast<std::uint64_t>(v)); }

// The n lowest bits set (all 32 from n = 32 on): a board row's cells, a run of rows.
constexpr std::uint32_t LowBits(int n) { return n >= 32 ? 0xffffffffu : ((1u << n) - 1u); }

struct BoardCell {
    int row = 0;
    int column = 0;
    bool operator==(const BoardCell&) const = default;
};

// One word per board row; bit c set = cell (row, c) cannot take a block. Bits from N upwards are
// always set, so a piece reaching past the right edge fails without a separate bound check.
struct BoardMask {
    static constexpr int kMaxSide = 16;

    int side = 0;
    std::array<std::uint32_t, kMaxSide> rows{};

    // All N x N cells free.
    static BoardMask Empty(int n);
    void SetBlocked(int row, int column) { rows[static_cast<std::size_t>(row)] |= 1u << column; }
    bool IsBlocked(int row, int column) const {
        return row < 0 || row >= side || column < 0 || column >= side ||
               ((rows[static_cast<std::size_t>(row)] >> column) & 1u) != 0;
    }
    int FreeCount() const;
    // The bit of a cell on the board (no bound check: the belts and the planner stay inside).
    bool Has(BoardCell c) const { return ((rows[static_cast<std::size_t>(c.row)] >> c.column) & 1u) != 0; }
    void Set(BoardCell c, bool on) {
        std::uint32_t& row = rows[static_cast<std::size_t>(c.row)];
        if (on)
            row |= 1u << c.column;
        else
            row &= ~(1u << c.column);
    }
};

// Lines that never complete after a move, from the cells that take no piece and are never
// filled (a jewel machine, a resting diamond): the rows through them and the columns through
// them, but for a started jewel machine's column, which completes without the machine's cell on
// top; after every clear the machine fills the cells below it again.
struct StillLines {
    std::uint32_t rows = 0;             // bit r: row r never completes
    std::uint32_t columns = 0;          // bit c: column c never completes
    std::uint32_t refilledColumns = 0;  // bit c: a started jewel machine stands on (0, c)
    bool empty() const { return rows == 0 && columns == 0 && refilledColumns == 0; }
    // The lines through a fixed cell; `machine`: it is a started jewel machine's (on the top row).
    void Add(int row, int column, bool machine) {
        if (machine)
            refilledColumns |= 1u << column;
        else
            columns |= 1u << column;
        rows |= 1u << row;
    }
};

// A piece in one rotation: rows[i] bit j = a block at (i, j) of its bounding box, row 0 on top.
// `firstRow`/`firstColumn` locate the piece's first block (the first shown block of the
// template in child order), which the placement tests anchor on a cell.
struct ShapeMask {
    static constexpr int kMaxExtent = 8;

    int height = 0;
    int width = 0;
    std::array<std::uint32_t, kMaxExtent> rows{};
    int firstRow = 0;
    int firstColumn = 0;
    int blockCount = 0;

    // The template as authored (no rotation). A template larger than kMaxExtent is cut.
    static ShapeMask FromTemplate(const BlockShapeTemplate& t);
    // Turned by `quarterTurns` x 90 degrees counter-clockwise (the engine's positive rotation),
    // as the piece appears on screen when its transform holds that rotation.
    ShapeMask Rotated(int quarterTurns) const;
    bool Has(int row, int column) const {
        return row >= 0 && row < height && column >= 0 && column < width &&
               ((rows[static_cast<std::size_t>(row)] >> column) & 1u) != 0;
    }
};

// Nearest quarter-turn count (0..3) of a rotation in degrees; -90 and 270 both give 3.
int QuarterTurnsOf(float degrees);

// The four rotations of one template, computed once.
struct ShapeRotations {
    std::array<ShapeMask, 4> turns;
    static ShapeRotations Of(const BlockShapeTemplate& t);
};

// Does the piece fit with its bounding box's top-left corner on (row, column)?
bool FitsAt(const BoardMask& board, const ShapeMask& shape, int row, int column);
// Does it fit with its first block on (row, column)?
bool FitsWithFirstBlockAt(const BoardMask& board, const ShapeMask& shape, int row, int column);
// Is there any spot where the piece fits?
bool FitsAnywhere(const BoardMask& board, const ShapeMask& shape);
// The first spot in reading order of the first block (top row first, then left to right).
std::optional<BoardCell> FirstFit(const BoardMask& board, const ShapeMask& shape);

// Empties every full row and column at once, as a line clear does; returns how many there were.
// Only the rows and columns whose bits are set may clear (a clear tests the lines a move touched),
// and the columns of `refill` are full again after any clear (machines refill them).
int ClearFullLines(BoardMask& board, std::uint32_t rows = ~0u, std::uint32_t columns = ~0u,
                   std::uint32_t refill = 0);

}  // namespace Orvane
