// The time bomb of Blast mode: counts down once per placed piece and ends the game at 0 unless
// the player is rescued; clearing its line defuses it.
#pragma once

#include "platform/Component.h"
#include "platform/Object.h"
#include "platform/Routine.h"

namespace engine {
class GameObject;
class Text;
}  // namespace engine

namespace Orvane {
class Block;
}

class Bomb : public engine::Behaviour {
public:
    static constexpr int kDefaultCounter = 9;
    static constexpr float kTickWait = 0.2f;
    static constexpr float kLabelTime = 0.15f;

    engine::Text* txtCounter = nullptr;
    engine::GameObject* ringParticle = nullptr;
    int remainingCounter = kDefaultCounter;
    engine::Ref<Orvane::Block> block;

    void SetCounter(int remainCounter);
    // The bomb is leaving its cell (line clear or rescue): no more ticks.
    void Defuse() { m_defused = true; }
    bool defused() const { return m_defused; }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void GamePlayUI_OnShapePlacedEvent();
    engine::Routine Tick();
    bool m_defused = false;
};
