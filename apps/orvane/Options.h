// Command line of the game.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace orvane_app {

struct Options {
    bool headless = false;
    long frames = -1;  // -1: run until quit (window) or the default headless length
    std::string saveDir;
    bool saveDirGiven = false;  // --save-dir on the command line (else the player's own folder)
    std::string contentDir;
    std::optional<std::uint64_t> seed;
    std::string sceneName = "LimitedMoves";
    bool verbose = false;
    // Start a game directly: "Classic", "Timed", "Blast", "Advance" or "Level" (with --level).
    std::string mode;
    int level = 1;
    // Window backend.
    bool demo = false;        // show the engine's demo scene instead of the game
    int windowWidth = 540;    // --window WxH
    int windowHeight = 960;
    int safeTop = 0;          // --safe-area T,B: notch insets in window pixels
    int safeBottom = 0;
    std::string screenshot;   // write a PNG after --frames frames (default 2), then exit
    // Automation (headless): a scenario script ("-" for standard input) or a number of bot games.
    std::string script;
    int botGames = 0;
    std::string botRecord;  // --record FILE: the bot's games as a replayable script
    float debugCrashAfter = -1;  // hidden --debug-crash SECONDS: die on purpose (crash reports)
};

// Parses argv. Returns an exit code when the program should stop now (help: 0, bad flag: 2).
std::optional<int> ParseOptions(int argc, char** argv, Options& out);

// The default save folder: $XDG_DATA_HOME/orvane or ~/.local/share/orvane.
std::string DefaultSaveDir();

}  // namespace orvane_app
