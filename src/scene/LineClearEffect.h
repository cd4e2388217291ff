// What a player sees and feels when a cell of a completed line breaks: the cell turns to the
// colour of the piece that completed the line, a light haptic pulse, and a small burst of
// coloured particles at the cell.
#pragma once

#include "platform/Component.h"
#include "platform/Math.h"

#include <cstdint>
#include <optional>
#include <string_view>

namespace engine {
class Scene;
class Transform;
}  // namespace engine

namespace Orvane {
class Block;
}

namespace Orvane::Scene {

class LineClearEffect : public engine::Behaviour {
public:
    static constexpr const char* kTemplateName = "BlockBreakEffect";
    static constexpr float kEffectLifetime = 5.0f;  // seconds before the effect object goes

    engine::Transform* effectParent = nullptr;  // the board's effect layer
    int particlesPerCell = 8;

    // Registers the particle burst template (the scene lists it with OrvaneFeedbacks).
    static void RegisterTemplate(engine::Scene& scene);
    // The particle colour of a colour tag ("b1".."b6" and the colour names); none for others.
    static std::optional<engine::Color> BreakColour(std::string_view tag);

    void OnCellCleared(Block& cell);

    // One burst of the block-break particles in the colour of `colourTag` at a world position,
    // under `parent` (the tutorial's board plays it for its own cells).
    static void PlayBurst(engine::Scene& scene, engine::Transform* parent, engine::Vector3 position,
                          std::string_view colourTag, std::uint32_t seed, int particles);

protected:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace Orvane::Scene
