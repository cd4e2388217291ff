// Scenario execution: each command maps to one driver call; `expect` compares a state field.
#include "automation/ScenarioRunner.h"

#include "platform/JsonText.h"
#include "platform/Application.h"
#include "platform/KeyValueStore.h"

#include <fmt/format.h>

#include <ostream>

namespace Orvane::Automation {

namespace {
// Numbers compare by value (18 equals 18.0); everything else exactly.
bool SameValue(const nlohmann::json& a, const nlohmann::json& b) {
    // Both sides go through double, so integers beyond 2^53 may compare equal although they
    // differ.
    if (a.is_number() && b.is_number()) return a.get<double>() == b.get<double>();
    // Types count here: the text "5" does not match the number 5.
    return a == b;
}
}  // namespace

void StoreOpeningValues(const std::vector<Command>& commands) {
    // The first command that is neither a store nor a clock ends the opening. For store A, clock,
    // store B, start, store C, this writes A and B but not C. RunScript does not skip the opening
    // lines; given the same commands, it carries them out again in their turn.
    for (const Command& c : commands) {
        if (c.kind == Command::Kind::Clock) continue;
        if (c.kind != Command::Kind::Store) break;
        GameDriver::WriteStored(c.name, c.value);
    }
}

int RunScript(GameDriver& driver, const std::vector<Command>& commands, std::ostream& out,
              std::ostream& err) {
    for (const Command& c : commands) {
        // A termination request ends the script as if it ended here.
        if (engine::Application::quitRequested()) {
            err << fmt::format("line {}: stopped by a termination request\n", c.line);
            // Leaves the loop rather than the function, so the run still flushes its output and
            // returns kScriptOk.
            break;
        }
        switch (c.kind) {
            case Command::Kind::Start:
                // A start that fails ends the run, since the commands after it would have no game
                // to act on.
                if (auto error = driver.Start(c.mode, c.level)) {
                    err << fmt::format("line {}: cannot start {}: {}\n", c.line, c.mode, *error);
                    return kScriptMalformed;
                }
                break;
            case Command::Kind::Drag:
                // A missing piece is only reported: the script goes on and the exit code is
                // unaffected. Hold, release, turn, tap and power behave the same way, so a script
                // that depends on such a move has to follow it with an `expect`.
                if (!driver.Drag(c.slot, c.row, c.col))
                    err << fmt::format("line {}: slot {} holds no piece; nothing dragged\n", c.line, c.slot);
                break;
            case Command::Kind::Hold:
                if (!driver.Hold(c.slot, c.row, c.col))
                    err << fmt::format("line {}: slot {} holds no piece; nothing held\n", c.line, c.slot);
                break;
            case Command::Kind::Release:
                if (!driver.Release()) err << fmt::format("line {}: no piece is held\n", c.line);
                break;
            case Command::Kind::Turn:
                if (!driver.Turn(c.slot))
                    err << fmt::format("line {}: slot {} holds no piece; nothing turned\n", c.line, c.slot);
                break;
            case Command::Kind::Tap:
                if (!driver.Tap(c.name))
                    err << fmt::format("line {}: no active object named '{}'; nothing tapped\n", c.line, c.name);
                break;
            case Command::Kind::Power:
                if (!driver.Power(c.name, c.cells))
                    err << fmt::format("line {}: the {} power-up is not on screen; nothing done\n", c.line, c.name);
                break;
            case Command::Kind::Back:
                driver.Back();
                break;
            case Command::Kind::Wait:
                driver.Wait(c.seconds);
                break;
            case Command::Kind::Frames:
                driver.Frames(c.frames);
                break;
            case Command::Kind::Clock:
                // For `clock set`, c.name carries the date and time. The parser takes that word
                // unchecked, so a bad date first shows up here and still counts as a malformed
                // script.
                if (auto error = c.clockSet ? driver.SetClock(c.name) : driver.MoveClock(c.seconds)) {
                    err << fmt::format("line {}: {}\n", c.line, *error);
                    return kScriptMalformed;
                }
                break;
            case Command::Kind::Store:
                driver.Store(c.name, c.value);
                break;
            case Command::Kind::Delete:
                // Goes straight to the preferences, not through the driver as Store does.
                engine::PlayerPrefs::DeleteKey(c.name);
                break;
            case Command::Kind::Pause:
                driver.PauseApp(c.seconds);
                break;
            case Command::Kind::State:
                out << engine::DumpJson(driver.State()) << "\n";
                out.flush();  // a watcher sees each state as it comes
                break;
            case Command::Kind::Expect: {
                // The document must stay in a local variable: LookupPath returns a pointer into
                // it, which would dangle if State() were passed as a temporary.
                const nlohmann::json state = driver.State();
                const nlohmann::json* actual = LookupPath(state, c.path);
                // A null pointer means the path leads nowhere, which differs from a JSON null
                // found there. The pointer is tested first, so SameValue is never given a missing
                // value.
                if (!actual || !SameValue(*actual, c.value)) {
                    err << fmt::format("line {}: expected {} to be {}, but it is {}\n", c.line, c.path,
                                       engine::DumpJson(c.value),
                                       actual ? engine::DumpJson(*actual) : "missing");
                    // The first failed expectation ends the run; later commands are not executed.
                    return kScriptExpectFailed;
                }
                break;
            }
        }
    }
    out.flush();
    return kScriptOk;
}

}  // namespace Orvane::Automation
