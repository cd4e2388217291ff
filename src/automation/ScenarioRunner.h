// Runs a parsed scenario script against a game driver, printing state lines.
#pragma once

#include "automation/GameDriver.h"
#include "automation/Script.h"

#include <iosfwd>
#include <vector>

namespace Orvane::Automation {

// Exit codes of a script run: all expectations held, one failed, the script was malformed.
enum ScriptExit { kScriptOk = 0, kScriptExpectFailed = 1, kScriptMalformed = 2 };

// Executes the commands in order; `state` lines go to `out`, failures to `err`.
int RunScript(GameDriver& driver, const std::vector<Command>& commands, std::ostream& out,
              std::ostream& err);

}  // namespace Orvane::Automation
