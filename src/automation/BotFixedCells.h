// The cells of the scene's board that the bot's planner must not take for a line's filling.
#pragma once

#include "automation/BotPlanner.h"

namespace Orvane {
class GamePlay;
}

namespace Orvane::Automation {

// The lines through every cell that takes no piece and is not filled (a jewel machine, a resting
// diamond), a started jewel machine's as such.
StillLines StillLinesOf(const GamePlay& gamePlay);

}  // namespace Orvane::Automation
