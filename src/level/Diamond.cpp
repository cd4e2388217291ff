// The diamond's rest, drop and collection.
#include "level/Diamond.h"

#include "game/Block.h"
#include "game/GamePlay.h"
#include "level/TargetController.h"
#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "tween/OVTweenExtentions.h"

#include <algorithm>

using Orvane::Block;
using Orvane::GamePlay;
using Orvane::SpriteType;

void Diamond::Initialize(Block& cell) {
    block = &cell;
    if (GamePlay* gp = GamePlay::InstanceIfExists()) std::erase(gp->blockers, &cell);
    PlaceDiamond();
}

void Diamond::PlaceDiamond() {
    Block* cell = block.get();
    if (!cell) return;
    if (cell->thisCollider) cell->thisCollider->set_enabled(false);
    cell->diamond = this;
    cell->isFilled = false;
    cell->isAvailable = false;
    cell->hasDiamond = true;
    cell->assignedSpriteTag = "Diamond";
    cell->spriteType = SpriteType::Diamond;
    transform()->set_position(cell->transform()->position());
}

void Diamond::ClearDiamond() {
    Block* cell = block.get();
    if (cell) {
        if (cell->thisCollider) cell->thisCollider->set_enabled(true);
        cell->diamond.reset();
        cell->isFilled = false;
        cell->isAvailable = true;
        cell->hasDiamond = false;
        cell->assignedSpriteTag = cell->defaultSpriteTag;
        cell->spriteType = SpriteType::Empty;
    }
    ForgetBelowBlock();
}

void Diamond::ForgetBelowBlock() {
    Block* below = belowBlock.get();
    if (below && m_listedBelow)
        if (GamePlay* gp = GamePlay::InstanceIfExists()) std::erase(gp->blockers, below);
    belowBlock.reset();
    m_listedBelow = false;
}

void Diamond::OnEnable() {
    m_dropping = false;
    StartCoroutine(Watch());
}

engine::Routine Diamond::Watch() {
    for (;;) {
        engine::Ref<Block> target = FreeCellBelow();
        if (!target) {
            co_await engine::WaitForSeconds{kLookInterval};
            continue;
        }
        // The drop: the target is taken for the diamond from the start, so no piece lands there
        // meanwhile.
        m_dropping = true;
        ForgetBelowBlock();
        if (Block* t = target.get()) {
            t->isAvailable = false;
            if (t->thisCollider) t->thisCollider->set_enabled(false);
            Orvane::UITween::OVTweenExtentions::Position(transform(), t->transform()->position(), kDropTime);
        }
        co_await engine::WaitForSeconds{kDropTime};
        m_dropping = false;
        Block* t = target.get();
        if (!t) continue;
        ClearDiamond();
        block = t;
        PlaceDiamond();
        if (t->RowId < rowSize - 1) continue;
        // The bottom row: collected.
        if (auto* goals = TargetController::InstanceIfExists())
            goals->UpdateTarget(t->gameObject(), SpriteType::Diamond);
        ClearDiamond();
        if (GamePlay* gp = GamePlay::InstanceIfExists())
            std::erase_if(gp->instantiatedGameObjects,
                          [go = gameObject()](const auto& ref) { return !ref || ref.get() == go; });
        scene().Destroy(gameObject());
        co_return;
    }
}

Block* Diamond::FreeCellBelow() {
    GamePlay* gp = GamePlay::InstanceIfExists();
    Block* cell = block.get();
    if (!gp || !gp->isBoardReady || !cell) return nullptr;
    // The board is whole once it is ready (the diamond is made while its rows are laid).
    rowSize = gp->BoardSize();
    Block* below = gp->GetBlock(cell->RowId + 1, cell->ColumnId);
    if (!below) return nullptr;
    // Only a truly empty cell lets it through: a previewed piece, a bubble or a cell a mover is
    // about to fill keeps it where it is.
    if (below->IsEmpty() && below->spriteType == SpriteType::Empty && !below->hasBlockerStick &&
        !below->hasDiamond)
        return below;
    if (belowBlock.get() != below) {
        ForgetBelowBlock();
        belowBlock = below;
        // A kite aims at the cell that holds the diamond up.
        if (std::find(gp->blockers.begin(), gp->blockers.end(), below) == gp->blockers.end()) {
            gp->blockers.push_back(below);
            m_listedBelow = true;
        }
    }
    return nullptr;
}

void Diamond::OnDestroy() { ForgetBelowBlock(); }
