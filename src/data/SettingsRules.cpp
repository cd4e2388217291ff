// Value rules shared by the settings loader and the content check.
#include "data/SettingsRules.h"

namespace Orvane {

std::optional<std::string> SettingsRules::BombIntervalProblem(int addBombAfterMoves) {
    if (addBombAfterMoves >= -1) return std::nullopt;
    return "must be -1 (after every placement), 0 (never) or a period above 0, found " +
           std::to_string(addBombAfterMoves);
}

int SettingsRules::QuarterTurns(int count) { return ((count % 4) + 4) % 4; }

}  // namespace Orvane
