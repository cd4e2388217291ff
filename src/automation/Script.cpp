// Scenario script parsing: strict, with the line number and what was expected on every error.
#include "automation/Script.h"

#include "platform/JsonText.h"

#include <fmt/format.h>

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <sstream>

namespace Orvane::Automation {

namespace {

// Stream extraction splits on runs of whitespace, so tabs and repeated spaces never produce empty
// words, and a blank line gives an empty list.
std::vector<std::string> SplitWords(std::string_view line) {
    std::vector<std::string> words;
    std::istringstream in{std::string(line)};
    for (std::string w; in >> w;) words.push_back(w);
    return words;
}

bool ParseLong(const std::string& s, long& out) {
    // Needed because strtol on an empty string stops at the terminator and returns 0, which would
    // pass the test below as a valid number.
    if (s.empty()) return false;
    char* end = nullptr;
    // strtol sets errno on overflow but does not clear it on success, so a value left by an
    // earlier call would look like a failure.
    errno = 0;
    const long v = std::strtol(s.c_str(), &end, 10);
    // The whole word must be used up: "12" and "-3" pass, "12x" and "1.5" fail. On failure `out`
    // keeps its old value.
    if (errno != 0 || *end != '\0') return false;
    out = v;
    return true;
}

// Bounds of the numbers a script may give: a value the game could not use is a malformed line,
// never a silent truncation to int or a run that does not end.
constexpr long kMaxFrames = 1'000'000;         // about 4.6 hours of play at 60 Hz
constexpr double kMaxWaitSeconds = 86'400;      // one day of game time
constexpr long kMaxCellOffset = 1'000;          // drag targets off the board, on its grid
constexpr long kMaxLevelNumber = 2'147'483'647;

bool ParseSeconds(const std::string& s, double& out) {
    if (s.empty()) return false;
    char* end = nullptr;
    errno = 0;
    const double v = std::strtod(s.c_str(), &end);
    // Written as !(v >= 0) so that NaN, which strtod accepts as a word, is refused along with
    // negatives; infinity falls to the upper bound.
    if (errno != 0 || *end != '\0' || !(v >= 0) || v > kMaxWaitSeconds) return false;
    out = v;
    return true;
}

// A JSON literal, or a bare word taken as a string (`expect gameOver GRID_FILLED`).
nlohmann::json ParseValue(std::string_view text) {
    // So 5 becomes a number, true a boolean and "5" in quotes a text, while GRID_FILLED does not
    // parse as JSON and is kept as it stands.
    engine::JsonParseResult parsed = engine::ParseJsonText(text);
    if (parsed) return std::move(*parsed.value);
    return std::string(text);
}

}  // namespace

// Works line by line and returns at the first error, so the caller gets either the complete
// command list or one ScriptError, never a partial list.
ParseResult ParseScript(std::string_view text) {
    std::vector<Command> commands;
    int lineNo = 0;
    std::size_t pos = 0;
    // The test is <= so that a last line without a newline is still read; setting pos to size() +
    // 1 is what ends the loop. Text ending in a newline yields one more, empty line, which is
    // skipped.
    while (pos <= text.size()) {
        const std::size_t nl = text.find('\n', pos);
        std::string_view raw = text.substr(pos, nl == std::string_view::npos ? text.size() - pos : nl - pos);
        pos = nl == std::string_view::npos ? text.size() + 1 : nl + 1;
        ++lineNo;
        // The cut ignores quotes, so a '#' inside a quoted value also starts a comment and a
        // script value cannot contain one.
        if (const std::size_t hash = raw.find('#'); hash != std::string_view::npos) raw = raw.substr(0, hash);
        // `expect` takes its value from raw and trims only spaces and tabs, so a carriage return
        // left here would end up in the value.
        if (!raw.empty() && raw.back() == '\r') raw.remove_suffix(1);
        const auto words = SplitWords(raw);
        if (words.empty()) continue;

        Command c;
        c.line = lineNo;
        const std::string& verb = words[0];
        auto fail = [&](const std::string& expected) {
            return ScriptError{lineNo, fmt::format("line {}: expected {}", lineNo, expected)};
        };
        long n = 0;
        if (verb == "start") {
            c.kind = Command::Kind::Start;
            if (words.size() == 2) {
                // The mode name is not checked here. `level` stays 0 in this form, while the
                // three-word form gives at least 1.
                c.mode = words[1];
            } else if (words.size() == 3 && words[1] == "Level" && ParseLong(words[2], n) && n >= 1 &&
                       n <= kMaxLevelNumber) {
                c.mode = "Level";
                c.level = static_cast<int>(n);
            } else {
                return fail("'start MODE' or 'start Level N' (N >= 1)");
            }
        } else if (verb == "drag" || verb == "hold") {
            c.kind = verb == "drag" ? Command::Kind::Drag : Command::Kind::Hold;
            long v[3];
            // The word count comes first so that words[1] to words[3] exist, and each element of v
            // is compared only after its own parse has filled it.
            if (words.size() != 4 || !ParseLong(words[1], v[0]) || !ParseLong(words[2], v[1]) ||
                !ParseLong(words[3], v[2]) || v[0] < 0 || v[0] > 2 ||
                std::labs(v[1]) > kMaxCellOffset || std::labs(v[2]) > kMaxCellOffset)
                return fail(fmt::format(
                    "'{1} SLOT ROW COL' with SLOT 0 to 2 and whole-number ROW and COL from -{0} to {0}",
                    kMaxCellOffset, verb));
            // The ranges checked above fit an int, so these casts lose nothing.
            c.slot = static_cast<int>(v[0]);
            c.row = static_cast<int>(v[1]);
            c.col = static_cast<int>(v[2]);
        } else if (verb == "release") {
            c.kind = Command::Kind::Release;
            if (words.size() != 1) return fail("'release' without arguments");
        } else if (verb == "turn") {
            c.kind = Command::Kind::Turn;
            if (words.size() != 2 || !ParseLong(words[1], n) || n < 0 || n > 2) return fail("'turn SLOT' with SLOT 0 to 2");
            c.slot = static_cast<int>(n);
        } else if (verb == "tap") {
            c.kind = Command::Kind::Tap;
            if (words.size() < 2) return fail("'tap NAME'");
            // Object names may hold spaces ("Level 26").
            c.name = words[1];
            // Words are rejoined with single spaces, so several spaces within a name in the script
            // shrink to one.
            for (std::size_t i = 2; i < words.size(); ++i) c.name += " " + words[i];
        } else if (verb == "power") {
            // `power NAME` presses the button; `power NAME ROW COL ...` drags the selected bomb
            // or glove over those cells in turn and lets go over the last.
            c.kind = Command::Kind::Power;
            const char* usage = "'power NAME' or 'power NAME ROW COL [ROW COL ...]' with NAME rotate, "
                                "singleBlock, bomb or glove";
            // The verb, the name and complete ROW COL pairs always add up to an even count: `power
            // bomb 3 4` has four words, while `power bomb 3` has three and is refused.
            if (words.size() < 2 || words.size() % 2 != 0) return fail(usage);
            c.name = words[1];
            if (c.name != "rotate" && c.name != "singleBlock" && c.name != "bomb" && c.name != "glove")
                return fail(usage);
            for (std::size_t i = 2; i < words.size(); ++i) {
                if (!ParseLong(words[i], n) || std::labs(n) > kMaxCellOffset) return fail(usage);
                c.cells.push_back(static_cast<int>(n));
            }
            // The two button-only kinds take no cells, so `power rotate 3 4` is malformed although
            // its numbers are valid.
            if (!c.cells.empty() && c.name != "bomb" && c.name != "glove") return fail(usage);
        } else if (verb == "back") {
            c.kind = Command::Kind::Back;
            if (words.size() != 1) return fail("'back' without arguments");
        } else if (verb == "wait") {
            c.kind = Command::Kind::Wait;
            if (words.size() != 2 || !ParseSeconds(words[1], c.seconds))
                return fail(fmt::format("'wait SECONDS' with a non-negative number up to {}",
                                        kMaxWaitSeconds));
        } else if (verb == "frames") {
            c.kind = Command::Kind::Frames;
            if (words.size() != 2 || !ParseLong(words[1], n) || n < 0 || n > kMaxFrames)
                return fail(fmt::format("'frames N' with a non-negative whole number up to {}",
                                        kMaxFrames));
            c.frames = n;
        } else if (verb == "clock") {
            c.kind = Command::Kind::Clock;
            const char* usage = "'clock +SECONDS', 'clock -SECONDS' or 'clock set YYYY-MM-DDTHH:MM:SS'";
            if (words.size() == 3 && words[1] == "set") {
                c.clockSet = true;
                // The text is passed on as written; whether it is a valid date is left to the
                // driver's SetClock.
                c.name = words[2];
            } else if (words.size() == 2 && words[1].size() > 1 &&
                       (words[1][0] == '+' || words[1][0] == '-')) {
                char* end = nullptr;
                errno = 0;
                // strtod reads the sign itself. The sign is compulsory, so `clock 60` is refused
                // and cannot be mistaken for an absolute time. The finite test is needed for NaN,
                // which would slip past the comparison with 1e11.
                c.seconds = std::strtod(words[1].c_str(), &end);
                if (errno != 0 || *end != '\0' || !std::isfinite(c.seconds) ||
                    std::abs(c.seconds) > 1e11)
                    return fail(usage);
            } else {
                return fail(usage);
            }
        } else if (verb == "store") {
            c.kind = Command::Kind::Store;
            if (words.size() != 3) return fail("'store KEY VALUE' (a whole number or a text)");
            c.name = words[1];
            // `12` gives a number and `abc` a text. `1.5` and `true` are valid JSON of other
            // types, so the check below refuses them. A stored text is a single word, because the
            // line must have exactly three.
            c.value = ParseValue(words[2]);
            // Stored values are ints: a wider number (an unsigned 64-bit one would read as -1)
            // is refused rather than wrapped or clamped.
            if (!(c.value.is_number_integer() && engine::JsonToInteger<int>(c.value)) &&
                !c.value.is_string())
                return fail("'store KEY VALUE' (a whole number of the int range, or a text)");
        } else if (verb == "delete") {
            c.kind = Command::Kind::Delete;
            if (words.size() != 2) return fail("'delete KEY'");
            c.name = words[1];
        } else if (verb == "pause") {
            c.kind = Command::Kind::Pause;
            if (words.size() != 2 || !ParseSeconds(words[1], c.seconds))
                return fail("'pause SECONDS' with a non-negative number");
        } else if (verb == "state") {
            c.kind = Command::Kind::State;
            if (words.size() != 1) return fail("'state' without arguments");
        } else if (verb == "expect") {
            c.kind = Command::Kind::Expect;
            if (words.size() < 3) return fail("'expect PATH VALUE'");
            // The search for the path starts after the verb's six letters; otherwise a path such
            // as `e` would be found inside `expect` itself.
            c.path = words[1];
            // The value is the rest of the line, so quoted strings and arrays may hold spaces.
            std::string_view rest = raw.substr(raw.find(words[1], raw.find("expect") + 6) + words[1].size());
            while (!rest.empty() && (rest.front() == ' ' || rest.front() == '\t')) rest.remove_prefix(1);
            while (!rest.empty() && (rest.back() == ' ' || rest.back() == '\t')) rest.remove_suffix(1);
            // For `expect a.b  [1, 2]` the rest is "[1, 2]", which is compared as an array and not
            // as separate words.
            c.value = ParseValue(rest);
        } else {
            return fail("a command (start, drag, hold, release, turn, tap, power, back, wait, frames, clock, "
                        "pause, store, delete, state, expect), got '" + verb + "'");
        }
        commands.push_back(std::move(c));
    }
    return commands;
}

// Walks the path one character at a time, collecting a token and descending one level at each '.',
// '[' or ']'. The result points into `doc` and is valid only while that document lives unchanged.
const nlohmann::json* LookupPath(const nlohmann::json& doc, std::string_view path) {
    const nlohmann::json* node = &doc;
    std::string token;
    auto step = [&](const std::string& key) -> bool {
        // Empty tokens arise between "]" and "." or at the end after "]", and must not count as a
        // failed step. It follows that an empty path returns the whole document and "a..b" equals
        // "a.b".
        if (key.empty()) return true;
        // Objects are tried first, so a numeric token is a key there and an index only in an
        // array.
        if (node->is_object()) {
            auto it = node->find(key);
            if (it == node->end()) return false;
            node = &*it;
            return true;
        }
        long index = 0;
        // ParseLong accepts a minus sign, so the lower bound is tested before the cast to an
        // unsigned index.
        if (node->is_array() && ParseLong(key, index) && index >= 0 &&
            static_cast<std::size_t>(index) < node->size()) {
            node = &(*node)[static_cast<std::size_t>(index)];
            return true;
        }
        return false;
    };
    // For "a.b[0]", '.' steps into a, '[' into b and ']' into element 0; the token left at the end
    // is empty.
    for (char ch : path) {
        if (ch == '.' || ch == '[' || ch == ']') {
            if (!step(token)) return nullptr;
            token.clear();
        } else {
            token += ch;
        }
    }
    // The last token has no delimiter after it, so "a.b" reaches b only through this step.
    return step(token) ? node : nullptr;
}

}  // namespace Orvane::Automation
