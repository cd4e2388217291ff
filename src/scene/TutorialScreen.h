// The first-start tutorial's screen ("Gameplay_Tutorial"): its board, tray, frame, hand and
// step hint, with the three steps' prepared pieces.
#pragma once

namespace engine {
class Scene;
class GameObject;
class Transform;
}  // namespace engine

namespace Orvane::Scene {

// Builds the screen hidden under `parent`; its tutorial starts the first time it is shown.
engine::GameObject* BuildTutorialScreen(engine::Scene& scene, engine::Transform* parent);

}  // namespace Orvane::Scene
