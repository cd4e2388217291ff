// Headless automation entry points of the program: scenario scripts and the bot.
#pragma once

#include "Options.h"
#include "automation/Script.h"
#include "scene/GameScene.h"

#include <optional>
#include <vector>

namespace engine {
class Scene;
namespace headless {
class HeadlessServices;
}
}  // namespace engine

namespace orvane_app {

// Reads and parses --script; an exit code when it cannot be read or is malformed.
std::optional<int> LoadScript(const Options& options, std::vector<Orvane::Automation::Command>& script);

// Runs the loaded script or --bot on the built game scene; returns the process exit code.
int RunAutomation(const Options& options, engine::Scene& scene, const Orvane::Scene::GameSceneRefs& game,
                  const engine::headless::HeadlessServices* services,
                  const std::vector<Orvane::Automation::Command>& script);

}  // namespace orvane_app
