// The moving obstacles as scripts see them: the counters items show on the board (ice machines,
// jewels) and the level guide overlay.
#pragma once

#include <nlohmann/json.hpp>

namespace Orvane {
// Row by row: {"row", "col", "kind": "IceMachine"/"Jewel" (a machine-made jewel), "counter"}.
nlohmann::json ObstacleCountersState();
}
