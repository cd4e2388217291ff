// Command-line parsing with CLI11; a bad flag prints usage and exits with 2.
#include "Options.h"

#include "automation/ContentFolder.h"

#include <CLI/CLI.hpp>

#include <cstdlib>
#include <iostream>

namespace orvane_app {

namespace {
// The source tree, where a program started from its build folder finds the content.
#ifdef ORVANE_SOURCE_DIR
constexpr const char* kSourceTree = ORVANE_SOURCE_DIR;
#else
// A null pointer stands for "no source tree known"; it is handed on when --content is absent.
constexpr const char* kSourceTree = nullptr;
#endif

// About 19 days at 60 frames a second: longer than any run needs, short enough to read.
constexpr long kMaxFrames = 100'000'000;

// "540x960" or "40,20": two non-negative integers around a separator.
bool ParseIntPair(const std::string& text, char separator, int& first, int& second) {
    // Splits at the first separator and refuses an empty side: in "540x" the separator is at 3,
    // and 3 + 1 reaches the length 4.
    const std::size_t at = text.find(separator);
    if (at == std::string::npos || at == 0 || at + 1 >= text.size()) return false;
    try {
        std::size_t used1 = 0, used2 = 0;
        const std::string a = text.substr(0, at), b = text.substr(at + 1);
        const int x = std::stoi(a, &used1), y = std::stoi(b, &used2);
        // stoi stops at the first character that is no digit, so the used counts must equal the
        // lengths: "96px" uses 2 of 4 and is refused. The outputs are written only after both
        // halves pass, so a failed call leaves them alone.
        if (used1 != a.size() || used2 != b.size() || x < 0 || y < 0) return false;
        first = x;
        second = y;
        return true;
    } catch (const std::exception&) {
        // stoi throws when there is no number at all or when it does not fit an int; both count as
        // a malformed pair.
        return false;
    }
}

// One range serves both numbers: with 64 to 8192, "540x63" is refused because of the 63. The
// lambda captures by value, since it runs during parsing, after this function has returned.
CLI::Validator IntPairValidator(char separator, int min, int max, std::string form) {
    return CLI::Validator(
        [separator, min, max, form](std::string& value) -> std::string {
            int a = 0, b = 0;
            if (!ParseIntPair(value, separator, a, b) || a < min || b < min || a > max || b > max)
                return "expected " + form + " with numbers from " + std::to_string(min) + " to " +
                       std::to_string(max) + ", got \"" + value + "\"";
            // An empty string is how a CLI11 validator accepts a value; any other text is the
            // error message.
            return {};
        },
        form);
}
}  // namespace

// Declares the flags, lets CLI11 fill the options, then checks the rules that span several flags
// and derives the remaining defaults. An empty optional means the program may go on. Those
// defaults come last because the checks must still see what the user really gave.
std::optional<int> ParseOptions(int argc, char** argv, Options& o) {
    CLI::App app{"Orvane Blocks: a block-placement puzzle", "orvane"};
    app.add_flag("--headless", o.headless, "Run without a window, on a fixed 60 Hz clock");
    app.add_option("--frames", o.frames, "Number of frames to run, then exit")
        ->check(CLI::Range(0L, kMaxFrames));
    // An empty folder name would quietly fall back to the home data folder.
    app.add_option("--save-dir", o.saveDir, "Folder of the player's saved data")
        ->check(CLI::Validator(
            [](std::string& v) {
                return v.empty() ? std::string("needs a folder name") : std::string();
            },
            "DIR"));
    app.add_option("--content", o.contentDir, "Folder of the game's content")->check(CLI::ExistingDirectory);
    // An unsigned target would take "-1" as a huge seed; only plain digits are a seed.
    app.add_option("--seed", o.seed, "Seed of every random draw (repeatable runs)")
        ->check(CLI::Validator(
            [](std::string& v) {
                // The empty test is needed because a search for a non-digit finds nothing in empty
                // text either. Twenty digits is the length of the largest 64-bit value,
                // 18446744073709551615.
                const bool digits = !v.empty() && v.size() <= 20 &&
                                    v.find_first_not_of("0123456789") == std::string::npos;
                return digits ? std::string() : "expected a whole number from 0, got \"" + v + "\"";
            },
            "N"));
    app.add_option("--scene", o.sceneName, "Name of the scene to load");
    app.add_flag("-v,--verbose", o.verbose, "Log debug messages");
    app.add_option("--mode", o.mode, "Start a game directly: Classic, Timed, Blast, Advance or Level")
        ->check(CLI::IsMember({"Classic", "Timed", "Blast", "Advance", "Level"}));
    // The option is kept because a level of 1 is also the default; only its count tells whether
    // the flag was given.
    auto* levelOption =
        app.add_option("--level", o.level, "Campaign level to start with --mode Level")
            ->check(CLI::Range(1, 300));
    // These two strings are bound by reference and filled by the parse call, then split into
    // numbers below.
    std::string windowSize, safeArea;
    app.add_flag("--demo", o.demo, "Show the engine demo scene instead of the game");
    app.add_option("--window", windowSize, "Window size in pixels (default 540x960)")
        ->check(IntPairValidator('x', 64, 8192, "WxH"));
    app.add_option("--safe-area", safeArea, "Top and bottom insets of a notched phone, in pixels")
        ->check(IntPairValidator(',', 0, 4096, "T,B"));
    app.add_option("--screenshot", o.screenshot, "Write the window as PNG after --frames frames, then exit");
    app.add_option("--script", o.script, "Run a scenario script headless (FILE, or - for standard input)");
    // Zero is refused here, so a count above 0 later means that the flag was given.
    app.add_option("--bot", o.botGames, "Let the built-in player play GAMES games headless (--mode, default Classic)")
        ->check(CLI::PositiveNumber);
    app.add_option("--record", o.botRecord, "With --bot: write the games as a scenario script that replays them");
    // Hidden: checks the crash reporter by hand and in tests.
    app.add_option("--debug-crash", o.debugCrashAfter, "Crash on purpose after SECONDS")
        ->check(CLI::NonNegativeNumber)
        ->group("");
    // The help request is itself a kind of ParseError, so its handler must come first; otherwise
    // asking for help would exit with 2.
    try {
        app.parse(argc, argv);
    } catch (const CLI::CallForHelp&) {
        std::cout << app.help();
        return 0;
    } catch (const CLI::ParseError& e) {
        std::cerr << "orvane: " << e.what() << "\n\n" << app.help();
        return 2;
    }
    // Runs before the bot's default mode is filled in, so --bot with --level but no --mode is
    // refused as well.
    if (levelOption->count() > 0 && o.mode != "Level") {
        std::cerr << "orvane: --level needs --mode Level\n\n" << app.help();
        return 2;
    }
    // The results can be ignored: the validators accepted the same text with the same separators.
    // Without a flag the struct's defaults stay.
    if (!windowSize.empty()) ParseIntPair(windowSize, 'x', o.windowWidth, o.windowHeight);
    if (!safeArea.empty()) ParseIntPair(safeArea, ',', o.safeTop, o.safeBottom);
    // Insets that eat the window leave nothing to draw the game in.
    if (o.safeTop + o.safeBottom > o.windowHeight / 2) {
        // With the default height of 960 the limit is 480: insets of 240,240 pass, while 240,241
        // end here.
        std::cerr << "orvane: --safe-area " << o.safeTop << "," << o.safeBottom
                  << " leaves too little of a window " << o.windowHeight
                  << " pixels high (the insets may take at most half of it)\n\n"
                  << app.help();
        return 2;
    }
    // A negative count means --frames was not given, as its range starts at 0; an explicit count
    // is kept.
    if (!o.screenshot.empty() && o.frames < 0) o.frames = 2;
    if (!o.script.empty() || o.botGames > 0) o.headless = true;  // automation never opens a window
    if (o.botGames > 0 && o.mode.empty()) o.mode = "Classic";
    if (o.contentDir.empty()) o.contentDir = Orvane::Automation::DefaultContentDir(kSourceTree);
    // Must be read before the next line fills in the default folder, or it would be true on every
    // run. The entry point uses it to choose the store for a script.
    o.saveDirGiven = !o.saveDir.empty();
    if (o.saveDir.empty()) o.saveDir = DefaultSaveDir();
    return std::nullopt;
}

// An environment variable that is set but empty counts as unset. XDG_DATA_HOME=/data gives
// /data/orvane; with neither variable set, the folder is relative to the working directory.
std::string DefaultSaveDir() {
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::string(xdg) + "/orvane";
    if (const char* home = std::getenv("HOME"); home && *home)
        return std::string(home) + "/.local/share/orvane";
    return ".orvane";
}

}  // namespace orvane_app
