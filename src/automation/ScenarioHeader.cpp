/*
 * Reads the "# levels:" and "# env:" lines out of a script's text and applies them to the process:
 * a level record goes into the shared settings, assignments into the environment.
 * ReadScenarioHeader does the parsing, and the other functions work from its result without seeing
 * the script again. The environment is process-wide state, so the list from
 * ApplyScenarioEnvironment has to be kept and handed to RestoreEnvironment once the script has
 * played.
 */
#include "automation/ScenarioHeader.h"

#include "data/SettingsLoader.h"
#include "data/SharedSettings.h"

#include <nlohmann/json.hpp>

#include <cctype>
#include <cstdlib>
#include <exception>
#include <fstream>

namespace Orvane::Automation {

namespace {

// Letters, digits and underscores, with no digit in front: "LC_ALL" passes, "2X" and the empty
// name do not.
bool IsVariableName(std::string_view name) {
    if (name.empty() || std::isdigit(static_cast<unsigned char>(name.front()))) return false;
    for (const char c : name)
        if (c != '_' && !std::isalnum(static_cast<unsigned char>(c))) return false;
    return true;
}

bool EndsWith(std::string_view text, std::string_view tail) {
    return text.size() >= tail.size() && text.substr(text.size() - tail.size()) == tail;
}

}  // namespace

ScenarioHeader ReadScenarioHeader(std::string_view text) {
    constexpr std::string_view kLevels = "# levels: ", kEnv = "# env: ";
    ScenarioHeader header;
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        text = end == std::string_view::npos ? std::string_view{} : text.substr(end + 1);
        // Without this, a script with CRLF line ends would fail the ".json" test and carry the
        // carriage return into values.
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        if (line.rfind(kLevels, 0) == 0) {
            const std::string_view file = line.substr(kLevels.size());
            // The first name that passes wins, so a rejected line before it does not use up the
            // slot.
            if (header.levels.empty() && EndsWith(file, ".json")) header.levels = file;
        } else if (line.rfind(kEnv, 0) == 0) {
            const std::string_view assignment = line.substr(kEnv.size());
            const std::size_t eq = assignment.find('=');
            // Only the first '=' splits, so "A=b=c" sets A to "b=c"; "=x" has an empty name and is
            // dropped.
            if (eq != std::string_view::npos && IsVariableName(assignment.substr(0, eq)))
                header.env.emplace_back(assignment.substr(0, eq), assignment.substr(eq + 1));
        }
    }
    return header;
}

std::string LoadScenarioLevels(const ScenarioHeader& header,
                               const std::filesystem::path& scriptDir) {
    if (header.levels.empty()) return {};
    const std::filesystem::path path = scriptDir / header.levels;
    std::ifstream in(path, std::ios::binary);
    if (!in) return path.string() + ": cannot read the script's level file";
    try {
        // Parsing finishes before Set is called, so a record that fails to parse leaves the shared
        // settings as they were.
        SharedSettings::Set(
            SettingsLoader::ParseLevelSettings(nlohmann::json::parse(in), header.levels));
    } catch (const std::exception& e) {
        return path.string() + ": " + e.what();
    }
    return {};
}

SavedEnvironment ApplyScenarioEnvironment(const ScenarioHeader& header) {
    std::vector<std::pair<std::string, std::string>> assignments = {
        {"LANGUAGE", ""}, {"LC_ALL", ""}, {"LC_MESSAGES", ""}, {"LANG", "C.UTF-8"}};
    // The header's lines come last and overwrite the pinned locale, so "# env: LANG=..." takes
    // effect.
    assignments.insert(assignments.end(), header.env.begin(), header.env.end());
    SavedEnvironment saved;
    for (const auto& [name, value] : assignments) {
        const char* before = std::getenv(name.c_str());
        // The old value is copied before setenv, which may invalidate the pointer getenv returned.
        saved.emplace_back(name, before ? std::optional<std::string>(before) : std::nullopt);
        setenv(name.c_str(), value.c_str(), 1);
    }
    return saved;
}

void RestoreEnvironment(const SavedEnvironment& saved) {
    // Backwards, so a variable set twice gets back its first value.
    for (auto it = saved.rbegin(); it != saved.rend(); ++it)
        it->second ? setenv(it->first.c_str(), it->second->c_str(), 1)
                   : unsetenv(it->first.c_str());
}

}  // namespace Orvane::Automation
