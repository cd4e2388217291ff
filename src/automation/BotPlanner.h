// The built-in player's brain: picks the next placement for the tray pieces on a board mask.
#pragma once

#include "game/BoardMask.h"
#include "level/ConveyorLayout.h"

#include <array>
#include <cstdint>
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
    // Its colour, 1-6 for "b1"-"b6" (0: none): the lines it completes break in that colour.
    std::uint8_t colour = 0;
    // What each cell of the lines it completes is worth to the goals (colour goals count them).
    float clearedCellWorth = 0;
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
// going off) or an item a goal still needs; an item only a piece of one colour opens (a gift box)
// is worth it only to lines that colour completes.
struct CellBonus {
    std::array<std::array<float, 12>, 12> value{};
    std::array<std::array<std::uint8_t, 12>, 12> colour{};  // 0: any piece
    // The worth of each row and column: plans that fill these lines are on their way to it.
    std::array<float, 12> rowWorth{}, columnWorth{};
    bool any = false;
    void Set(int row, int col, float v, std::uint8_t onlyColour = 0) {
        const auto r = static_cast<std::size_t>(row);
        const auto c = static_cast<std::size_t>(col);
        rowWorth[r] += v - value[r][c];
        columnWorth[c] += v - value[r][c];
        value[r][c] = v;
        colour[r][c] = onlyColour;
        any = any || v != 0;
    }
};

// Searches the orders of the tray pieces and their reachable turns (a pruned look-ahead over all
// three) for the line clears it can make while keeping the board open, and returns the first
// move of the best plan. `bonus` adds the worth of the cells a plan clears.
// `sticks`: the cells blocker sticks take from pieces that avoid them (they never clear).
// `belts`: the level's conveyor belts, which move the board after every placed piece (and clear
// the lines that move completes) before the next piece is placed.
// `still`: the lines the board's fixed cells keep from completing (the board marks them taken).
std::optional<BotMove> PlanNextMove(const BoardMask& board, const std::vector<BotPiece>& pieces,
                                    const CellBonus* bonus = nullptr,
                                    const BoardMask* sticks = nullptr,
                                    const ConveyorLayout* belts = nullptr,
                                    const StillLines* still = nullptr);

// Places a piece on a mask and clears the completed rows and columns; returns the lines cleared.
int PlaceAndClear(BoardMask& board, const ShapeMask& shape, int topRow, int leftColumn);
// The same where fixed cells stand: their lines stay, a machine's cell stays through its
// column's clear, and after any clear the machines' columns are full again.
int PlaceAndClear(BoardMask& board, const ShapeMask& shape, int topRow, int leftColumn,
                  const StillLines& still);

}  // namespace Orvane::Automation
