// Board item counters for the state line.
#include "automation/ObstacleState.h"

#include "game/Block.h"
#include "game/GamePlay.h"
#include "level/IceMachine.h"
#include "level/Jewel.h"
#include "level/LevelItem.h"

namespace Orvane {

// Lists only cells that carry a counter, and a cell holding both kinds yields two entries. Without
// a game the array is empty.
nlohmann::json ObstacleCountersState() {
    nlohmann::json out = nlohmann::json::array();
    const GamePlay* gp = GamePlay::InstanceIfExists();
    if (!gp) return out;
    for (const auto& row : gp->allRows)
        for (const Block* b : row) {
            if (!b) continue;
            auto add = [&](const char* kind, int counter) {
                out.push_back({{"row", b->RowId}, {"col", b->ColumnId}, {"kind", kind}, {"counter", counter}});
            };
            // The cast gives null both for a cell without an item and for an item of another
            // class, so one test covers both. The jewel below works the same way.
            if (const auto* machine = dynamic_cast<const ::IceMachine*>(b->thisIceMachine.get()))
                add("IceMachine", machine->currentCounter);
            if (const auto* jewel = dynamic_cast<const ::Jewel*>(b->jewel.get()))
                add("Jewel", jewel->m_remainingCounter);
        }
    return out;
}

}  // namespace Orvane
