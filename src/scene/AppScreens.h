// The screens around the game, built once in code and only shown or hidden: home, mode
// selection, the level map, the two top bars, settings, language, themes, the message dialog and
// the tip bubble; and the screen controller that ties them to the game screen.
#pragma once

namespace engine {
class GameObject;
class Scene;
class Transform;
}  // namespace engine

namespace Orvane {
class LevelSelectionScreen;
class UIController;
}  // namespace Orvane

namespace Orvane::Scene {

struct GameSceneRefs;

// Builds every menu screen under the canvas of `refs` and the screen controller with its
// references; the play bar goes into the game screen's header.
UIController* BuildAppScreens(engine::Scene& scene, GameSceneRefs& refs);

// The level map with pages for `levelCount` levels (25 a page, at least one page, at most 15).
LevelSelectionScreen* BuildLevelSelectionScreen(engine::Scene& scene, engine::Transform* parent,
                                                int levelCount);

// The play bar (TopPanelWithModeContext) at the top of the game screen.
engine::GameObject* BuildPlayTopBar(engine::Scene& scene, engine::Transform* parent);

// The Level-mode moves counter (hidden until a level starts), wired to the controller.
engine::GameObject* BuildMovesCounter(engine::Scene& scene, engine::Transform* parent,
                                      UIController& ui);

}  // namespace Orvane::Scene
