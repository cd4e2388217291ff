// The notice that tells the player, once, that progress is not reaching the disk (a full or
// read-only disk, a removed save folder).
#pragma once

#include "platform/Component.h"

namespace engine {
class GameObject;
class Scene;
class Transform;
}  // namespace engine

namespace Orvane::Scene {

class SaveFailureNotice : public engine::Behaviour {
public:
    static constexpr float kShowSeconds = 6;

    engine::GameObject* banner = nullptr;
    bool shown = false;  // the player has been told

    // A banner across the top of `parent`, hidden until the first failed save.
    static SaveFailureNotice* Build(engine::Scene& scene, engine::Transform* parent);

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;

private:
    void Show();
};

}  // namespace Orvane::Scene
