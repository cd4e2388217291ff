// The built-in player's brain: picks the next placement for the tray pieces on a board mask.
#pragma once

#include "game/BoardMask.h"

#include <array>
#include <optional>
#include <vector>

namespace Orvane::Automation {

struct BotPiece {
    int slot = 0;
    ShapeMask mask;  // as the piece lies in the tray
    // Where the mode lets a tap turn pieces: the masks after one, two and three taps (empty
    // otherwise).
    std::vector<ShapeMask> turned{};
    // The piece may not take cells next to a blocker stick.
    bool avoidsSticks = false;
};

// A move as the script speaks it: tap the piece `turns` times, then drag it so that its first
// block goes over (row, col).
struct BotMove {
    int slot = 0;
    int row = 0;
    int col = 0;
    int turns = 0;
};

// What clearing each cell is worth beyond the line itself: a bomb (more the closer it is to
// going off) or an item a goal still needs.
struct CellBonus {
    std::array<std::array<float, 12>, 12> value{};
    bool any = false;
    void Set(int row, int col, float v) {
        value[static_cast<std::size_t>(row)][static_cast<std::size_t>(col)] = v;
        any = any || v != 0;
    }
};

// Searches the orders of the tray pieces and their reachable turns (a pruned look-ahead over all
// three) for the line clears it can make while keeping the board open, and returns the first
// move of the best plan. `bonus` adds the worth of the cells a plan clears.
// `sticks`: the cells blocker sticks take from pieces that avoid them (they never clear).
std::optional<BotMove> PlanNextMove(const BoardMask& board, const std::vector<BotPiece>& pieces,
                                    const CellBonus* bonus = nullptr,
                                    const BoardMask* sticks = nullptr);

// Places a piece on a mask and clears the completed rows and columns; returns the lines cleared.
int PlaceAndClear(BoardMask& board, const ShapeMask& shape, int topRow, int leftColumn);

}  // namespace Orvane::Automation
