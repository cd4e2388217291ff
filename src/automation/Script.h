// Scenario scripts: one command per line, parsed into values the headless driver executes.
#pragma once

#include <nlohmann/json.hpp>

#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace Orvane::Automation {

struct Command {
    enum class Kind { Start, Drag, Hold, Release, Turn, Tap, Back, Wait, Frames, State, Expect, Clock, Pause, Store, Delete, Power };
    Kind kind = Kind::State;
    int line = 0;
    std::string mode;  // Start: a GameMode name
    int level = 0;     // Start Level N
    int slot = 0, row = 0, col = 0;  // Drag, Hold; Turn: slot
    std::string name;   // Tap; Power: rotate, singleBlock, bomb or glove
    std::vector<int> cells;  // Power: row, column pairs the dragged power-up passes over
    double seconds = 0; // Wait, Pause; Clock: seconds to move (clockSet false)
    bool clockSet = false;  // Clock: set to `name` (ISO 8601 local time) instead of moving
    long frames = 0;    // Frames
    std::string path;   // Expect
    nlohmann::json value;
};

struct ScriptError {
    int line = 0;
    std::string message;
};

using ParseResult = std::variant<std::vector<Command>, ScriptError>;

// Parses a whole script. `#` starts a comment; blank lines are ignored.
ParseResult ParseScript(std::string_view text);

// Looks up "a.b.0" or "a.b[0]" in a state document; null when the path leads nowhere.
const nlohmann::json* LookupPath(const nlohmann::json& doc, std::string_view path);

}  // namespace Orvane::Automation
