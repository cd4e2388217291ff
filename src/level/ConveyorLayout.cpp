// Belt cells from the level record, and the shift on masks.
#include "level/ConveyorLayout.h"

#include <cstdint>

namespace Orvane {

std::string ConveyorArrowTag(ConveyorType type) {
    switch (type) {
        case ConveyorType::Right: return "ConveyorRight";
        case ConveyorType::Left: return "ConveyorLeft";
        case ConveyorType::Up: return "ConveyorUp";
        case ConveyorType::Down: return "ConveyorDown";
    }
    // Reached only by a value outside the four directions, which gives an empty tag.
    return {};
}

// Walks the rim clockwise from the top left corner. Each side stops one cell short, since the next
// side begins with that corner; a corner listed twice would hold content back for a step. Length 3
// and height 2 at (0, 0) give (0,0), (0,1), (0,2), (1,2), (1,1), (1,0): six cells, with the last
// next to the first.
std::optional<ConveyorLane> ConveyorLayout::CircularLoop(const CircularConveyor& loop, int n) {
    // In the record x is the row and y the column; a fraction is cut off.
    const int r = static_cast<int>(loop.startPosition.x);
    const int c = static_cast<int>(loop.startPosition.y);
    const int L = loop.length, H = loop.height;
    if (L < 2 || H < 2 || r < 0 || c < 0 || r + H > n || c + L > n) return std::nullopt;
    ConveyorLane lane;
    auto add = [&lane](int row, int column, ConveyorType arrow) {
        lane.cells.push_back({row, column});
        lane.arrows.push_back(arrow);
    };
    for (int col = c; col <= c + L - 2; ++col) add(r, col, ConveyorType::Right);
    for (int row = r; row <= r + H - 2; ++row) add(row, c + L - 1, ConveyorType::Down);
    for (int col = c + L - 1; col >= c + 1; --col) add(r + H - 1, col, ConveyorType::Left);
    for (int row = r + H - 1; row >= r + 1; --row) add(row, c, ConveyorType::Up);
    return lane;
}

std::vector<ConveyorLane> ConveyorLayout::LinearLanes(const ConveyorLocation& at, int n) {
    std::vector<ConveyorLane> out;
    if (at.conveyorWidth != 1 && at.conveyorWidth != 2) return out;
    if (at.PositionOnGrid < 0 || at.PositionOnGrid + at.conveyorWidth > n) return out;
    const ConveyorType arrow = at.onRow ? (at.reverse ? ConveyorType::Left : ConveyorType::Right)
                                        : (at.reverse ? ConveyorType::Up : ConveyorType::Down);
    for (int k = 0; k < at.conveyorWidth; ++k) {
        const int line = at.PositionOnGrid + k;
        ConveyorLane lane;
        lane.carriesDiamonds = true;
        for (int i = 0; i < n; ++i) {
            // Reversing turns the order of the cells around, because Shift carries content from
            // cell i to cell i + 1 whatever the arrow says. On a board of 8 a reversed row runs
            // from column 7 to column 0, and what leaves column 0 comes back in at 7.
            const int along = at.reverse ? n - 1 - i : i;
            lane.cells.push_back(at.onRow ? BoardCell{line, along} : BoardCell{along, line});
            lane.arrows.push_back(arrow);
        }
        out.push_back(std::move(lane));
    }
    return out;
}

std::optional<SingleConveyor> ConveyorLayout::Single(const BlockConveyors& one, int n) {
    const int r = static_cast<int>(one.position.x);
    const int c = static_cast<int>(one.position.y);
    // A board of one cell is refused as well: the turn back at the far edge would give a target of
    // -1.
    if (r < 0 || c < 0 || r >= n || c >= n || n < 2) return std::nullopt;
    SingleConveyor s{{r, c}, {r, c}, one.conveyorType};
    switch (one.conveyorType) {
        // At the far edge a Right or Down conveyor pushes back the way it came.
        case ConveyorType::Right: s.target.column = c + 1 < n ? c + 1 : c - 1; break;
        case ConveyorType::Down: s.target.row = r + 1 < n ? r + 1 : r - 1; break;
        case ConveyorType::Left:
            if (c == 0) return std::nullopt;
            s.target.column = c - 1;
            break;
        case ConveyorType::Up:
            if (r == 0) return std::nullopt;
            s.target.row = r - 1;
            break;
        default: return std::nullopt;
    }
    return s;
}

ConveyorLayout ConveyorLayout::Of(const ConveyorBelts& belts, int n) {
    ConveyorLayout layout;
    if (!belts.enabled) return layout;
    if (belts.CircularConveyor.enabled)
        if (auto loop = CircularLoop(belts.CircularConveyor, n)) layout.lanes.push_back(std::move(*loop));
    if (belts.LinearConveyor.enabled)
        for (const ConveyorLocation& at : belts.LinearConveyor.Locations)
            for (ConveyorLane& lane : LinearLanes(at, n)) layout.lanes.push_back(std::move(lane));
    if (belts.SingleBlockConveyor.enabled)
        for (const BlockConveyors& one : belts.SingleBlockConveyor.blockConveyors)
            if (auto s = Single(one, n)) layout.singles.push_back(*s);
    return layout;
}

void ConveyorLayout::Shift(BoardMask& filled) const {
    for (const ConveyorLane& lane : lanes) {
        const std::size_t n = lane.cells.size();
        if (n < 2) continue;
        // The last cell's bit is saved because the loop overwrites it first. Going from the end to
        // the front, each cell reads the one before it while that one is still unchanged: 1, 0, 1
        // becomes 1, 1, 0.
        const bool last = filled.Has(lane.cells[n - 1]);
        for (std::size_t i = n - 1; i > 0; --i) filled.Set(lane.cells[i], filled.Has(lane.cells[i - 1]));
        filled.Set(lane.cells[0], last);
    }
    if (singles.empty()) return;
    // At most 32 single conveyors take part in the second pass; a level has a handful.
    std::uint32_t moved = 0;
    for (int pass = 0; pass < 2; ++pass)
        for (std::size_t k = 0; k < singles.size(); ++k) {
            const std::uint32_t bit = k < 32 ? 1u << k : 0u;
            // Without this mark a conveyor whose cell was filled again by another one could push
            // twice in a single shift.
            if (moved & bit) continue;
            const SingleConveyor& s = singles[k];
            // Take two filled conveyors in a row, the first pushing into the second and the second
            // into a free cell. In the first pass the first is blocked and the second pushes; in
            // the second pass the first follows into the freed cell.
            if (!filled.Has(s.cell) || filled.Has(s.target)) continue;
            filled.Set(s.cell, false);
            filled.Set(s.target, true);
            moved |= bit;
        }
}

int ConveyorLayout::ShiftAndClear(BoardMask& b, const StillLines& still) const {
    Shift(b);
    std::uint32_t rows = 0, columns = 0;
    const auto look = [&](BoardCell c) {
        // A line through an empty cell cannot be full, so only filled belt cells put lines
        // forward.
        if (!b.Has(c)) return;
        // Lines are gathered as bits, so one that runs through many belt cells is still listed
        // once. Cell (2, 5) sets bit 2 of the rows, value 4, and bit 5 of the columns, value 32.
        rows |= 1u << c.row;
        columns |= 1u << c.column;
    };
    for (const ConveyorLane& lane : lanes)
        for (BoardCell c : lane.cells) look(c);
    for (const SingleConveyor& s : singles) {
        look(s.cell);
        look(s.target);
    }
    rows &= ~still.rows;
    columns &= ~still.columns;
    if (rows == 0 && columns == 0) return 0;
    // The two masks only name candidates; nothing above has tested whether these lines are full.
    return ClearFullLines(b, rows, columns, still.refilledColumns);
}

}  // namespace Orvane
