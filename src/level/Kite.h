// A kite launched by a hit on a kite cell: it waits a moment, flies a curve to an obstacle (or,
// with none left, a plain block), turning along its way, and hits it. The board's out-of-moves
// check waits for every kite in the air.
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
    static constexpr float kStartWaitNotReady = 1.5f;  // board not ready, or jewels falling
    float speedModifier = 1.2f;                        // path parameter per second
    float turnSpeed = 8.0f;                            // share of the turn made per second
    float timeParameter = 0;
    bool noBlockers = false;
    engine::Vector2 kitePos;
    engine::Ref<Orvane::Block> targetTransform;  // the cell aimed at; none before the start

    // Where the kite is on its curve at parameter t (t = 0 the start, t = 1 the target).
    static engine::Vector2 RoutePoint(engine::Vector2 p0, engine::Vector2 p1, engine::Vector2 p2, float t);

protected:
    void Start() override;

private:
    engine::Routine GoByTheRoute();
    Orvane::Block* ChooseTarget();
    void Land(Orvane::Block* target);
    void Leave();
};
