// The header lines a scenario script may carry beside its commands, read the same way by every
// program that plays scripts (the scenario tests, the window-script tool, the window shot
// tests): "# levels: FILE.json" plays the script on a level record of its own (the path relative
// to the script), "# env: NAME=VALUE" sets its environment (a device language, say).
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Orvane::Automation {

struct ScenarioHeader {
    std::string levels;  // the first "# levels:" file as written; empty when the script has none
    std::vector<std::pair<std::string, std::string>> env;  // in the script's order
};

// Reads the header lines wherever they stand in the script (each from the start of its line).
// An env line whose name is not a variable name, or a levels file not ending in ".json", is
// no header line.
ScenarioHeader ReadScenarioHeader(std::string_view text);

// Lays the header's level record (read from `scriptDir`) over the loaded settings. Returns an
// error message naming the file, empty on success or when there is no levels line.
std::string LoadScenarioLevels(const ScenarioHeader& header,
                               const std::filesystem::path& scriptDir);

// The variables a script's environment changed and what they held before (nullopt: unset).
using SavedEnvironment = std::vector<std::pair<std::string, std::optional<std::string>>>;

// Sets the script's environment as the scenario runner does: the locale pinned to English
// first (so the player's own settings never change what a script shows), then the header's
// lines. Returns what to hand RestoreEnvironment afterwards.
SavedEnvironment ApplyScenarioEnvironment(const ScenarioHeader& header);
void RestoreEnvironment(const SavedEnvironment& saved);

}  // namespace Orvane::Automation
