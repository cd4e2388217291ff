// The ice bomb of the campaign: counts down once per placed piece while it is not under ice; at 0
// it freezes its own cell and adds one ice layer (up to three) to the filled cells around it.
#pragma once

#include "platform/Component.h"
#include "platform/Object.h"
#include "platform/Routine.h"

#include <string>
#include <vector>

namespace engine {
class GameObject;
class Text;
}  // namespace engine

namespace Orvane {
class Block;
}

class IceBomb : public engine::Behaviour {
public:
    static constexpr float kLabelTime = 0.1f;
    static constexpr float kShrinkTime = 0.1f;
    static constexpr float kDestroyDelay = 1.0f;
    static constexpr int kMaxIceLayers = 3;

    engine::Text* txtCounter = nullptr;
    int remainingCounter = 0;
    engine::Ref<Orvane::Block> block;
    std::string m_iceBombBreakEffect = "IceBombBreakEffect";
    engine::GameObject* iceSparkParticle = nullptr;

    void SetCounter(int remainCounter);
    void PauseSpark(bool paused);
    std::vector<Orvane::Block*> GetDestroyableBlocks() const;
    // The frozen look and stage one more ice layer gives a cell (none when it already has three).
    static void AddIceLayer(Orvane::Block& cell);
    void PlayIceBombBlastEffect();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void GamePlayUI_OnShapePlacedEvent();
    engine::Routine Tick();
    engine::Routine SpreadIce(engine::Ref<Orvane::Block> cell);
    bool m_bursting = false;
};
