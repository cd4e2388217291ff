// Headless automation entry points of the program: scenario scripts and the bot.
#pragma once

#include "Options.h"
#include "scene/GameScene.h"

namespace engine {
class Scene;
namespace headless {
class HeadlessServices;
}
}  // namespace engine

namespace orvane_app {

// Runs --script or --bot on the built game scene; returns the process exit code.
int RunAutomation(const Options& options, engine::Scene& scene, const Orvane::Scene::GameSceneRefs& game,
                  const engine::headless::HeadlessServices* services);

}  // namespace orvane_app
