// The magnets' line test and clear.
#include "level/Magnet.h"

#include "game/Block.h"
#include "game/GamePlay.h"
#include "game/GamePlayUI.h"
#include "level/BlockerStickSpwaner.h"
#include "platform/GameObject.h"
#include "platform/LineEffect.h"
#include "platform/Scene.h"
#include "platform/Transform.h"

#include <cstdint>
#include <vector>

using Orvane::Block;
using Orvane::GamePlay;
using Orvane::SpriteType;

namespace {

// Clears rows and columns through the magnets standing in them. CheckForRowOrColoumClear is the
// way in: it notes whether the level uses blocker sticks, tests both lines through CanLineClear,
// raises the flag kept on GamePlay, and then has each passing line draw its lightning, clear and
// break its stick. Without a GamePlay none of this happens.
bool IsMagnet(const Block* b) {
    return b && (b->spriteType == SpriteType::Magnet || b->spriteType == SpriteType::MagnetWithBubble);
}

// A null cell counts as no magnet, through the test in IsMagnet.
int CountMagnets(const std::vector<Block*>& line) {
    int n = 0;
    for (const Block* b : line) n += IsMagnet(b) ? 1 : 0;
    return n;
}

}  // namespace

int Magnet::MagnetsInRow(const GamePlay& gp, int rowId) { return CountMagnets(gp.GetEntireRow(rowId)); }

int Magnet::MagnetsInColumn(const GamePlay& gp, int columnId) {
    return CountMagnets(gp.GetEntirColumn(columnId));
}

bool Magnet::isRowCompletedByPlacingMagnet() const {
    const GamePlay* gp = GamePlay::InstanceIfExists();
    return gp && gp->isRowCompletedByPlacingMagnet;
}

void Magnet::SetIsRowCompletedByPlacingMagnet(bool status) {
    if (GamePlay* gp = GamePlay::InstanceIfExists()) gp->isRowCompletedByPlacingMagnet = status;
}

bool Magnet::CanRowClear(int rowID) { return CanLineClear(true, rowID); }

bool Magnet::CanColoumClear(int coloumID) { return CanLineClear(false, coloumID); }

// More than a test: for a full line with two or more magnets it also draws the bolt and breaks the
// stick, so a second call repeats both. An id off the board gives false before a line is fetched.
bool Magnet::CanLineClear(bool row, int id) {
    GamePlay* gp = GamePlay::InstanceIfExists();
    if (!gp || id < 0 || id >= gp->BoardSize()) return false;
    const auto& line = row ? gp->GetEntireRow(id) : gp->GetEntirColumn(id);
    const int magnets = CountMagnets(line);
    const bool completed = row ? gp->IsRowCompleted(id) : gp->IsColumnCompleted(id);
    // Three magnets in an unfinished line pass as two do; a single one does not.
    if (!completed) return magnets >= 2;
    // A full line goes with the ordinary clear; its magnets still show they pulled it.
    if (magnets > 1) {
        if (!line.empty()) InstantiateLightning(line.front(), line.back());
        if (isBlockerStickEnabled) BreakStick(row, id);
    }
    // False keeps the caller from raising the magnet flag or clearing the full line itself.
    return false;
}

void Magnet::BreakStick(bool row, int id) {
    BlockerStickSpwaner* sticks = BlockerStickSpwaner::InstanceIfExists();
    if (!sticks) return;
    // A row's wall segments stand upright; a column's lie flat.
    if (row)
        sticks->DestroyVerticalBlockerStick(id);
    else
        sticks->DestroyHorizontalBlockerStick(id);
}

void Magnet::CheckForRowOrColoumClear(int rowId, int coloumId) {
    GamePlay* gp = GamePlay::InstanceIfExists();
    if (!gp) return;
    const Orvane::GamePlayUI* ui = Orvane::GamePlayUI::InstanceIfExists();
    // Must be set before the two tests, since CanLineClear already reads it for full lines. With
    // no UI the level counts as having no sticks.
    isBlockerStickEnabled = ui && ui->currentLevel.BlockerStick.enabled;
    // Both lines are tested before either is cleared, because the magnet at the crossing counts
    // for both. With magnets at (4,1), (4,6) and (2,6), a check at (4,6) finds two in row 4 and
    // two in column 6; clearing the row first could take the shared one from the column.
    const bool rowClears = CanRowClear(rowId);
    const bool columnClears = CanColoumClear(coloumId);
    if (rowClears && columnClears) {
        // Raised before the clear starts, so that the clear can read it.
        SetIsRowCompletedByPlacingMagnet(true);
        PlayRowBreakingEffectByMagnet(rowId);
        PlayColoumBreakingEffectByMagnet(coloumId);
    } else if (rowClears) {
        SetIsRowCompletedByPlacingMagnet(true);
        PlayRowBreakingEffectByMagnet(rowId);
    } else if (columnClears) {
        SetIsRowCompletedByPlacingMagnet(true);
        PlayColoumBreakingEffectByMagnet(coloumId);
    }
}

void Magnet::PlayRowBreakingEffectByMagnet(int rowId) {
    GamePlay* gp = GamePlay::InstanceIfExists();
    if (!gp) return;
    const auto& row = gp->GetEntireRow(rowId);
    if (!row.empty()) InstantiateLightning(row.front(), row.back());
    gp->ClearRow(rowId);
    if (isBlockerStickEnabled) BreakStick(true, rowId);
}

void Magnet::PlayColoumBreakingEffectByMagnet(int coloumId) {
    GamePlay* gp = GamePlay::InstanceIfExists();
    if (!gp) return;
    const auto& column = gp->GetEntirColumn(coloumId);
    if (!column.empty()) InstantiateLightning(column.front(), column.back());
    gp->ClearColoum(coloumId);
    if (isBlockerStickEnabled) BreakStick(false, coloumId);
}

void Magnet::InstantiateLightning(Block* start, Block* end) {
    // A missing template or end cell only drops the bolt; the line clear does not depend on it.
    if (!start || !end || !scene().HasTemplate(lightningBoltPrefab)) return;
    GamePlay* gp = GamePlay::InstanceIfExists();
    engine::Transform* parent = gp && gp->instantiatedGameObjectsParent ? gp->instantiatedGameObjectsParent
                                                                         : start->transform()->parent();
    engine::GameObject* go = scene().Instantiate(lightningBoltPrefab, parent);
    if (!go) return;
    go->transform()->set_position(start->transform()->position());
    if (auto* bolt = go->GetComponent<engine::LineEffect>()) {
        bolt->start = start->transform();
        bolt->end = end->transform();
        // The seed comes from the end cells, so the same line gets the same seed each time: ends
        // (4,0) and (4,7) give 3 + 48 + 7 = 58.
        bolt->seed = static_cast<std::uint32_t>(3 + start->RowId * 12 + end->ColumnId);
    }
    // Activated only after the ends and seed are in place, so the bolt does not start without
    // them.
    go->SetActive(true);
    scene().Destroy(go, kLightningLifetime);
}
