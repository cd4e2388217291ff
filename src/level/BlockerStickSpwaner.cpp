// The blocker sticks of a level: laying, the untakeable cells, breaking and the reset.
#include "level/BlockerStickSpwaner.h"

#include "game/Block.h"
#include "game/BoardGenerator.h"
#include "game/GamePlay.h"
#include "level/BlockerStick.h"
#include "platform/GameObject.h"
#include "platform/RectTransform.h"
#include "platform/Scene.h"

#include <algorithm>

using Orvane::Block;
using Orvane::BoardMask;
using Orvane::GamePlay;

// Turns stick records into wall objects, keeps them in one list per orientation, and removes them
// by row, by column or all at once. Each wall is stored by one cell, and its other side is derived
// as column + 1 for vertical walls or row - 1 for horizontal ones, in placing as in masking. Cell
// size is read here before any wall is laid, since Spawn sizes walls from it. Horizontal walls
// also raise hasBlockerStick on their cell, so every removal path has to lower it again.
void BlockerStickSpwaner::SpawnBlockerStick(const Orvane::Level& level) {
    GamePlay* gp = GamePlay::InstanceIfExists();
    if (!gp) return;
    gp->SetBlockerStickStatus(true);
    blockHeight = gp->boardGenerator ? gp->boardGenerator->layout().blockSize : 0;
    if (!level.BlockerStick.enabled) return;
    for (const Orvane::Stick& stick : level.BlockerStick.Stick) {
        if (stick.onVertical) SpawnVerticalBlockerStick(stick);
        if (stick.onHorrizontal) SpawnHorizontalBlockerStick(stick);
    }
}

void BlockerStickSpwaner::SpawnVerticalBlockerStick(const Orvane::Stick& stick) {
    GamePlay* gp = GamePlay::InstanceIfExists();
    if (!gp) return;
    // A record with both flags set goes through both spawners, so this copy leaves just the
    // vertical flag for StickSegments to read.
    Orvane::Stick only = stick;
    only.onHorrizontal = false;
    for (const Orvane::StickSegment& s : Orvane::StickSegments(only, gp->BoardSize()))
        if (BlockerStick* made = Spawn(VerticalBlockerStickPrefab, s)) {
            // Breaking matches on this row id, so all vertical segments of one row go together.
            made->rowId = s.row;
            verticalBlockerSticks.emplace_back(made);
        }
}

void BlockerStickSpwaner::SpawnHorizontalBlockerStick(const Orvane::Stick& stick) {
    GamePlay* gp = GamePlay::InstanceIfExists();
    if (!gp) return;
    Orvane::Stick only = stick;
    only.onVertical = false;
    for (const Orvane::StickSegment& s : Orvane::StickSegments(only, gp->BoardSize()))
        if (BlockerStick* made = Spawn(HorizontalBlockerStickPrefab, s)) {
            made->coloumId = s.column;
            made->stickBlock = gp->GetBlock(s.row, s.column);
            // Just the cell below carries the flag; the cell above is covered by AddStickCells
            // alone.
            if (Block* below = made->stickBlock.get()) below->hasBlockerStick = true;
            horizontalBlockerSticks.emplace_back(made);
        }
}

BlockerStick* BlockerStickSpwaner::Spawn(const std::string& prefab, const Orvane::StickSegment& at) {
    GamePlay* gp = GamePlay::InstanceIfExists();
    if (!gp) return nullptr;
    // The wall lies halfway between the two cells it separates (cells and board objects share
    // the board's coordinates).
    const Block* a = gp->GetBlock(at.row, at.column);
    // For the stored cell (3, 2), a vertical wall pairs it with (3, 3) and a horizontal wall with
    // (2, 2).
    const Block* b = at.vertical ? gp->GetBlock(at.row, at.column + 1)
                                 : gp->GetBlock(at.row - 1, at.column);
    // A wall needs a block on both sides, because its position is derived from the two; otherwise
    // nothing is created and the caller skips the segment.
    if (!a || !b) return nullptr;
    const engine::Vector3 pa = a->transform()->localPosition();
    const engine::Vector3 pb = b->transform()->localPosition();
    engine::Transform* parent = gp->instantiatedGameObjectsParent;
    engine::GameObject* go = scene().Instantiate(prefab, parent ? parent : transform());
    if (!go) return nullptr;
    // The midpoint of the two cells: x positions 100 and 180 put a vertical wall at 140.
    go->transform()->set_localPosition({(pa.x + pb.x) / 2, (pa.y + pb.y) / 2, 0});
    // With a block size of 80 the wall is 95 long; its orientation decides whether that becomes
    // height or width.
    const float length = blockHeight + kExtraLength;
    if (auto* rt = go->rectTransform())
        rt->sizeDelta = at.vertical ? engine::Vector2{kThickness, length}
                                    : engine::Vector2{length, kThickness};
    auto* stick = go->GetComponent<BlockerStick>();
    if (!stick) stick = go->AddComponent<BlockerStick>();
    stick->cellRow = at.row;
    stick->cellColumn = at.column;
    stick->vertical = at.vertical;
    // Registering the wall with the board's objects means it can be destroyed from there too,
    // which is why the lists here hold refs that may turn null.
    gp->instantiatedGameObjects.emplace_back(go);
    return stick;
}

