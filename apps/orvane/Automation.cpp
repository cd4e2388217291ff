// --script and --bot: read the script, run it or the bot on the real scene, report.
#include "Automation.h"

#include "automation/Bot.h"
#include "automation/GameDriver.h"
#include "automation/ScenarioRunner.h"

#include <fstream>
#include <string>
#include <iostream>
#include <iterator>
#include <sstream>

namespace orvane_app {

// Turns a command script into a list of commands and plays either that list or a number of bot
// games on a scene that is already built. LoadScript needs no scene, so a bad script can stop the
// program early. RunAutomation then wraps the scene in a GameDriver, and both the bot and the
// script act through that driver. Failures are printed to standard error and come back as exit
// codes; an empty optional means go on.
std::optional<int> LoadScript(const Options& options, std::vector<Orvane::Automation::Command>& script) {
    std::string text;
    if (options.script == "-") {
        text.assign(std::istreambuf_iterator<char>(std::cin), {});
    } else {
        std::ifstream in(options.script, std::ios::binary);
        if (!in) {
            std::cerr << "orvane: cannot read script '" << options.script << "'\n";
            return 2;
        }
        text.assign(std::istreambuf_iterator<char>(in), {});
    }
    auto parsed = Orvane::Automation::ParseScript(text);
    if (auto* error = std::get_if<Orvane::Automation::ScriptError>(&parsed)) {
        std::cerr << "orvane: " << options.script << ": " << error->message << "\n";
        return Orvane::Automation::kScriptMalformed;
    }
    // The error alternative was ruled out above, so the get cannot throw; the caller's vector is
    // replaced only on success.
    script = std::move(std::get<std::vector<Orvane::Automation::Command>>(parsed));
    return std::nullopt;
}

// Bot games win when both a game count and a script are set.
int RunAutomation(const Options& options, engine::Scene& scene, const Orvane::Scene::GameSceneRefs& game,
                  const engine::headless::HeadlessServices* services,
                  const std::vector<Orvane::Automation::Command>& script) {
    Orvane::Automation::GameDriver driver(scene, game);
    driver.SetServices(services);
    if (options.botGames > 0) {
        std::ofstream record;
        if (!options.botRecord.empty()) {
            // Opened before the first game, so an unwritable path costs no play; an existing file
            // is emptied.
            record.open(options.botRecord, std::ios::binary | std::ios::trunc);
            if (!record) {
                std::cerr << "orvane: cannot write '" << options.botRecord << "'\n";
                return 2;
            }
            // A replay deals the same pieces only under the same seed: say which, so a replay
            // that reports empty slots is not mistaken for a fault of the game.
            record << (options.seed ? "# replay: orvane --headless --script FILE --seed " +
                                          std::to_string(*options.seed) + "\n"
                                    : std::string("# recorded without --seed: a replay deals other pieces\n"));
        }
        // A null recorder means the games are not written down.
        Orvane::Automation::RunBot(driver, options.mode, options.botGames, std::cout,
                                   record.is_open() ? &record : nullptr,
                                   Orvane::Automation::kBotPlacementCap, options.level);
        return 0;
    }
    return Orvane::Automation::RunScript(driver, script, std::cout, std::cerr);
}

}  // namespace orvane_app
