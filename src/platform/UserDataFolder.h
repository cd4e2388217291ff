// The folder of the player's data (save store, event log, crash reports), known once the app
// has opened its store; empty while the game plays on memory only (tests, the bot).
#pragma once

#include <string>

namespace engine::UserDataFolder {

void Set(std::string folder);
const std::string& Get();

}  // namespace engine::UserDataFolder
