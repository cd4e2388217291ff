// The jewel's countdown and its coloured / uncoloured swap.
#include "level/Jewel.h"

#include "game/Block.h"
#include "game/GamePlay.h"
#include "game/GamePlayUI.h"
#include "platform/GameObject.h"
#include "platform/Text.h"
#include "tween/OVTweenExtentions.h"

#include <algorithm>
#include <string>

using Orvane::Block;
using Orvane::SpriteType;

namespace {

// Runs a jewel's countdown and flips it between coloured and uncoloured. A placement lowers the
// counter and starts Tick, which refreshes the label and, at zero, restarts the count and calls
// ChangeState. The flip is written through the pointer from JewelTypeOf, so a bare jewel and one
// inside a bubble take the same path. m_flag, the cell's type and tag, and the cell's place in the
// board's blockers change together there.
bool IsJewel(SpriteType t) { return t == SpriteType::ColouredJewel || t == SpriteType::UnColouredJewel; }

// The jewel's own type on its cell: the cell's, or a bubble's secondary.
SpriteType* JewelTypeOf(Block& cell) {
    if (IsJewel(cell.spriteType)) return &cell.spriteType;
    // For a Bubble cell with ColouredJewel as secondary, the pointer goes to the secondary type,
    // so a flip leaves the bubble in place.
    if (cell.spriteType == SpriteType::Bubble && IsJewel(cell.secondarySpriteType))
        return &cell.secondarySpriteType;
    return nullptr;
}

}  // namespace

void Jewel::SetParentBlock(Orvane::Block& cell) { block = &cell; }

void Jewel::SetCounter(int remainCounter) {
    LevelItem::SetCounter(remainCounter);
    m_counter = m_remainingCounter = remainCounter;
}

void Jewel::OnEnable() {
    // The picture is chosen from m_flag, so a jewel enabled again keeps the state it had.
    ShowTag(m_flag ? "ColouredJewel" : "UnColouredJewel");
    Orvane::GamePlayUI::OnShapePlacedEvent.Add(this, [this] { GamePlayUI_OnShapePlacedEvent(); });
}

void Jewel::OnDisable() { Orvane::GamePlayUI::OnShapePlacedEvent.Remove(this); }

void Jewel::GamePlayUI_OnShapePlacedEvent() {
    // A jewel still flying to its cell, or one whose cell no longer holds it, does not count.
    Block* cell = block.get();
    if (!cell || cell->jewel.get() != this || !JewelTypeOf(*cell)) return;
    // Lowered before the label animates, so quick placements each count even while an earlier Tick
    // is still waiting.
    --m_remainingCounter;
    StartCoroutine(Tick());
}

engine::Routine Jewel::Tick() {
    namespace tw = Orvane::UITween::OVTweenExtentions;
    if (txtCounter) tw::LocalScale(txtCounter->transform(), {0, 0, 1}, kLabelTime);
    co_await engine::WaitForSeconds{kLabelTime};
    if (txtCounter) {
        txtCounter->set_text(std::to_string(m_remainingCounter));
        tw::LocalScale(txtCounter->transform(), {1, 1, 1}, kLabelTime);
    }
    co_await engine::WaitForSeconds{kLabelTime};
    if (m_remainingCounter > 0) co_return;
    // Restarted before the flip: a second Tick that was already waiting then sees a positive count
    // and does not flip the jewel back.
    m_remainingCounter = m_counter;
    if (txtCounter) txtCounter->set_text(std::to_string(m_remainingCounter));
    ChangeState();
}

void Jewel::ChangeState() {
    Block* cell = block.get();
    SpriteType* type = cell ? JewelTypeOf(*cell) : nullptr;
    // Without a cell that still holds a jewel type the flip is skipped, though the count has
    // already restarted.
    if (!type) return;
    m_flag = !m_flag;
    *type = m_flag ? SpriteType::ColouredJewel : SpriteType::UnColouredJewel;
    cell->assignedSpriteTag = m_flag ? "ColouredJewel" : "UnColouredJewel";
    ShowTag(cell->assignedSpriteTag);
    // Only a coloured jewel is worth a kite.
    if (Orvane::GamePlay* gp = Orvane::GamePlay::InstanceIfExists()) {
        // Erased before any push, so the cell is listed once at most and an uncoloured jewel drops
        // out.
        std::erase(gp->blockers, cell);
        if (m_flag) gp->blockers.push_back(cell);
    }
}
