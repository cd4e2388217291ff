// A rocket of the win finale: flies a curve from the banner to a piece left on the board and
// clears it; the last rocket to land clears every filled cell.
#pragma once

#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/Object.h"
#include "platform/Routine.h"

#include <vector>

namespace Orvane {
class Block;
}

class Rocket : public engine::Behaviour {
public:
    static constexpr float kTurnPerFrame = -30.0f;  // degrees
    float speedModifier = 1.4f;                     // path parameter per second
    float timeParameter = 0;
    engine::Vector2 rocketPos;
    engine::Ref<Orvane::Block> targetTransform;  // the cell aimed at

    // Where the rocket is on its curve at parameter t (t = 0 the start, t = 1 the target).
    static engine::Vector2 RoutePoint(engine::Vector2 p0, engine::Vector2 p1, engine::Vector2 p2, float t);
    // The curve's middle point for launch index 0, 1, 2 (board units from the board's centre).
    static engine::Vector2 MidPoint(int index);

protected:
    void Start() override;

private:
    engine::Routine GoByTheRoute();
    void Land(const std::vector<engine::Ref<Orvane::Block>>& cells);
};
