// The goal screen's pop-up, built in code: title, the goals in a row, play and close buttons.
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

// Builds the hidden "GoalScreen" pop-up under `parent` and hands it to the screen controller.
engine::GameObject* BuildGoalScreen(engine::Scene& scene, engine::Transform* parent, UIController& ui);

}  // namespace Orvane::Scene
