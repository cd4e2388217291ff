// The floating "+points" near the finger after a drop: the score animator's text and its
// "Animate" clip (pop, rise and fade), built for the game screen.
#pragma once

namespace engine {
class Scene;
class Transform;
}  // namespace engine

namespace Orvane {
class ScoreAnimator;
}

namespace Orvane::Scene {

// Builds the hidden floating score under `parent` (drawn above the board and the tray).
// `halfWidth` keeps the number inside the screen near its edges.
ScoreAnimator* BuildFloatingScore(engine::Scene& scene, engine::Transform* parent,
                                  float halfWidth = 540);

}  // namespace Orvane::Scene
