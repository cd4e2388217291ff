// Runs a parsed scenario script against a game driver, printing state lines.
#pragma once

#include "automation/GameDriver.h"
#include "automation/Script.h"

#include <iosfwd>
#include <vector>

namespace Orvane::Automation {

// Exit codes of a script run: all expectations held, one failed, the script was malformed.
enum ScriptExit { kScriptOk = 0, kScriptExpectFailed = 1, kScriptMalformed = 2 };

// Writes the script's opening `store` lines (a first `clock set` may stand among them) to the
// current store. Called before the scene is built, every manager (the start screen and the
// consent question included) starts from them, as from a save an earlier run left behind.
void StoreOpeningValues(const std::vector<Command>& commands);

// Executes the commands in order; `state` lines go to `out`, failures to `err`.
int RunScript(GameDriver& driver, const std::vector<Command>& commands, std::ostream& out,
              std::ostream& err);

}  // namespace Orvane::Automation
