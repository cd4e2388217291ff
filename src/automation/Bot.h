// The built-in player: plays whole games through the driver and reports each one.
#pragma once

#include "automation/BotPlanner.h"
#include "automation/GameDriver.h"

#include <iosfwd>
#include <string>

namespace Orvane::Automation {

struct BotSummary {
    int games = 0;
    double meanScore = 0;
    long placements = 0;
    double seconds = 0;  // wall-clock time of the whole run
    long frames = 0;
};

// The bot plays its best for this many placements of a game, then fills the board carelessly so
// that the game ends with its own reason.
inline constexpr long kBotPlacementCap = 20000;

// Plays `games` games of `mode` to their end; one JSON line per game and a summary line go to
// `out`. With `record`, the games are also written there as a scenario script that replays them
// move for move (same seed), ending with the expected outcome. Where the mode lets a tap turn
// pieces, the bot turns them as its plan needs.
// `level` is the campaign level a Level game plays.
BotSummary RunBot(GameDriver& driver, const std::string& mode, int games, std::ostream& out,
                  std::ostream* record = nullptr, long placementCap = kBotPlacementCap,
                  int level = 1);

// The move the bot would make now, if any piece fits.
std::optional<BotMove> ChooseMove(const GameDriver& driver);

}  // namespace Orvane::Automation
