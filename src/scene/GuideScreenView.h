// The level guide overlay, built in code: the dimming, the lifted pictures above it, and a panel
// at the bottom with the obstacle's picture, its message and a Continue button.
#pragma once

namespace engine {
class GameObject;
class Scene;
class Transform;
}  // namespace engine

namespace Orvane {
class UIController;
}

namespace Orvane::Scene {

// Builds the hidden "GuideScreen" overlay under `parent` and hands it to the screen controller.
engine::GameObject* BuildGuideScreen(engine::Scene& scene, engine::Transform* parent, UIController& ui);
// The moves guide of the level that first limits moves (its button shows once it unlocks).
engine::GameObject* BuildMovesGuideScreen(engine::Scene& scene, engine::Transform* parent, UIController& ui);

}  // namespace Orvane::Scene
