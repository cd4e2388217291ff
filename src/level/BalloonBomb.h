// The balloon bomb of the campaign: counts down once per placed piece while it is not under ice;
// at 0 it bursts and hits the filled cells around it (3 x 3), sharing cells fairly with a
// neighbouring balloon bomb.
#pragma once

#include "platform/Component.h"
#include "platform/Object.h"
#include "platform/Routine.h"

#include <vector>

namespace engine {
class Text;
}

namespace Orvane {
class Block;
}

class BalloonBomb : public engine::Behaviour {
public:
    static constexpr float kLabelTime = 0.1f;
    static constexpr float kShrinkTime = 0.1f;

    engine::Text* txtCounter = nullptr;
    int remainingCounter = 0;
    engine::Ref<Orvane::Block> block;

    void SetCounter(int remainCounter);
    // The filled cells around the bomb, column by column (upper, middle, lower row).
    static std::vector<Orvane::Block*> AreaAround(const Orvane::Block& centre, bool skipMilkShops);
    // Hits the cells taken when the counter reached 0.
    void DestroyBlocks();
    void CheckForNeighbourBombs(std::vector<Orvane::Block*>& destroyByBomb) const;
    void DestroyBalloonBomb();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void GamePlayUI_OnShapePlacedEvent();
    engine::Routine Tick();
    bool m_bursting = false;
    std::vector<engine::Ref<Orvane::Block>> m_destroyByBomb;
};
