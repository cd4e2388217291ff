// The economy's popups around the menus: the daily reward, the review prompt and the
// reward-success popup, queued or shown by the screen controller.
#pragma once

namespace engine {
class Scene;
class Transform;
}  // namespace engine

namespace Orvane {
class UIController;
}

namespace Orvane::Scene {

// Builds the hidden popups under `parent` and hands them to the controller.
void BuildEconomyScreens(engine::Scene& scene, engine::Transform* parent, UIController& ui);

}  // namespace Orvane::Scene
