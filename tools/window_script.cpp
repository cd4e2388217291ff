// Plays a scenario script in the real window and writes a screenshot wherever the script says
// `# shot NAME`: the way to look at every screen as a player meets it, at any window size and
// safe area, without pointing a mouse by hand (needs a display, e.g. Xvfb).
//   orvane_window_script --script FILE --shots DIR [--window WxH] [--safe-area T,B]
//                        [--save-dir DIR] [--seed N] [--content DIR]
// The script runs as `orvane --script` runs it (its opening `store` lines before the scene is
// built, a throw-away store unless --save-dir is given; its `# levels: FILE.json` and
// `# env: NAME=VALUE` lines as the scenario tests read them); `state` lines go to standard output.
// Shots are DIR/NN-NAME.png, numbered in the order taken.
#include "automation/ContentFolder.h"
#include "automation/GameDriver.h"
#include "automation/ScenarioHeader.h"
#include "automation/ScenarioRunner.h"
#include "automation/Script.h"
#include "data/SharedSettings.h"
#include "platform/Application.h"
#include "platform/KeyValueStore.h"
#include "platform/Random.h"
#include "platform/Resources.h"
#include "platform/SaveStore.h"
#include "platform/Scene.h"
#include "platform/sdl/App.h"
#include "platform/sdl/Window.h"
#include "scene/GameScene.h"

#include <CLI/CLI.hpp>
#include <fmt/format.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace {

using namespace Orvane;

// One stretch of the script up to a shot marker; other stretches' lines are left blank so the
// parser's line numbers stay those of the file.
struct Stretch {
    std::string text;
    std::string shot;  // empty for the last stretch when no marker ends it
};

std::vector<Stretch> SplitAtShots(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    std::vector<Stretch> out;
    std::size_t from = 0;
    const std::string marker = "# shot ";
    for (std::size_t i = 0; i <= lines.size(); ++i) {
        const bool end = i == lines.size();
        if (!end && lines[i].rfind(marker, 0) != 0) continue;
        Stretch s;
        for (std::size_t j = 0; j < lines.size(); ++j) s.text += (j >= from && j < i ? lines[j] : "") + "\n";
        if (!end) s.shot = lines[i].substr(marker.size());
        out.push_back(std::move(s));
        from = i + 1;
    }
    return out;
}

bool ParsePair(const std::string& text, char sep, int& a, int& b) {
    return std::sscanf(text.c_str(), sep == 'x' ? "%dx%d" : "%d,%d", &a, &b) == 2;
}

}  // namespace

int main(int argc, char** argv) {
    std::string scriptPath, shotsDir, windowSize = "540x960", safeArea, saveDir, contentDir;
    std::uint64_t seed = 1;
    CLI::App cli("Plays a scenario script in the window, with a screenshot at each '# shot NAME'");
    cli.add_option("--script", scriptPath, "Scenario script")->required();
    cli.add_option("--shots", shotsDir, "Folder for the screenshots")->required();
    cli.add_option("--window", windowSize, "Window size WxH");
    cli.add_option("--safe-area", safeArea, "Top and bottom insets T,B");
    cli.add_option("--save-dir", saveDir, "Player data folder (default: a throw-away store)");
    cli.add_option("--seed", seed, "Seed of every random draw");
    cli.add_option("--content", contentDir, "Content folder");
    CLI11_PARSE(cli, argc, argv);

    std::ifstream in(scriptPath, std::ios::binary);
    if (!in) {
        std::cerr << "cannot read " << scriptPath << "\n";
        return 2;
    }
    const std::string text{std::istreambuf_iterator<char>(in), {}};
    std::vector<std::vector<Automation::Command>> stretches;
    std::vector<std::string> shots;
    for (const Stretch& s : SplitAtShots(text)) {
        auto parsed = Automation::ParseScript(s.text);
        if (auto* error = std::get_if<Automation::ScriptError>(&parsed)) {
            std::cerr << scriptPath << ": " << error->message << "\n";
            return Automation::kScriptMalformed;
        }
        stretches.push_back(std::move(std::get<std::vector<Automation::Command>>(parsed)));
        shots.push_back(s.shot);
    }

    engine::sdl::AppConfig config;
    if (!ParsePair(windowSize, 'x', config.window.width, config.window.height) ||
        (!safeArea.empty() && !ParsePair(safeArea, ',', config.window.safeTop, config.window.safeBottom))) {
        std::cerr << "bad --window or --safe-area\n";
        return 2;
    }
    config.frames = 1;  // each Run is one frame of the real loop
    config.audio = false;

    engine::Resources::SetContentRoot(!contentDir.empty() ? contentDir
                                                          : Automation::DefaultContentDir(ORVANE_SOURCE_DIR));
    // Its environment (a device language) before anything reads the locale.
    const Automation::ScenarioHeader header = Automation::ReadScenarioHeader(text);
    Automation::ApplyScenarioEnvironment(header);
    engine::Random::SetSeed(seed);
    engine::MemoryStore memory;
    engine::SaveStoreResult opened;
    if (saveDir.empty()) {
        engine::KeyValueStore::SetCurrent(&memory);
    } else {
        opened = engine::OpenSaveStore(saveDir);
        if (!opened) {
            std::cerr << opened.error << "\n";
            return 1;
        }
        engine::KeyValueStore::SetCurrent(opened.store.get());
    }
    if (const auto errors = SharedSettings::LoadAll(); !errors.empty()) {
        for (const auto& e : errors) std::cerr << e << "\n";
        return 1;
    }
    // The script's own levels, laid over the content as the scenario tests do.
    const auto scriptDir = std::filesystem::path(scriptPath).parent_path();
    if (const std::string error = Automation::LoadScenarioLevels(header, scriptDir); !error.empty()) {
        std::cerr << error << "\n";
        return 1;
    }
    if (!stretches.empty()) Automation::StoreOpeningValues(stretches.front());

    std::string error;
    auto app = engine::sdl::App::Create(config, error);
    if (!app) {
        std::cerr << error << "\n";
        return 1;
    }
    std::filesystem::create_directories(shotsDir);
    int code = 0, taken = 0;
    {
        engine::Scene scene("LimitedMoves");
        const auto refs = Scene::BuildGameScene(scene);
        app->Run(scene);  // lays the scene out for the window and draws its first frame
        Automation::GameDriver driver(scene, refs);
        for (std::size_t i = 0; i < stretches.size() && code == 0; ++i) {
            code = Automation::RunScript(driver, stretches[i], std::cout, std::cerr);
            if (shots[i].empty()) continue;
            // One more frame of the loop, drawn whole and written as `orvane --screenshot` does.
            app->SetScreenshotPath(fmt::format("{}/{:02}-{}.png", shotsDir, ++taken, shots[i]));
            code = app->Run(scene);
            app->SetScreenshotPath({});
        }
        engine::Application::NotifyQuitting();
    }
    std::cerr << taken << " shot(s) in " << shotsDir << "\n";
    return code;
}
