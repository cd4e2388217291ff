// A kite launched by a hit on a kite cell: it waits a moment, flies a curve to an obstacle (or,
// with none left, a plain block) and hits it.
//
// Extension point: the movers' issue owns the kite's flight rules in full (turning, jewel
// machines refilling on landing); this flight keeps the landing's outcome and the board's
// out-of-moves hand-off.
#pragma once

#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/Object.h"
#include "platform/Routine.h"

namespace Orvane {
class Block;
}

class Kite : public engine::Behaviour {
public:
    static constexpr float kStartWait = 1.0f;
    static constexpr float kStartWaitNotReady = 1.5f;
    float speedModifier = 1.2f;  // path parameter per second
    float timeParameter = 0;
    bool noBlockers = false;

protected:
    void Start() override;

private:
    engine::Routine GoByTheRoute();
};
