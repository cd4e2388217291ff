// Wires the campaign's moving obstacles into the board: their controllers on the game scene, and
// the board's hooks that start them when a level's board is built and tear them down with it.
#pragma once

namespace engine {
class Scene;
class Transform;
}  // namespace engine

namespace Orvane::LevelObstacles {

// Creates the obstacle controllers under `parent` and installs the board hooks.
void Install(engine::Scene& scene, engine::Transform* parent);

}  // namespace Orvane::LevelObstacles
