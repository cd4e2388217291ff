// Value rules of the authored settings that the loader enforces and the content check reports
// through it: one definition of what a value may be, so the tool never refuses what the game
// plays (or lets through what the game refuses).
#pragma once

#include <optional>
#include <string>

namespace Orvane {

struct SettingsRules {
    // A bomb period: -1 drops a bomb after every placement, 0 never, n > 0 after every n-th.
    static std::optional<std::string> BombIntervalProblem(int addBombAfterMoves);
    // A fixed piece's quarter-turn count (`spawnProbability` in `FixedBlockShape`): any whole
    // number turns the piece by that many quarter turns, so 4 is no turn and -1 is three.
    static int QuarterTurns(int count);
};

}  // namespace Orvane
