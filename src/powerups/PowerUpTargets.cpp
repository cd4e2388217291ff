// The dragged power-ups' box test and line hits, on the board's own clearing path.
#include "powerups/PowerUpTargets.h"

#include "data/Enums.h"
#include "game/Block.h"
#include "game/GamePlay.h"
#include "game/GamePlayUI.h"
#include "level/BlockerStickSpwaner.h"
#include "platform/Image.h"
#include "platform/Transform.h"

#include <algorithm>
#include <cmath>

namespace PowerUpTargets {

using Orvane::Block;
using Orvane::GamePlay;

float CellPitch(const GamePlay& board) {
    if (board.BoardSize() < 2) return 0;
    const Block* a = board.GetBlock(0, 0);
    const Block* b = board.GetBlock(0, 1);
    if (!a || !b) return 0;
    const engine::Vector2 pa = a->transform()->position();
    const engine::Vector2 pb = b->transform()->position();
    return (pb - pa).magnitude();
}

std::vector<Block*> FilledCellsUnderBox(const GamePlay& board, engine::Vector2 centre,
                                        float side) {
    std::vector<Block*> hits;
    const float pitch = CellPitch(board);
    if (pitch <= 0) return hits;
    // A cell's square and the box overlap when their centres are nearer than half their sides.
    const float reach = (pitch + side) / 2;
    for (const auto& row : board.allRows)
        for (Block* cell : row) {
            if (!cell || !cell->isFilled || cell->hasDiamond) continue;
            const engine::Vector2 p = cell->transform()->position();
            if (std::abs(p.x - centre.x) < reach && std::abs(p.y - centre.y) < reach)
                hits.push_back(cell);
        }
    return hits;
}

std::vector<int> Touch(std::vector<int>& lines, int line, int cap) {
    std::vector<int> dropped;
    if (std::find(lines.begin(), lines.end(), line) != lines.end()) return dropped;
    lines.push_back(line);
    while (static_cast<int>(lines.size()) > std::max(0, cap)) {
        dropped.push_back(lines.front());
        lines.erase(lines.begin());
    }
    return dropped;
}

namespace {
void SetLit(const std::vector<Block*>& line, bool lit) {
    for (Block* cell : line) {
        if (!cell) continue;
        if (lit)
            cell->Highlight();
        else if (cell->highlightLayer)
            cell->highlightLayer->set_enabled(false);
    }
}

bool SticksBreak(const GamePlay& board) {
    const auto* ui = Orvane::GamePlayUI::InstanceIfExists();
    return ui && ui->currentGameMode == Orvane::GameMode::Level && board.blockerStickEnabled;
}

void MarkHit(const std::vector<Block*>& line) {
    for (Block* cell : line)
        if (cell) cell->isHitByBoxingGlove = true;
}
}  // namespace

void SetRowLit(const GamePlay& board, int row, bool lit) { SetLit(board.GetEntireRow(row), lit); }

void SetColumnLit(const GamePlay& board, int column, bool lit) {
    SetLit(board.GetEntirColumn(column), lit);
}

void HitRow(GamePlay& board, int row) {
    MarkHit(board.GetEntireRow(row));
    board.ClearRow(row);
    if (SticksBreak(board))
        if (auto* sticks = BlockerStickSpwaner::InstanceIfExists())
            sticks->DestroyVerticalBlockerStick(row);
}

void HitColumn(GamePlay& board, int column) {
    MarkHit(board.GetEntirColumn(column));
    board.ClearColoum(column);
    if (SticksBreak(board))
        if (auto* sticks = BlockerStickSpwaner::InstanceIfExists())
            sticks->DestroyHorizontalBlockerStick(column);
}

}  // namespace PowerUpTargets
