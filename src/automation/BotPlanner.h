// The built-in player's brain: picks the next placement for the tray pieces on a board mask.
#pragma once

#include "game/BoardMask.h"

#include <optional>
#include <vector>

namespace Orvane::Automation {

struct BotPiece {
    int slot = 0;
    ShapeMask mask;  // as the piece lies in the tray
    // Where the mode lets a tap turn pieces: the masks after one, two and three taps (empty
    // otherwise).
    std::vector<ShapeMask> turned{};
};

// A move as the script speaks it: tap the piece `turns` times, then drag it so that its first
// block goes over (row, col).
struct BotMove {
    int slot = 0;
    int row = 0;
    int col = 0;
    int turns = 0;
};

// Searches the orders of the tray pieces and their reachable turns (a pruned look-ahead over all
// three) for the line clears it can make while keeping the board open, and returns the first
// move of the best plan.
std::optional<BotMove> PlanNextMove(const BoardMask& board, const std::vector<BotPiece>& pieces);

// Places a piece on a mask and clears the completed rows and columns; returns the lines cleared.
int PlaceAndClear(BoardMask& board, const ShapeMask& shape, int topRow, int leftColumn);

}  // namespace Orvane::Automation
