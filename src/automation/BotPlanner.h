// The built-in player's brain: picks the next placement for the tray pieces on a board mask.
#pragma once

#include "game/BoardMask.h"

#include <optional>
#include <vector>

namespace Orvane::Automation {

struct BotPiece {
    int slot = 0;
    ShapeMask mask;  // as the piece lies in the tray (the bot does not rotate)
};

// A move as the script speaks it: the piece's first block goes over (row, col).
struct BotMove {
    int slot = 0;
    int row = 0;
    int col = 0;
};

// Searches the orders of the tray pieces (a pruned look-ahead over all three) for the line
// clears it can make while keeping the board open, and returns the first move of the best plan.
std::optional<BotMove> PlanNextMove(const BoardMask& board, const std::vector<BotPiece>& pieces);

// Places a piece on a mask and clears the completed rows and columns; returns the lines cleared.
int PlaceAndClear(BoardMask& board, const ShapeMask& shape, int topRow, int leftColumn);

}  // namespace Orvane::Automation
