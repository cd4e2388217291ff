// The milk shop's cells and bottles.
#include "level/MilkShop.h"

#include "game/Block.h"
#include "game/BoardGenerator.h"
#include "game/GamePlay.h"
#include "level/TargetController.h"
#include "platform/GameObject.h"
#include "platform/RectTransform.h"
#include "platform/Scene.h"

#include <algorithm>

using Orvane::Block;
using Orvane::GamePlay;

// Takes over a square of four cells, hands out the shop's bottles one by one and gives the cells
// back when none is left. Start launches Occupy, which lists the cells, centres and sizes the
// shop, and marks the cells after a wait. CollectMilkBottle later works from the same list to free
// them and then removes the shop.
void MilkShop::Start() {
    if (Block* root = block.get()) MarkOccupiedBlocksUnAvail(*root);
}

void MilkShop::MarkOccupiedBlocksUnAvail(Block& rootBlock) { StartCoroutine(Occupy(&rootBlock)); }

engine::Routine MilkShop::Occupy(engine::Ref<Block> rootRef) {
    GamePlay* gp = GamePlay::InstanceIfExists();
    Block* root = rootRef.get();
    if (!gp || !root) co_return;
    const int r = root->RowId, c = root->ColumnId;
    occupiedBlocks.clear();
    // The order matters: root cell first, diagonal cell last, so front and back are opposite
    // corners and their midpoint is the shop's centre.
    for (auto [dr, dc] : {std::pair{0, 0}, {0, 1}, {1, 0}, {1, 1}})
        if (Block* b = gp->GetBlock(r + dr, c + dc)) occupiedBlocks.emplace_back(b);
    // The shop stands over the middle of its four cells.
    if (occupiedBlocks.size() == 4) {
        const auto a = occupiedBlocks.front()->transform()->position();
        const auto d = occupiedBlocks.back()->transform()->position();
        transform()->set_position({(a.x + d.x) / 2, (a.y + d.y) / 2, a.z});
        if (auto* rt = gameObject()->rectTransform(); rt && gp->boardGenerator) {
            const auto& layout = gp->boardGenerator->layout();
            // Two cells and the gap between them: blocks of 100 with a space of 4 give 204.
            const float side = 2 * layout.blockSize + layout.blockSpace;
            rt->sizeDelta = {side, side};
        }
    }
    co_await engine::WaitForSeconds{kOccupyWait};
    // Blocks may go during the wait, so each reference is checked again.
    for (const auto& ref : occupiedBlocks)
        if (Block* b = ref.get()) b->OccupyForMilkShop(this);
}

void MilkShop::CollectMilkBottle() {
    if (!bottles.empty()) {
        engine::GameObject* bottle = bottles.front();
        bottles.erase(bottles.begin());
        if (auto* goals = TargetController::InstanceIfExists())
            goals->UpdateTarget(bottle, Orvane::SpriteType::MilkBottle);
        scene().Destroy(bottle, destroyTime);
    }
    // With two bottles left, a call takes one and stops here; the next takes the last and goes on
    // to free the cells.
    if (!bottles.empty()) return;
    MarkOccupiedBlocksAvail();
    if (GamePlay* gp = GamePlay::InstanceIfExists())
        std::erase_if(gp->instantiatedGameObjects,
                      [go = gameObject()](const auto& ref) { return !ref || ref.get() == go; });
    scene().Destroy(gameObject(), kRemoveDelay);
}

void MilkShop::MarkOccupiedBlocksAvail() {
    for (const auto& ref : occupiedBlocks)
        if (Block* b = ref.get()) b->FreeFromMilkShop();
    occupiedBlocks.clear();
}
