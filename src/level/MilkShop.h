// The milk shop: covers the 2 x 2 cells from its root cell down and right, holds four bottles,
// gives one per collection (line clear, balloon bomb, kite) and frees its cells with the last.
#pragma once

#include "level/LevelItem.h"
#include "platform/Routine.h"

#include <vector>

namespace engine {
class GameObject;
}

class MilkShop : public LevelItem {
public:
    static constexpr float kOccupyWait = 0.5f;
    static constexpr float kRemoveDelay = 0.2f;

    float destroyTime = 0.3f;
    std::vector<engine::GameObject*> bottles;  // collected front first
    std::vector<engine::Ref<Orvane::Block>> occupiedBlocks;

    void MarkOccupiedBlocksUnAvail(Orvane::Block& rootBlock);
    void MarkOccupiedBlocksAvail();
    void CollectMilkBottle();

protected:
    void Start() override;

private:
    engine::Routine Occupy(engine::Ref<Orvane::Block> root);
};
