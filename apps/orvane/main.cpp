// Entry point: parse the command line, build the scene, run the loop of the chosen backend.
#include "Options.h"
#include "Automation.h"
#include "automation/ScenarioRunner.h"
#include "WindowBackend.h"

#include "data/SharedSettings.h"
#include "scene/GameScene.h"
#include "services/CrashReportingManager.h"

#include "platform/Application.h"
#include "platform/KeyValueStore.h"
#include "platform/Log.h"
#include "platform/Random.h"
#include "platform/Resources.h"
#include "platform/Scene.h"
#include "platform/SaveStore.h"
#include "platform/StartupTrace.h"
#include "platform/UserDataFolder.h"
#include "platform/headless/HeadlessLoop.h"
#include "platform/headless/HeadlessServices.h"

#include <iostream>
#include <optional>
#include <vector>

namespace {

int RunGame(const orvane_app::Options& options, engine::Scene& scene,
            const Orvane::Scene::GameSceneRefs& game, orvane_app::WindowBackend* window,
            const engine::headless::HeadlessServices* services,
            const std::vector<Orvane::Automation::Command>& script) {
    if (!options.script.empty() || options.botGames > 0)
        return orvane_app::RunAutomation(options, scene, game, services, script);
    if (!options.mode.empty()) {
        const auto mode = Orvane::EnumFromName<Orvane::GameMode>(options.mode);
        if (auto error = Orvane::Scene::StartGame(game, *mode, options.level)) {
            std::cerr << "orvane: " << *error << "\n";
            return 2;
        }
    }
    if (options.headless) {
        const long frames = options.frames >= 0 ? options.frames : 600;
        engine::headless::RunFrames(scene, frames);
        return 0;
    }
    return window->Run(scene);
}

}  // namespace

int main(int argc, char** argv) {
    orvane_app::Options options;
    if (auto code = orvane_app::ParseOptions(argc, argv, options)) return *code;
    if (options.verbose) engine::Log::SetLevel(engine::Log::Level::Debug);
    engine::StartupTrace::Mark("libraries and command line");
    // A termination request ends the loop like a closed window, so the game is saved first.
    engine::Application::InstallTerminationHandlers();

    engine::Resources::SetContentRoot(options.contentDir);
    if (options.seed) engine::Random::SetSeed(*options.seed);
    // The store outlives the scene (declared first), so no component sees it go away.
    // The bot (and a script given no save folder) plays on a throw-away store, so its games never
    // touch the player's progress.
    engine::MemoryStore throwAwayStore;
    engine::SaveStoreResult opened;
    if (options.botGames > 0) {
        engine::KeyValueStore::SetCurrent(&throwAwayStore);
        Orvane::Scene::StoreFirstStartDone(throwAwayStore);  // the bot plays as a returning player
    } else if (!options.script.empty() && !options.saveDirGiven) {
        // A script with no --save-dir plays a new installation on a throw-away store: it never
        // writes into the player's progress, and it replays the same way every time.
        engine::KeyValueStore::SetCurrent(&throwAwayStore);
    } else {
        // A save folder the game cannot write still plays, on a copy, and says so once.
        opened = engine::OpenSaveStore(options.saveDir);
        if (!opened) {
            std::cerr << "orvane: " << opened.error << "\n";
            return 1;
        }
        engine::KeyValueStore::SetCurrent(opened.store.get());
        // The window's start-up writes are flushed once, after its first frame (App::Run).
        if (!options.headless && options.script.empty()) opened.store->DeferSync();
        // Event log and crash reports live next to the store (never for the bot's games).
        engine::UserDataFolder::Set(options.saveDir);
    }
    engine::StartupTrace::Mark("save store");

    // Broken settings records stop the game here with the file, record and field at fault.
    if (const auto errors = Orvane::SharedSettings::LoadAll(); !errors.empty()) {
        for (const auto& e : errors) std::cerr << "orvane: " << e << "\n";
        return 1;
    }
    engine::StartupTrace::Mark("settings");

    // A script's opening `store` lines are on disk before anything starts.
    std::vector<Orvane::Automation::Command> script;
    if (!options.script.empty()) {
        if (auto code = orvane_app::LoadScript(options, script)) return *code;
        Orvane::Automation::StoreOpeningValues(script);
    }

    // The window opens before the scene is built, so its sound and device services are current.
    std::unique_ptr<orvane_app::WindowBackend> window;
    if (!options.headless) {
        std::string error;
        window = orvane_app::WindowBackend::Open(options, error);
        if (!window) {
            std::cerr << "orvane: " << error << "\n";
            return 1;
        }
    }

    // Without a window, sound and device calls are recorded (scripts list them in `state`).
    std::optional<engine::headless::HeadlessServices> headlessServices;
    if (options.headless) headlessServices.emplace();

    Orvane::CrashReportingManager::crashDeliberatelyAfter = options.debugCrashAfter;
    engine::Scene scene(options.sceneName);
    if (options.demo && window) return window->RunDemo(scene);
    const auto game = Orvane::Scene::BuildGameScene(scene);
    engine::StartupTrace::Mark("scene");
    const int code = RunGame(options, scene, game, window.get(),
                             headlessServices ? &*headlessServices : nullptr, script);
    // However the run ended, the scene still stands: pending saves are written now.
    engine::Application::NotifyQuitting();
    return code;
}
