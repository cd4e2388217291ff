// The spinning banner of the win finale: shown while the rockets go off (they leave from it),
// hidden by the screen controller shortly after the last one is sent.
#pragma once

#include "platform/Component.h"

#include <vector>

namespace engine {
class GameObject;
class Scene;
class Transform;
}  // namespace engine

class BoomerangHudController : public engine::Behaviour {
public:
    static constexpr float kTurnPerFrame = -15.0f;  // degrees
    bool startRotate = false;
    engine::Transform* spinner = nullptr;  // the picture that turns
    // What the banner takes the place of (the moves count and label): hidden when it shows,
    // until the next level shows them again.
    std::vector<engine::GameObject*> hideWhenShown;

    // The banner (hidden), `side` units square at `at` under `parent`.
    static engine::GameObject* Build(engine::Scene& scene, engine::Transform* parent,
                                     float x, float y, float side);

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
};
