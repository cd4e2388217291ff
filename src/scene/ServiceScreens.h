// The screens of the outside services: the consent question, joined to the ad facade.
#pragma once

namespace engine {
class Scene;
class Transform;
}  // namespace engine

namespace Orvane {
class UIController;
}

namespace Orvane::Scene {

// Builds the hidden consent popup under `parent`, hands it to the controller and lets the ad
// facade queue it.
void BuildServiceScreens(engine::Scene& scene, engine::Transform* parent, UIController& ui);

}  // namespace Orvane::Scene
