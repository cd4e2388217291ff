// The campaign's power-up row under the tray, its buttons' badges and the hint strip.
#pragma once

namespace engine {
class Scene;
class GameObject;
}  // namespace engine

namespace Orvane {
class BlockShapesController;
}  // namespace Orvane

namespace Orvane::Scene {

// Fills `panel` with the power-up buttons and wires them to their power-ups and the tray. The
// row's centre lies `rowBelowTray` canvas units under the tray's (the hint strip goes above the
// tray, between it and the board).
void BuildPowerUpsPanel(engine::Scene& scene, engine::GameObject* panel,
                        BlockShapesController* tray, float rowBelowTray);

}  // namespace Orvane::Scene
