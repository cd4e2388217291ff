// The spinning banner of the win finale: shown while the rockets go off (they leave from it),
// hidden by the screen controller shortly after the last one is sent.
#pragma once

#include "platform/Component.h"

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

    // The banner (hidden), `side` units square at `at` under `parent`.
    static engine::GameObject* Build(engine::Scene& scene, engine::Transform* parent,
                                     float x, float y, float side);

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
};
