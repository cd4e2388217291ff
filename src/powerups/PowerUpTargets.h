// What the dragged power-ups (bomb, glove) aim at: the filled cells under a square box, the
// lines they keep lit (most recent last, oldest dropped first), and the hit they deal.
#pragma once

#include "platform/Math.h"

#include <vector>

namespace Orvane {
class Block;
class GamePlay;
}  // namespace Orvane

namespace PowerUpTargets {

// Distance between neighbouring cell centres in world units (0 without a board of 2 cells).
float CellPitch(const Orvane::GamePlay& board);

// Filled cells (placed blocks and contents; no diamond) whose square overlaps the box of side
// `side` centred on `centre`, in row-major order.
std::vector<Orvane::Block*> FilledCellsUnderBox(const Orvane::GamePlay& board,
                                                engine::Vector2 centre, float side);

// Appends `line` unless listed, then drops the oldest lines beyond `cap`; returns the dropped.
std::vector<int> Touch(std::vector<int>& lines, int line, int cap);

// The power-up overlay of every cell of the line, on or off (the cell's own look stays).
void SetRowLit(const Orvane::GamePlay& board, int row, bool lit);
void SetColumnLit(const Orvane::GamePlay& board, int column, bool lit);

// Clears the line as a power-up hit: every cell is flagged (contents that ignore power-ups, such
// as a closed shell, know it), the line clears through the board's own sequence, and in a level
// with blocker sticks the walls across it break (vertical walls for a row, horizontal for a
// column).
void HitRow(Orvane::GamePlay& board, int row);
void HitColumn(Orvane::GamePlay& board, int column);

}  // namespace PowerUpTargets
