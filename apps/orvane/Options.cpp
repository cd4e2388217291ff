// Command-line parsing with CLI11; a bad flag prints usage and exits with 2.
#include "Options.h"

#include <CLI/CLI.hpp>

#include <cstdlib>
#include <filesystem>
#include <iostream>

namespace orvane_app {

std::optional<int> ParseOptions(int argc, char** argv, Options& o) {
    CLI::App app{"Orvane Blocks: a block-placement puzzle", "orvane"};
    app.add_flag("--headless", o.headless, "Run without a window, on a fixed 60 Hz clock");
    app.add_option("--frames", o.frames, "Number of frames to run, then exit")->check(CLI::NonNegativeNumber);
    app.add_option("--save-dir", o.saveDir, "Folder of the player's saved data");
    app.add_option("--content", o.contentDir, "Folder of the game's content")->check(CLI::ExistingDirectory);
    app.add_option("--seed", o.seed, "Seed of every random draw (repeatable runs)");
    app.add_option("--scene", o.sceneName, "Name of the scene to load");
    app.add_flag("-v,--verbose", o.verbose, "Log debug messages");
    app.add_option("--mode", o.mode, "Start a game directly: Classic, Timed, Blast, Advance or Level")
        ->check(CLI::IsMember({"Classic", "Timed", "Blast", "Advance", "Level"}));
    auto* levelOption =
        app.add_option("--level", o.level, "Campaign level to start with --mode Level")
            ->check(CLI::Range(1, 300));
    try {
        app.parse(argc, argv);
    } catch (const CLI::CallForHelp&) {
        std::cout << app.help();
        return 0;
    } catch (const CLI::ParseError& e) {
        std::cerr << "orvane: " << e.what() << "\n\n" << app.help();
        return 2;
    }
    if (levelOption->count() > 0 && o.mode != "Level") {
        std::cerr << "orvane: --level needs --mode Level\n\n" << app.help();
        return 2;
    }
    if (o.contentDir.empty()) o.contentDir = DefaultContentDir();
    if (o.saveDir.empty()) o.saveDir = DefaultSaveDir();
    return std::nullopt;
}

std::string DefaultContentDir() {
    namespace fs = std::filesystem;
    if (const char* env = std::getenv("ORVANE_CONTENT"); env && *env) return env;
    if (fs::is_directory("content")) return "content";
#ifdef ORVANE_SOURCE_DIR
    if (fs::is_directory(ORVANE_SOURCE_DIR "/content")) return ORVANE_SOURCE_DIR "/content";
#endif
    return "content";
}

std::string DefaultSaveDir() {
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::string(xdg) + "/orvane";
    if (const char* home = std::getenv("HOME"); home && *home)
        return std::string(home) + "/.local/share/orvane";
    return ".orvane";
}

}  // namespace orvane_app