void BlockerStickSpwaner::AddStickCells(BoardMask& mask) const {
    // The bounds check drops a neighbour that falls off the board, such as row -1 above a wall
    // stored at row 0.
    auto block = [&mask](int r, int c) {
        if (r >= 0 && r < mask.side && c >= 0 && c < mask.side) mask.SetBlocked(r, c);
    };
    for (const auto& ref : verticalBlockerSticks) {
        const BlockerStick* s = ref.get();
        if (!s) continue;
        block(s->cellRow, s->cellColumn);
        block(s->cellRow, s->cellColumn + 1);
    }
    for (const auto& ref : horizontalBlockerSticks) {
        const BlockerStick* s = ref.get();
        if (!s) continue;
        block(s->cellRow, s->cellColumn);
        block(s->cellRow - 1, s->cellColumn);
    }
}

void BlockerStickSpwaner::DestroyVerticalBlockerStick(int rowId) {
    StartCoroutine(DestroyVertical(rowId));
}

void BlockerStickSpwaner::DestroyHorizontalBlockerStick(int columnId) {
    StartCoroutine(DestroyHorizontal(columnId));
}

engine::Routine BlockerStickSpwaner::DestroyVertical(int rowId) {
    // The list is searched after the wait, so walls that vanished during it show up as null refs
    // and are skipped.
    co_await engine::WaitForSeconds{kDestroyWait};
    std::vector<BlockerStick*> gone;
    // Drops matching walls and dead refs in one pass. Live matches are collected first and
    // destroyed afterwards, so the list is not touched while objects are being torn down.
    std::erase_if(verticalBlockerSticks, [&](const engine::Ref<BlockerStick>& ref) {
        BlockerStick* s = ref.get();
        if (s && s->rowId != rowId) return false;
        if (s) gone.push_back(s);
        return true;
    });
    for (BlockerStick* s : gone) Forget(s);
}

engine::Routine BlockerStickSpwaner::DestroyHorizontal(int columnId) {
    co_await engine::WaitForSeconds{kDestroyWait};
    std::vector<BlockerStick*> gone;
    std::erase_if(horizontalBlockerSticks, [&](const engine::Ref<BlockerStick>& ref) {
        BlockerStick* s = ref.get();
        if (s && s->coloumId != columnId) return false;
        if (s) gone.push_back(s);
        return true;
    });
    for (BlockerStick* s : gone) {
        // The flag has to be lowered before Forget, which destroys the wall holding the reference
        // to the cell.
        if (Block* below = s->stickBlock.get()) below->hasBlockerStick = false;
        Forget(s);
    }
}

// Takes the wall out of the board's object list, along with any dead refs found there, and then
// destroys it. The spawner's own lists are left to the caller.
void BlockerStickSpwaner::Forget(BlockerStick* stick) {
    engine::GameObject* go = stick->gameObject();
    if (GamePlay* gp = GamePlay::InstanceIfExists())
        std::erase_if(gp->instantiatedGameObjects,
                      [go](const auto& ref) { return !ref || ref.get() == go; });
    scene().Destroy(go);
}

void BlockerStickSpwaner::ResetBlockerStick() {
    // A break still waiting belongs to the old board.
    StopAllCoroutines();
    if (GamePlay* gp = GamePlay::InstanceIfExists()) gp->SetBlockerStickStatus(false);
    // Vertical walls never get a stickBlock, so the flag step does nothing for them and one loop
    // serves both lists.
    for (auto* list : {&verticalBlockerSticks, &horizontalBlockerSticks}) {
        for (const auto& ref : *list)
            if (BlockerStick* s = ref.get()) {
                if (Block* below = s->stickBlock.get()) below->hasBlockerStick = false;
                Forget(s);
            }
        list->clear();
    }
}
